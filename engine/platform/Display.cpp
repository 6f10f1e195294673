#include "engine/platform/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace eng::platform {
namespace {

// Without its runtime directory libwayland cannot find a compositor's socket, and it says so on
// stderr itself, beside our own "no display" message. Leave the Wayland driver out of the video
// drivers the probe tries then, unless the user chose the drivers or named the socket some other
// way. False when all drivers are tried.
bool skipUnreachableWayland() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return false;
  if (std::getenv("XDG_RUNTIME_DIR") || std::getenv("WAYLAND_SOCKET")) return false;
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if (socket && socket[0] == '/') return false;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str()) == SDL_TRUE;
}

}  // namespace

bool probeDisplay(std::string& error) {
  const bool hinted = skipUnreachableWayland();
  const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // The driver list is for the probe alone; a window opened later picks its driver as usual.
  if (hinted) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (failed != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL falls back to its offscreen driver when nothing else works: that is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  const bool virtualDriver = name == "offscreen" || name == "dummy" || name == "evdev";
  const bool any = SDL_GetNumVideoDisplays() > 0 && !virtualDriver;
  if (!any) error = noDisplayReason(virtualDriver, std::getenv("DISPLAY"));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

std::string noDisplayReason(bool onlyVirtualDriver, const char* display) {
  if (!onlyVirtualDriver) return "no video display is attached";
  // A DISPLAY that is set but could not be reached is another trouble than none at all.
  if (display && display[0] != '\0')
    return std::string("no X11 or Wayland display (the X server of DISPLAY ") + display +
           " cannot be reached)";
  return "no X11 or Wayland display (DISPLAY is not set)";
}

}  // namespace eng::platform
