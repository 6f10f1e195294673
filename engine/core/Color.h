#pragma once
// The colour type shared by sprites, texts, animations and tweens (one definition, in
// engine/render/Color.h), and the interpolation the animation tracks use.

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace eng {

inline Color lerp(Color x, Color y, float t) {
  return {lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t)};
}

}  // namespace eng
