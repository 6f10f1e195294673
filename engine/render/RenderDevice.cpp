/*
 * Owns the SDL renderer and its textures, and turns draw lists into geometry calls on whichever
 * target is bound. Callers upload atlas pages and text pictures first, bind a target, clear it,
 * submit lists, and finish the frame with present. When the picture's shape differs from the
 * output's, binding the screen silently redirects drawing to a picture texture, which present and
 * readPixels then centre between bars through compose. The state is held in Impl, so resize can
 * swap the renderer and everything that depends on it in one step.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/render/detail/SdlRenderDevice.h"

namespace eng {
namespace {

// submit reinterprets the vertex array as SDL_Vertex, so the layouts must agree field by field;
// this catches a change in size but not a reordering.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex mirrors SDL_Vertex");
constexpr int kBlurScratchBase = -1000;  // scratch targets live at negative ids
constexpr int kAberrationScratchBase = -2000;
constexpr int kPictureTarget = -3000;  // the screen's picture while it is boxed

struct Target {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

// Returns null after logging when creation fails. The caller stores that null, and lookup then
// reports the texture as missing.
SDL_Texture* makeTexture(SDL_Renderer* r, const Image& img) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     img.width(), img.height());
  if (!t) {
    log::error("cannot create a {}x{} texture: {}", img.width(), img.height(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.data(), img.pitchBytes());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

struct RenderDevice::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen only
  std::vector<SDL_Texture*> atlas;
  std::vector<int> atlasPageGenerations;  // of each texture's page when it was uploaded
  int atlasGeneration = -1;
  std::map<int, SDL_Texture*> texts;
  std::map<int, Target> targets;
  // The id the caller asked for. It stays kScreen even while drawing goes to kPictureTarget, so
  // saving and rebinding it repeats the redirection.
  int bound = kScreen;
  int screenW = 1, screenH = 1;  // the output
  float shape = 0;               // height ÷ width of the picture; 0: the output's own
  PictureBox picture;

  // The renderer reports the bound target's size, so the output's is read while no texture
  // is bound.
  void refreshScreenSize() {
    if (surface) {
      screenW = surface->w;
      screenH = surface->h;
    } else if (!SDL_GetRenderTarget(renderer)) {
      SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    }
    // With a texture bound in a window, the last known output size is kept and only the fit is
    // worked out again.
    picture = fitPicture(screenW, screenH, shape);
  }
  bool boxed() const { return picture.w != screenW || picture.h != screenH; }

  // The boxed picture into the output, between black bars.
  void compose() {
    // Leaves the output itself bound with no clip, so callers must bind their target again
    // afterwards.
    auto it = targets.find(kPictureTarget);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // The output is already black here, so a missing picture gives a black screen rather than
    // stale pixels.
    if (it == targets.end() || !it->second.texture) return;
    const SDL_Rect dst{picture.x, picture.y, picture.w, picture.h};
    copy(it->second.texture, &dst, SDL_BLENDMODE_NONE, 255, 255, 255);
  }

  // Textures go before the renderer they belong to, and the surface goes last because the software
  // renderer draws into it.
  ~Impl() {
    for (SDL_Texture* t : atlas)
      if (t) SDL_DestroyTexture(t);
    for (auto& [id, t] : texts)
      if (t) SDL_DestroyTexture(t);
    for (auto& [id, t] : targets)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // Null means either no texture wanted or one that cannot be found; submit tells the two apart by
  // the source.
  SDL_Texture* lookup(const TextureRef& ref) const {
    switch (ref.source) {
      case TextureSource::None:
        return nullptr;
      case TextureSource::Atlas:
        return ref.id >= 0 && ref.id < static_cast<int>(atlas.size())
                   ? atlas[static_cast<std::size_t>(ref.id)]
                   : nullptr;
      case TextureSource::Text: {
        auto it = texts.find(ref.id);
        return it == texts.end() ? nullptr : it->second;
      }
      case TextureSource::Target: {
        auto it = targets.find(ref.id);
        return it == targets.end() ? nullptr : it->second.texture;
      }
    }
    return nullptr;
  }

  // Makes target `id` exist at this size. A matching texture is kept with its contents, and
  // `linear` takes effect only when a texture is created. Sizes are raised to 1 because the
  // quarter-size blur copy of a 3 pixel wide view would otherwise be 0 wide.
  void ensure(int id, int w, int h, bool linear) {
    w = std::max(1, w);
    h = std::max(1, h);
    Target& t = targets[id];
    if (t.texture && t.w == w && t.h == h) return;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    t.w = w;
    t.h = h;
    // The size is recorded even on failure, but the null texture makes the next call try again.
    if (!t.texture) {
      log::error("cannot create a {}x{} render target: {}", w, h, SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }

  // The one place where drawing changes target, apart from compose. An unknown id, or one whose
  // texture failed, falls back to the output.
  void bind(int id) {
    bound = id;
    if (id == kScreen) {
      refreshScreenSize();
      if (boxed()) {
        // With an unchanged size this keeps the texture, so returning to the screen in mid-frame
        // does not lose what was drawn there.
        ensure(kPictureTarget, picture.w, picture.h, false);
        id = kPictureTarget;
      }
    }
    auto it = id == kScreen ? targets.end() : targets.find(id);
    SDL_SetRenderTarget(renderer, it == targets.end() ? nullptr : it->second.texture);
    // The software renderer keeps the previous target's viewport otherwise.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  // Draws the whole texture into `dst`, or over the whole target when `dst` is null. Tint and
  // blend mode are stored on the texture in SDL, so they are put back to white and BLEND for the
  // next user.
  void copy(SDL_Texture* t, const SDL_Rect* dst, SDL_BlendMode blend, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_RenderCopy(renderer, t, nullptr, dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
};

// Needs an Impl with a working renderer; both factories return before this point when they have
// none.
RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) {
    log::error("cannot create the offscreen surface: {}", SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    log::error("cannot create the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<RenderDevice>(std::move(impl));
}

namespace detail {
std::unique_ptr<RenderDevice> createWindowDevice(SDL_Window* window, bool vsync,
                                                 std::string& error) {
  auto impl = std::make_unique<RenderDevice::Impl>();
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  impl->renderer = SDL_CreateRenderer(window, -1, flags);
  // Falls back to software drawing in the window when no accelerated renderer with target textures
  // can be made. surface stays null, so the device still counts as a window one.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RenderDevice>(std::move(impl));
}
}  // namespace detail

bool RenderDevice::offscreen() const {
  return impl_->surface != nullptr;
}

// Reads the output again first, so a resized window shows up here once no texture is bound.
int RenderDevice::width() const {
  impl_->refreshScreenSize();
  return impl_->picture.w;
}

int RenderDevice::height() const {
  impl_->refreshScreenSize();
  return impl_->picture.h;
}

int RenderDevice::outputWidth() const {
  impl_->refreshScreenSize();
  return impl_->screenW;
}

int RenderDevice::outputHeight() const {
  impl_->refreshScreenSize();
  return impl_->screenH;
}

PictureBox RenderDevice::pictureBox() const {
  impl_->refreshScreenSize();
  return impl_->picture;
}

void RenderDevice::fitPictureShapes(float widest, float tallest) {
  // The shape is chosen from the current output size, so that must be fresh; the second refresh
  // then fits the picture to the new shape.
  impl_->refreshScreenSize();
  impl_->shape = pictureShapeFor(impl_->screenW, impl_->screenH, widest, tallest);
  impl_->refreshScreenSize();
}

void RenderDevice::resize(int width, int height) {
  if (!impl_->surface || (impl_->surface->w == width && impl_->surface->h == height)) return;
  // Textures belong to the renderer, so a new surface means uploading everything again.
  auto fresh = createOffscreen(width, height);
  if (!fresh) return;
  // The shape was fixed by fitPictureShapes and must outlive the renderer. The rest starts afresh:
  // the atlas generations are back at -1, texts and targets are empty, and the screen is the bound
  // target.
  const float shape = impl_->shape;
  impl_ = std::move(fresh->impl_);
  impl_->shape = shape;
}

void RenderDevice::syncAtlas(const ArtLibrary& art) {
  // Nothing changed since the last sync, so the pages need not be compared.
  if (impl_->atlasGeneration == art.generation()) return;
  // Sprites are drawn into their pages on first use, so only the pages that changed go up again.
  const std::vector<Image>& pages = art.pages();
  // New pages start with a null texture and generation -1, which sends them through makeTexture
  // below.
  impl_->atlas.resize(pages.size(), nullptr);
  impl_->atlasPageGenerations.resize(pages.size(), -1);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (impl_->atlasPageGenerations[i] == art.pageGeneration(i)) continue;
    if (impl_->atlas[i])
      SDL_UpdateTexture(impl_->atlas[i], nullptr, pages[i].data(), pages[i].pitchBytes());
    else
      impl_->atlas[i] = makeTexture(impl_->renderer, pages[i]);
    impl_->atlasPageGenerations[i] = art.pageGeneration(i);
  }
  impl_->atlasGeneration = art.generation();
}

void RenderDevice::syncText(const TextPicture& picture) {
  // An id is uploaded once. Changed pixels need a new id, or a releaseText first, because a known
  // id returns here.
  if (picture.image.empty() || impl_->texts.count(picture.id)) return;
  impl_->texts[picture.id] = makeTexture(impl_->renderer, picture.image);
}

// Call this after the lists that use the picture are submitted; batches that name a released id
// are skipped.
void RenderDevice::releaseText(int id) {
  auto it = impl_->texts.find(id);
  if (it == impl_->texts.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  impl_->texts.erase(it);
}

bool RenderDevice::hasText(int id) const {
  return impl_->texts.count(id) != 0;
}

void RenderDevice::ensureTarget(int id, int width, int height) {
  impl_->ensure(id, width, height, false);
}

bool RenderDevice::hasTarget(int id) const {
  auto it = impl_->targets.find(id);
  return it != impl_->targets.end() && it->second.texture;
}

void RenderDevice::bindTarget(int id) {
  impl_->bind(id);
}

void RenderDevice::clear(const Color& color, const ClipRect& area) {
  const std::uint32_t c = color.argb();
  // argb packs alpha in the top byte, then red, green and blue: 0x80FF0000 gives red 255 and alpha
  // 128.
  SDL_SetRenderDrawColor(impl_->renderer, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                         static_cast<Uint8>(c), static_cast<Uint8>(c >> 24));
  if (area.enabled) {
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    // SDL_RenderClear ignores the clip, so an area is filled as a rectangle instead. Blending is
    // off meanwhile so that a translucent colour replaces the old pixels as a clear does, rather
    // than mixing with them.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(impl_->renderer, &r);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  } else {
    SDL_RenderClear(impl_->renderer);
  }
}

void RenderDevice::submit(const DrawList& list) {
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const int nverts = static_cast<int>(list.vertices().size());
  ClipRect current;
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  for (const DrawBatch& b : list.batches()) {
    // Batches that share a clip skip the SDL call.
    if (!(b.clip == current)) {
      current = b.clip;
      if (current.enabled) {
        const SDL_Rect r{current.x, current.y, std::max(0, current.w), std::max(0, current.h)};
        SDL_RenderSetClipRect(impl_->renderer, &r);
      } else {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
      }
    }
    SDL_Texture* tex = impl_->lookup(b.texture);
    // A null texture would make SDL draw the quads in plain vertex colours, which is right for
    // untextured batches but would show solid blocks for a picture that is not loaded.
    if (b.texture.source != TextureSource::None && !tex) continue;
    const SDL_BlendMode mode =
        b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    // Indices count from the start of the list's vertices, so each batch passes the full vertex
    // array and only its own slice of indices.
    SDL_RenderGeometry(impl_->renderer, tex, verts, nverts, list.indices().data() + b.firstIndex,
                       b.indexCount);
    if (tex && mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
}

// Runs the view through up to two scratch targets, with src moving on to the latest result, so
// blur and aberration combine. The caller must have bound the destination, which is bound again
// before the final copy.
void RenderDevice::composite(int id, const ClipRect& dst, const PostEffects& effects) {
  auto it = impl_->targets.find(id);
  if (it == impl_->targets.end() || !it->second.texture) return;
  const int restore = impl_->bound;
  SDL_Texture* src = it->second.texture;
  if (effects.blur) {
    // A quarter-size copy stretched back with linear filtering softens the whole view.
    const int scratch = kBlurScratchBase - id;
    // A std::map keeps its iterators valid on insertion, so `it` survives the new scratch entry.
    // Target 5 blurs into id -1005. The scratch is created linear because its enlargement is what
    // softens the view.
    impl_->ensure(scratch, it->second.w / 4, it->second.h / 4, true);
    SDL_SetTextureScaleMode(src, SDL_ScaleModeLinear);
    impl_->bind(scratch);
    impl_->copy(src, nullptr, SDL_BLENDMODE_NONE, 255, 255, 255);
    // Targets made through ensureTarget use nearest sampling, so src gets that mode back.
    SDL_SetTextureScaleMode(src, SDL_ScaleModeNearest);
    src = impl_->targets[scratch].texture;
  }
  const float ca = std::clamp(effects.chromaticAberration, 0.0f, 1.0f);
  // The shift grows with the view: at strength 0.5 and 1920 pixels wide, 0.5 * 0.012 * 1920 is
  // 11.52, rounded to 12. Below half a pixel the pass is skipped.
  const int shift = static_cast<int>(std::lround(ca * 0.012f * dst.w));
  if (shift > 0) {
    // Red and blue drawn apart around green: the channels split at the edges.
    const int scratch = kAberrationScratchBase - id;
    impl_->ensure(scratch, dst.w, dst.h, false);
    impl_->bind(scratch);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    const SDL_Rect full{0, 0, dst.w, dst.h};
    const SDL_Rect left{-shift, 0, dst.w, dst.h};
    const SDL_Rect right{shift, 0, dst.w, dst.h};
    // Green replaces the scratch contents, then red and blue are added, so where the three copies
    // agree the original colour comes back.
    impl_->copy(src, &full, SDL_BLENDMODE_NONE, 0, 255, 0);
    impl_->copy(src, &left, SDL_BLENDMODE_ADD, 255, 0, 0);
    impl_->copy(src, &right, SDL_BLENDMODE_ADD, 0, 0, 255);
    src = impl_->targets[scratch].texture;
  }
  impl_->bind(restore);
  const SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
  // Blended rather than copied, so transparent parts of the view show what the destination already
  // holds.
  impl_->copy(src, &d, SDL_BLENDMODE_BLEND, 255, 255, 255);
}

void RenderDevice::present() {
  if (impl_->boxed()) impl_->compose();
  SDL_RenderPresent(impl_->renderer);
  // compose left the output bound, so binding the screen now can read a changed window size and
  // send the next frame to the picture texture again.
  if (impl_->bound == kScreen) impl_->bind(kScreen);
}

Image RenderDevice::readPixels() {
  const int restore = impl_->bound;
  // The whole output is read, so the screen must be bound even if the caller was drawing to a
  // texture; the caller's target is restored below.
  impl_->bind(kScreen);
  if (impl_->boxed()) impl_->compose();
  Image img(impl_->screenW, impl_->screenH);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.data(),
                           img.pitchBytes()) != 0)
    log::error("cannot read the screen: {}", SDL_GetError());
  impl_->bind(restore);
  return img;
}

}  // namespace eng
