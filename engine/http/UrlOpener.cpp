#include "engine/http/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace eng::http {

bool openUrl(std::string_view url) {
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    log::warning("cannot open a link: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng::http
