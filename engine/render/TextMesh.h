#pragma once
// Text placed in the world (damage numbers, labels): drawn at the object's position, its
// anchor point on the position, one font pixel = 1 / pixelsPerUnit world units at scale 1.
// The picture is rendered at the size it takes on screen and cached by string, size and colour.

#include <string>

#include "engine/anim/ColorTarget.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace eng {

class TextMesh : public Cloneable<TextMesh, Renderer>, public ColorTarget {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }  // empty: the default font
  void setFont(std::string f) { font_ = std::move(f); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  TextAnchor anchor() const { return anchor_; }
  void setAnchor(TextAnchor a) { anchor_ = a; }
  bool richText() const { return rich_; }
  void setRichText(bool r) { rich_ = r; }
  float pixelsPerUnit() const { return ppu_; }
  void setPixelsPerUnit(float p) { ppu_ = p > 0 ? p : 100; }

  void draw(const RenderContext& ctx) const override;

  Color animatedColor() const override { return color_; }
  void setAnimatedColor(Color c) override { color_ = c; }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36;
  Color color_ = Color::white();
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  bool rich_ = true;
  float ppu_ = 100;
};

}  // namespace eng
