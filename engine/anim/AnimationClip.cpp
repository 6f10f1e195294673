/*
 * Picks the pair of keys around a moment and blends or holds them, clamping to the end keys
 * outside their range.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

TrackSample AnimationTrack::sample(float time) const {
  if (keys.empty()) return {};
  // The sample points at the key's sprite, so it is valid only while `keys` stays unchanged.
  const auto held = [](const Keyframe& k) { return TrackSample{k.value, k.count, &k.sprite}; };
  if (time <= keys.front().time) return held(keys.front());
  if (time >= keys.back().time) return held(keys.back());
  // The returns above leave front < time < back, so `next` is dereferenceable and has a
  // predecessor.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const bool holds = step || property == TrackProperty::Active || property == TrackProperty::Sprite;
  if (holds || b.time <= a.time) return held(a);
  const float f = (time - a.time) / (b.time - a.time);
  TrackSample out = held(a);
  for (std::size_t i = 0; i < out.value.size(); ++i)
    out.value[i] = lerp(a.value[i], b.value[i], f);
  out.count = std::min(a.count, b.count);
  return out;
}

}  // namespace eng
