#pragma once
// Where the player's data lives, and where the running program is.

#include <filesystem>

namespace eng::paths {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name> (per the XDG base-directory rules): <name>
// is the application's (engine/core/AppIdentity.h), or the executable's file name while the
// application has not said.
std::filesystem::path defaultUserDataDir();

// The running executable; empty when the system does not tell.
std::filesystem::path executable();

}  // namespace eng::paths
