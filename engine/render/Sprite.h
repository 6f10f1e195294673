#pragma once
// A sprite as components hold it: a name in the art library. Arrays of sprites are plain
// std::vector<Sprite>, referenced by index.

#include <string>

namespace eng {

struct Sprite {
  std::string name;
  Sprite() = default;
  Sprite(std::string n) : name(std::move(n)) {}  // NOLINT: a name reads as a sprite
  Sprite(const char* n) : name(n) {}             // NOLINT
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace eng
