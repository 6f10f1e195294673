#pragma once
// The frame's renderer: draws every enabled camera (render-texture cameras first, then the
// screen's, each in depth order) with its renderers sorted by (sorting layer, order, farther
// z first), then full-screen overlays, then the screen passes (UI). Registers itself, the art
// library and the text cache as world services.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextCache.h"

namespace eng {

class Camera;
class Renderer;
class ScreenPass;

struct RenderStats {
  int cameras = 0;
  int renderers = 0;
  int quads = 0;
  int batches = 0;
};

class RenderSystem final : public FrameService {
 public:
  // `device` may be null: everything is prepared (sorting, layout, text) but nothing drawn.
  // Art is read from the data folder unless `loadArt` is false.
  RenderSystem(World& world, std::unique_ptr<RenderDevice> device, bool loadArt = true);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  ArtLibrary& art() { return *art_; }
  FontLibrary& fonts() { return *fonts_; }
  TextCache& text() { return *text_; }
  RenderDevice* device() { return device_.get(); }

  // The screen in pixels: the device's output, or the size set here without a device.
  int screenWidth() const;
  int screenHeight() const;
  void setScreenSize(int width, int height);

  void addScreenPass(ScreenPass& pass) { passes_.push_back(&pass); }
  void removeScreenPass(ScreenPass& pass) { std::erase(passes_, &pass); }

  // Sorting layers in drawing order (data/art/sorting_layers.json); an unknown name sorts
  // as "Default".
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  int sortingLayerIndex(std::string_view name) const;
  // The renderers camera `cam` draws, in drawing order.
  std::vector<const Renderer*> visibleRenderers(const Camera& cam) const;
  // Render targets of cameras by texture name (for raw images).
  int renderTextureId(std::string_view name);
  bool hasRenderTexture(std::string_view name) const;
  // Pictures that raw images show by name (downloaded pictures): RGBA bytes, rows top to
  // bottom. Setting a name again replaces its picture.
  void setPicture(std::string_view name, int width, int height, const std::uint8_t* rgba);
  const TextPicture* picture(std::string_view name) const;

  void render(World& world) override;
  // Off: frames are prepared (cameras learn the screen size) but drawn only when a screenshot
  // is requested. Headless nothing else looks at a frame, and drawing costs more than the game.
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawsEveryFrame() const { return drawEveryFrame_; }
  // Makes sure a text picture has its texture before this frame's draw lists are submitted.
  void noteText(const TextPicture& picture);

  // Saves the next frame to a PNG before it is presented (works in a window too). Several
  // requests for one frame write the same picture to each path.
  void requestScreenshot(std::filesystem::path path) { pendingShots_.push_back(std::move(path)); }
  bool screenshotPending() const { return !pendingShots_.empty(); }
  // Whether every screenshot of the last frame that took any was written (false before any).
  bool lastScreenshotWritten() const { return shotWritten_; }
  // Whether that path was among the screenshots the last such frame wrote.
  bool screenshotWritten(const std::filesystem::path& path) const;
  Image screenshot();
  bool saveScreenshot(const std::filesystem::path& path);
  const RenderStats& stats() const { return stats_; }

 private:
  void drawCamera(Camera& cam, const std::vector<const Renderer*>& sorted, int cameraIndex);
  std::vector<const Renderer*> collectSorted() const;

  World* world_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<TextCache> text_;
  std::vector<ScreenPass*> passes_;
  std::vector<std::string> layers_;
  std::map<std::string, int, std::less<>> targets_;
  std::map<std::string, TextPicture, std::less<>> pictures_;
  int nextPictureId_ = -1;  // below the text pictures' ids, which count up from 1
  int screenW_ = 720, screenH_ = 1280;
  DrawList list_;
  std::vector<std::filesystem::path> pendingShots_;
  std::vector<std::filesystem::path> writtenShots_;  // of the last frame that took any
  bool shotWritten_ = false;
  bool drawEveryFrame_ = true;
  int toldWidth_ = 0, toldHeight_ = 0;  // the screen the cameras were last given
  RenderStats stats_;
};

}  // namespace eng
