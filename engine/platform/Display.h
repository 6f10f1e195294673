#pragma once
// Whether a display can be opened for a window.

#include <string>

namespace eng::platform {

// True when the video system starts; otherwise false with a reason in `error`.
bool probeDisplay(std::string& error);

// Why no display was found: only a virtual video driver started (else one started without a
// screen attached); `display` is the DISPLAY variable, null when unset.
std::string noDisplayReason(bool onlyVirtualDriver, const char* display);

}  // namespace eng::platform
