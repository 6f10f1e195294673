/*
 * Opens URLs through a world's UrlOpener service or, without one, through SDL.
 */
#include "engine/http/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng::http {

bool openUrl(std::string_view url) {
  // SDL takes a C string, and a view need not end in a null character.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    log::warning("cannot open a link: {}", SDL_GetError());
    return false;
  }
  return true;
}

bool openUrl(World& world, std::string_view url) {
  if (UrlOpener* opener = world.service<UrlOpener>()) return opener->open(url);
  return openUrl(url);
}

}  // namespace eng::http
