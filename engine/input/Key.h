#pragma once
// Keys the game reads. Escape and the Android back key both also raise the one "back" input.

namespace eng {

enum class Key {
  Escape,
  Back,
  Return,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Count
};

}  // namespace eng
