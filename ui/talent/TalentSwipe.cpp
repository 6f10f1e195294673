/*
 * Measures the held finger against a recorded point that moves along with each page turn, so a
 * long drag needs more than 200 further pixels for the next one.
 */
#include "ui/talent/TalentSwipe.h"

namespace ui {

std::optional<bool> TalentSwipe::Update(bool down, bool up, eng::Vec2 position) {
  if (down) {
    isPressed = true;
    pressedPos = position;
  }
  // Tested after the press, so a frame with both leaves nothing held.
  if (up) {
    isPressed = false;
    return std::nullopt;
  }
  if (!isPressed) return std::nullopt;
  const float dx = position.x - pressedPos.x, dy = position.y - pressedPos.y;
  if (dx * dx + dy * dy <= kDistance * kDistance) return std::nullopt;
  const bool toRight = position.x < pressedPos.x;
  pressedPos = position;
  return toRight;
}

}  // namespace ui
