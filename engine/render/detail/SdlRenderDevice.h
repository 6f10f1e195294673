#pragma once
// Private to engine .cpp files: the window flavour of RenderDevice.

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

struct SDL_Window;

namespace eng::detail {

// The window's renderer (accelerated with vsync when asked, else software); nullptr with
// `error` set on failure.
std::unique_ptr<RenderDevice> createWindowDevice(SDL_Window* window, bool vsync,
                                                 std::string& error);

}  // namespace eng::detail
