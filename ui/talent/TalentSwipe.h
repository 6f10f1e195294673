#pragma once
// The talent panel's swipe: a press records where the finger is, a release ends the swipe, and
// while it is held, once the finger is more than kDistance pixels from the recorded point a
// move to the left turns to the right page and any other move to the left page; the recorded
// point then becomes the finger's place.

#include <optional>

#include "engine/core/Math.h"

namespace ui {

struct TalentSwipe {
  bool isPressed = false;
  eng::Vec2 pressedPos{};

  static constexpr float kDistance = 200;

  // One frame of the pointer (pressed this frame, released this frame, its screen position):
  // the page to turn to (true: the right page), if the finger went far enough.
  std::optional<bool> Update(bool down, bool up, eng::Vec2 position);
  void End() { isPressed = false; }
};

}  // namespace ui
