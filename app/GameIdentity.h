#pragma once
// What the game is called to the engine: its folders and environment variables, and its title.

#include "engine/core/AppIdentity.h"

namespace app {

inline constexpr const char* kGameTitle = "Five Towers";

// "fivetowers" for the user's data folder and the share folder; FIVETOWERS_RESOURCES overrides
// the data folder, FIVETOWERS_FONT_DIR adds a font folder.
eng::AppIdentity gameIdentity();

// True for a binary inside the build folder it was built in (it may fall back to the source
// tree's data folder).
bool isBuildTreeBinary();
const char* sourceDataDir();

}  // namespace app
