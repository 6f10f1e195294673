#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

#include <functional>

namespace eng {

using Easing = std::function<float(float)>;

namespace ease {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutSine(float t);
float outBack(float t);  // overshoots a little before settling
}  // namespace ease

}  // namespace eng
