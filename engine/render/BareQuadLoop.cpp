/*
 * Draws textured quads through SDL's software renderer into a surface held in memory. The
 * constructor builds surface, renderer and texture in that order, each needing the one before, and
 * returns early when the surface or renderer cannot be made, which leaves the texture null.
 * ready() looks only at the texture for that reason, and it must be true before frame(), which
 * uses the renderer and texture unchecked.
 */
#include "engine/render/BareQuadLoop.h"

#include <SDL.h>

#include <vector>

namespace eng {

struct BareQuadLoop::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Reverse order of creation: the texture belongs to the renderer, and the renderer draws into
  // the surface.
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

BareQuadLoop::BareQuadLoop(int width, int height, int textureSize)
    : impl_(std::make_unique<Impl>()) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl_->surface) return;
  impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!impl_->renderer) return;
  impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, textureSize, textureSize);
  // A disc on a clear background, like a sprite.
  std::vector<Uint32> px(static_cast<std::size_t>(textureSize) *
                         static_cast<std::size_t>(textureSize));
  const float r = textureSize / 2.0f;
  for (int y = 0; y < textureSize; ++y)
    for (int x = 0; x < textureSize; ++x) {
      // With textureSize 4, r is 2: texel (0, 0) has squared distance 8, not below 4, and stays
      // clear, while (1, 1) has 2 and is filled.
      const float dx = x - r, dy = y - r;
      px[static_cast<std::size_t>(y * textureSize + x)] =
          dx * dx + dy * dy < r * r ? 0xFF3C8DFFu : 0;
    }
  SDL_UpdateTexture(impl_->texture, nullptr, px.data(), textureSize * 4);
  SDL_SetTextureBlendMode(impl_->texture, SDL_BLENDMODE_BLEND);
}

// Defaulted here because unique_ptr can delete Impl only where the type is complete.
BareQuadLoop::~BareQuadLoop() = default;

bool BareQuadLoop::ready() const {
  return impl_->texture != nullptr;
}

void BareQuadLoop::frame(const std::vector<BareQuad>& quads) {
  SDL_SetRenderDrawColor(impl_->renderer, 20, 30, 50, 255);
  SDL_RenderClear(impl_->renderer);
  for (const BareQuad& q : quads) {
    const SDL_Rect src{q.sx, q.sy, q.sw, q.sh};
    const SDL_FRect dst{q.x, q.y, q.w, q.h};
    // Untinted, as the engine's sprites draw by default.
    SDL_SetTextureColorMod(impl_->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(impl_->texture, 255);
    SDL_RenderCopyF(impl_->renderer, impl_->texture, &src, &dst);
  }
  SDL_RenderPresent(impl_->renderer);
}

}  // namespace eng
