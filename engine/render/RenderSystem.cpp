/*
 * Draws a frame: sorted renderers through each camera, then overlays and screen passes over the
 * whole screen. render tells the cameras the screen size, sorts the renderers once and lets
 * drawCamera fill the shared list_ and submit it before the next camera reuses it. Atlas pages are
 * synced after a list is built and before it is submitted, since drawing can add sprites. Without
 * a device the lists are still built and counted, but nothing is shown.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenOverlay.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPass.h"
#include "engine/util/JsonRead.h"

namespace eng {
namespace {
// Render texture ids count up from 1, so they stay far below these: camera 2 uses 1048578.
constexpr int kPostTargetBase = 1 << 20;  // a camera's own view before its effects
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderDevice> device, bool loadArt)
    : world_(&world),
      device_(std::move(device)),
      fonts_(std::make_unique<FontLibrary>()),
      art_(std::make_unique<ArtLibrary>(fonts_.get())),
      text_(std::make_unique<TextCache>(*fonts_)) {
  if (loadArt) art_->loadFromData();
  layers_ = {"Default"};
  // Optional, but a file that is there and wrong stops the start (json::DataError).
  if (resources::find("art/sorting_layers")) {
    const Json j = json::loadRequired("art/sorting_layers");
    const json::Reader r("art/sorting_layers", &j);
    // The file's list replaces the default one, and its order is the drawing order, back to front.
    layers_.clear();
    for (const auto& n : r.array(j, "layers"))
      layers_.push_back(r.text(n));
    // sortingLayerIndex falls back to this name, so it must be in the list; when left out it goes
    // to the back.
    if (std::find(layers_.begin(), layers_.end(), "Default") == layers_.end())
      layers_.insert(layers_.begin(), "Default");
  }
  world.setService<RenderSystem>(this);
  world.setService<ArtLibrary>(art_.get());
  world.setService<TextCache>(text_.get());
}

RenderSystem::~RenderSystem() {
  // Another system may have registered itself in this world since, and its services must stay.
  if (world_->service<RenderSystem>() == this) {
    world_->setService<RenderSystem>(nullptr);
    world_->setService<ArtLibrary>(nullptr);
    world_->setService<TextCache>(nullptr);
  }
}

int RenderSystem::screenWidth() const {
  return device_ ? device_->width() : screenW_;
}

int RenderSystem::screenHeight() const {
  return device_ ? device_->height() : screenH_;
}

// The stored size is what screenWidth and screenHeight report without a device. A window's size
// comes from its output, so only an offscreen device is resized.
void RenderSystem::setScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
  if (device_ && device_->offscreen()) device_->resize(screenW_, screenH_);
}

// An unknown name counts as Default: with layers Back, Default, Front, the name Fog gives 1.
int RenderSystem::sortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == "Default") return static_cast<int>(i);
  return 0;
}

int RenderSystem::renderTextureId(std::string_view name) {
  auto it = targets_.find(name);
  if (it != targets_.end()) return it->second;
  // Ids follow from the count, 1 for the first name and 2 for the second, and stay unique as long
  // as no entry is removed.
  const int id = static_cast<int>(targets_.size()) + 1;
  targets_.emplace(std::string(name), id);
  return id;
}

bool RenderSystem::hasRenderTexture(std::string_view name) const {
  auto it = targets_.find(name);
  return it != targets_.end() && device_ && device_->hasTarget(it->second);
}

void RenderSystem::setPicture(std::string_view name, int width, int height,
                              const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return;
  auto it = pictures_.find(name);
  if (it == pictures_.end()) it = pictures_.emplace(std::string(name), TextPicture{}).first;
  TextPicture& p = it->second;
  // The old texture has to be released under its old id, before the next line replaces it. Id 0
  // stands for a picture that has had no id yet.
  if (device_ && p.id != 0) device_->releaseText(p.id);
  p.id = nextPictureId_--;  // a fresh id: the device uploads the new pixels
  p.image = Image(width, height);
  std::uint32_t* out = p.image.data();
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Reorders bytes from RGBA to packed ARGB: 10 20 30 FF in hex becomes 0xFF102030.
  for (std::size_t i = 0; i < n; ++i, rgba += 4)
    out[i] = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
             (std::uint32_t{rgba[1]} << 8) | std::uint32_t{rgba[2]};
}

const TextPicture* RenderSystem::picture(std::string_view name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

// Sort keys are worked out once per renderer, since the layer index is a search by name that would
// otherwise repeat in each comparison.
std::vector<const Renderer*> RenderSystem::collectSorted() const {
  struct Keyed {
    const Renderer* r;
    int layer, order;
    float z;
  };
  std::vector<Keyed> keyed;
  for (const Renderer* r : world_->findComponents<Renderer>())
    if (r->enabled())
      keyed.push_back({r, sortingLayerIndex(r->sortingLayer()), r->sortingOrder(),
                       r->transform().position().z});
  // Stable, so renderers equal in layer, order and z keep the order the world lists them in and do
  // not swap places between frames.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;  // farther from the camera first
  });
  std::vector<const Renderer*> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed)
    out.push_back(k.r);
  return out;
}

// Visible means passing the camera's culling mask, the same test as in drawCamera; whether the
// renderer lies within the view is not checked.
std::vector<const Renderer*> RenderSystem::visibleRenderers(const Camera& cam) const {
  std::vector<const Renderer*> out;
  for (const Renderer* r : collectSorted())
    if (cam.cullingMask() & layers::mask(r->gameObject().layer())) out.push_back(r);
  return out;
}

// A text picture must be uploaded before its list is submitted, because the device skips batches
// whose texture it lacks.
void RenderSystem::noteText(const TextPicture& picture) {
  if (device_) device_->syncText(picture);
}

// Draws one camera's view into the screen or its named texture. With effects on, the view goes to
// a target of its own first and is composited into place at the end. `sorted` must already be in
// drawing order.
void RenderSystem::drawCamera(Camera& cam, const std::vector<const Renderer*>& sorted,
                              int cameraIndex) {
  const bool toTexture = !cam.targetTexture().empty();
  const int target = toTexture ? renderTextureId(cam.targetTexture()) : RenderDevice::kScreen;
  const int fullW = toTexture ? cam.targetWidth() : screenWidth();
  const int fullH = toTexture ? cam.targetHeight() : screenHeight();
  const ViewRect& vp = cam.viewport();
  ClipRect view;
  view.enabled = true;
  view.x = static_cast<int>(std::lround(vp.x * fullW));
  view.w = cam.pixelWidth();
  view.h = cam.pixelHeight();
  // Viewports measure y from the bottom and pixels from the top: with fullH 720, vp.y 0.5 and
  // view.h 360, the view starts at row 720 - 360 - 360 = 0.
  view.y = fullH - static_cast<int>(std::lround(vp.y * fullH)) - view.h;

  const PostProcessing* post = cam.gameObject().getComponent<PostProcessing>();
  const bool effects = post && post->active();
  if (device_) {
    if (toTexture) device_->ensureTarget(target, fullW, fullH);
    if (effects) {
      device_->ensureTarget(kPostTargetBase + cameraIndex, view.w, view.h);
      device_->bindTarget(kPostTargetBase + cameraIndex);
    } else {
      device_->bindTarget(target);
    }
  }
  ClipRect local = view;
  // The effects target is just the size of the view, so drawing starts at its corner; `view` keeps
  // the place in the final target for composite.
  if (effects) local.x = local.y = 0;
  if (device_ && cam.clearFlags() == Camera::Clear::SolidColor)
    device_->clear(cam.backgroundColor(), local);

  float l, b, r, t;
  cam.worldBounds(l, b, r, t);
  RenderContext ctx;
  ctx.list = &list_;
  ctx.art = art_.get();
  ctx.text = text_.get();
  ctx.system = this;
  ctx.worldLeft = l;
  ctx.worldTop = t;
  // The orthographic size is half the view's height in world units: 720 pixels at size 5 give 720
  // / 10 = 72 pixels per unit.
  ctx.pixelsPerUnit = static_cast<float>(view.h) / (2 * cam.orthographicSize());
  ctx.originX = static_cast<float>(local.x);
  ctx.originY = static_cast<float>(local.y);
  list_.clear();
  list_.setClip(local);
  for (const Renderer* rd : sorted)
    if (cam.cullingMask() & layers::mask(rd->gameObject().layer())) {
      rd->draw(ctx);
      ++stats_.renderers;
    }
  stats_.quads += static_cast<int>(list_.quadCount());
  stats_.batches += static_cast<int>(list_.batches().size());
  if (!device_) return;
  // After the list: drawing it may have drawn sprites into the atlas on their first use.
  device_->syncAtlas(*art_);
  device_->submit(list_);
  if (effects) {
    // composite draws into the bound target, so the real one must replace the effects target
    // first.
    device_->bindTarget(target);
    device_->composite(kPostTargetBase + cameraIndex, view,
                       {post->chromaticAberration(), post->blur()});
  }
}

// Runs one frame. When frames are not drawn continuously and no screenshot is waiting, it only
// keeps the cameras' screen size current.
void RenderSystem::render(World& world) {
  stats_ = {};
  const int sw = screenWidth(), sh = screenHeight();
  if (!drawEveryFrame_ && pendingShots_.empty()) {
    // Game code converts through the cameras, so they know the screen even in undrawn frames
    // (a camera enabled later asks for it itself).
    if (sw != toldWidth_ || sh != toldHeight_)
      for (Camera* c : Camera::all(world))
        c->setScreenSize(sw, sh);
    toldWidth_ = sw;
    toldHeight_ = sh;
    return;
  }
  std::vector<Camera*> cams = Camera::all(world);
  for (Camera* c : cams)
    c->setScreenSize(sw, sh);
  toldWidth_ = sw;
  toldHeight_ = sh;
  // Cameras that draw to textures go first, so the screen cameras can show this frame's textures.
  // Within both groups the order stays as Camera::all gave it.
  std::stable_partition(cams.begin(), cams.end(),
                        [](const Camera* c) { return !c->targetTexture().empty(); });
  const auto sorted = collectSorted();
  if (device_) {
    // Clears the whole screen, so parts outside every camera's viewport are black.
    device_->bindTarget(RenderDevice::kScreen);
    device_->clear(Color::black());
  }
  int index = 0;
  for (Camera* c : cams) {
    drawCamera(*c, sorted, index++);
    ++stats_.cameras;
  }
  if (device_) device_->bindTarget(RenderDevice::kScreen);

  RenderContext screen;
  screen.list = &list_;
  screen.art = art_.get();
  screen.text = text_.get();
  screen.system = this;
  // One unit is one pixel with y upwards from the bottom: on a 720 high screen, y 0 maps to pixel
  // row 720 and y 720 to row 0.
  screen.worldLeft = 0;
  screen.worldTop = static_cast<float>(sh);
  screen.pixelsPerUnit = 1;
  list_.clear();
  std::vector<const FullScreenOverlay*> overlays;
  for (const FullScreenOverlay* o : world.findComponents<FullScreenOverlay>())
    if (o->enabled()) overlays.push_back(o);
  std::stable_sort(overlays.begin(), overlays.end(), [](const auto* a, const auto* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (const FullScreenOverlay* o : overlays) {
    const Vec2 px[4] = {{0, static_cast<float>(sh)},
                        {static_cast<float>(sw), static_cast<float>(sh)},
                        {static_cast<float>(sw), 0},
                        {0, 0}};
    screen.quad({}, BlendMode::Alpha, px, {}, o->color());
  }
  // Screen passes share the overlays' list and come later in it, so they draw on top.
  for (ScreenPass* p : passes_)
    p->drawScreen(world, screen);
  stats_.quads += static_cast<int>(list_.quadCount());
  stats_.batches += static_cast<int>(list_.batches().size());
  if (device_) {
    // The passes may have drawn new sprites into the atlas since the last camera's sync.
    device_->syncAtlas(*art_);
    device_->submit(list_);
    // Pictures are read before present, because the back buffer's contents are not guaranteed
    // afterwards. shotWritten_ ends true only if every waiting path was saved.
    if (!pendingShots_.empty()) {
      shotWritten_ = true;
      writtenShots_.clear();
      for (const auto& path : pendingShots_) {
        if (saveScreenshot(path))
          writtenShots_.push_back(path);
        else
          shotWritten_ = false;
      }
      pendingShots_.clear();
    }
    device_->present();
  }
  // Text textures are released after the last submit, as the lists drawn above may still have used
  // them.
  for (int id : text_->collect())
    if (device_) device_->releaseText(id);
}

// Covers the latest batch of screenshots, since the list is emptied when a new batch starts. The
// path must equal the one requested.
bool RenderSystem::screenshotWritten(const std::filesystem::path& path) const {
  return std::find(writtenShots_.begin(), writtenShots_.end(), path) != writtenShots_.end();
}

Image RenderSystem::screenshot() {
  return device_ ? device_->readPixels() : Image{};
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& path) {
  const Image img = screenshot();
  if (img.empty()) {
    log::error("no picture to save: the renderer has no device");
    return false;
  }
  return img.savePng(path);
}

}  // namespace eng
