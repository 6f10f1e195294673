#pragma once
// Whether a display can be opened for a window.

#include <string>

namespace eng::platform {

// True when the video system starts; otherwise false with a reason in `error`.
bool probeDisplay(std::string& error);

}  // namespace eng::platform
