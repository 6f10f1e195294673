#include "engine/platform/Display.h"

#include <SDL.h>

namespace eng::platform {

bool probeDisplay(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  const bool any = SDL_GetNumVideoDisplays() > 0;
  if (!any) error = "no video display is attached";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

}  // namespace eng::platform
