#pragma once
// A clip: keyframed tracks on objects found by path from the animated object, and named events.
// Continuous values interpolate linearly (or hold, with step interpolation); the active flag and
// the sprite always hold until the next key.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace eng {

enum class TrackProperty { Position, Rotation, Scale, Color, Alpha, Active, Sprite };

struct Keyframe {
  float time = 0;
  std::array<float, 4>
      value{};    // position/scale x y [z], rotation, colour r g b [a], alpha, active
  int count = 1;  // how many of `value` the key gives
  std::string sprite;
};

// A track's value at one moment: the key's numbers (interpolated) and the sprite it holds, which
// stays in its key (a sample is taken for every track of every animator every frame).
struct TrackSample {
  std::array<float, 4> value{};
  int count = 1;
  const std::string* sprite = nullptr;
};

struct AnimationTrack {
  std::string path;  // "" is the animated object itself; "Body/Head" a descendant
  TrackProperty property = TrackProperty::Position;
  bool step = false;
  std::vector<Keyframe> keys;  // by time

  // The value at `time`: before the first key the first, after the last the last.
  TrackSample sample(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time, equal times in the order they were given
};

}  // namespace eng
