/*
 * Sorts the colour keys once at construction, so evaluation can take the first key not before t
 * and blend it with its predecessor.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace eng {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
  // Stable, so two keys at one time keep their given order and make a hard step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
  if (keys_.empty()) return Color::white();
  if (t <= keys_.front().time) return keys_.front().color;
  for (std::size_t i = 1; i < keys_.size(); ++i)
    if (t <= keys_[i].time) {
      const auto& a = keys_[i - 1];
      const auto& b = keys_[i];
      const float span = b.time - a.time;
      return Color::lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
    }
  return keys_.back().color;
}

}  // namespace eng
