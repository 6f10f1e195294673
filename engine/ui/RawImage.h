#pragma once
// Shows a camera's render texture (by its name) in a UI rectangle.

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  RawImage() = default;
  explicit RawImage(std::string texture) : texture_(std::move(texture)) {}
  const std::string& texture() const { return texture_; }
  void setTexture(std::string t) { texture_ = std::move(t); }
  // Shows a picture of its own (RGBA bytes, rows top to bottom), registered by `name` with the
  // renderer; without a renderer (bare tests) only the name is taken.
  void setPicture(std::string name, int width, int height, const std::uint8_t* rgba);
  // The part of the texture shown, 0..1 from the bottom-left.
  const Rect& uvRect() const { return uv_; }
  void setUvRect(const Rect& r) { uv_ = r; }

  void drawUi(const UiDrawContext& ctx) const override;

 private:
  std::string texture_;
  Rect uv_{0, 0, 1, 1};
};

}  // namespace eng::ui
