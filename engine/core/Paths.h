#pragma once
// Where the player's data lives.

#include <filesystem>

namespace eng::paths {

// $XDG_DATA_HOME/fivetowers, else ~/.local/share/fivetowers (per the XDG base-directory rules).
std::filesystem::path defaultUserDataDir();

}  // namespace eng::paths
