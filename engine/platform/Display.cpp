#include "engine/platform/Display.h"

#include <SDL.h>

namespace eng::platform {

bool probeDisplay(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL falls back to its offscreen driver when nothing else works: that is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  const bool virtualDriver = name == "offscreen" || name == "dummy" || name == "evdev";
  const bool any = SDL_GetNumVideoDisplays() > 0 && !virtualDriver;
  if (!any)
    error = virtualDriver ? "no X11 or Wayland display (DISPLAY is not set)"
                          : "no video display is attached";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

}  // namespace eng::platform
