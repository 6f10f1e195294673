#pragma once
// A strip through two or more points: width from start to end times a multiplier, colours
// from start to end, and a texture that can repeat along the strip and scroll with an offset
// (a moving beam).

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  enum class TextureMode { Stretch, Tile };

  const std::vector<Vec3>& positions() const { return points_; }
  void setPositions(std::vector<Vec3> p) { points_ = std::move(p); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int n) { points_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  void setPosition(int i, Vec3 p);
  Vec3 position(int i) const;
  bool useWorldSpace() const { return worldSpace_; }
  void setUseWorldSpace(bool w) { worldSpace_ = w; }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  float widthMultiplier() const { return widthMultiplier_; }
  void setWidthMultiplier(float m) { widthMultiplier_ = m; }
  void setColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  TextureMode textureMode() const { return mode_; }
  void setTextureMode(TextureMode m) { mode_ = m; }
  // Tile mode: world length of one texture repeat.
  float tileLength() const { return tileLength_; }
  void setTileLength(float l) { tileLength_ = l > 0 ? l : 1; }
  // Shifts the texture along (x) the strip, in repeats.
  Vec2 textureOffset() const { return offset_; }
  void setTextureOffset(Vec2 o) { offset_ = o; }
  BlendMode blend() const { return blend_; }
  void setBlend(BlendMode b) { blend_ = b; }

  void draw(const RenderContext& ctx) const override;

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f, widthMultiplier_ = 1;
  Color startColor_ = Color::white(), endColor_ = Color::white();
  Sprite sprite_;
  TextureMode mode_ = TextureMode::Stretch;
  float tileLength_ = 1;
  Vec2 offset_{};
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
