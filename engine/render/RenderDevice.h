#pragma once
// The drawing back end: textures for the atlas, text pictures and render targets, and the
// submission of draw lists. Offscreen it draws with the software renderer into a surface in
// memory (no display needed); in a window it uses the window's renderer.

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/PictureFit.h"

namespace eng {

class ArtLibrary;
struct TextPicture;

struct PostEffects {
  float chromaticAberration = 0;  // 0..1
  bool blur = false;
};

class RenderDevice {
 public:
  static constexpr int kScreen = -1;

  // A software renderer on a surface of that size; nullptr (with a log line) on failure.
  static std::unique_ptr<RenderDevice> createOffscreen(int width, int height);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool offscreen() const;
  // The screen in pixels: the picture the game draws (see fitPictureShapes), which is the
  // whole output (the window's drawable size, or the surface's) unless it is boxed.
  int width() const;
  int height() const;
  // Offscreen only: a new surface of that size.
  void resize(int width, int height);
  // Fixes the picture's shape: the output's own when it lies in [widest, tallest] (height ÷
  // width; 0 is no bound), else the nearest bound. From then on the picture keeps that shape
  // in an output of any size, boxed in it with black bars.
  void fitPictureShapes(float widest, float tallest);
  // Where the picture sits in the output, and the output's size.
  PictureBox pictureBox() const;
  int outputWidth() const;
  int outputHeight() const;

  void syncAtlas(const ArtLibrary& art);
  void syncText(const TextPicture& picture);
  void releaseText(int id);
  bool hasText(int id) const;

  // Render targets by id (>= 0 for cameras' textures; the device keeps its scratch ones).
  void ensureTarget(int id, int width, int height);
  bool hasTarget(int id) const;
  void bindTarget(int id);
  // The whole bound target, or only `area` when given and enabled.
  void clear(const Color& color, const ClipRect& area = {});
  void submit(const DrawList& list);
  // Draws target `id` into `dst` of the bound target, through the effects.
  void composite(int id, const ClipRect& dst, const PostEffects& effects);
  void present();
  // The screen output as it is now (a boxed picture with its bars).
  Image readPixels();

  struct Impl;
  explicit RenderDevice(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
