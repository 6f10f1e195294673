/*
 * Holds a sprite name, a tint and two mirror flags that draw() reads afresh, so a change shows at
 * the next draw. The animation interfaces write the same fields as the plain setters: whichever
 * wrote last is what is drawn, and the value from before an animation is not kept here.
 */
#pragma once
// Draws one sprite at its object's transform, tinted, optionally mirrored. Animations and
// tweens can swap its sprite and drive its colour.

#include <string_view>

#include "engine/anim/ColorTarget.h"
#include "engine/anim/SpriteTarget.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer>,
                       public ColorTarget,
                       public SpriteTarget {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { flipY_ = f; }

  void draw(const RenderContext& ctx) const override;

  Color animatedColor() const override { return color_; }
  void setAnimatedColor(Color c) override { color_ = c; }
  // Sprite has no constructor from a string_view, hence the explicit string copy.
  void setAnimatedSprite(std::string_view name) override { sprite_ = Sprite(std::string(name)); }

 private:
  Sprite sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace eng
