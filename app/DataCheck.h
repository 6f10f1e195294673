#pragma once
// Before the game starts: its data folder and the data files it cannot run without are there.

#include <string>

namespace app {

// Empty when all is well, else the one message to print (the start then ends with exit 1).
// Logs once when the data comes from the source tree (a build-tree binary).
std::string checkGameData();

}  // namespace app
