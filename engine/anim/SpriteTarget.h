#pragma once
// Mixin for components whose picture an animation can swap by sprite name.

#include <string_view>

namespace eng {

class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual void setAnimatedSprite(std::string_view spriteName) = 0;
};

}  // namespace eng
