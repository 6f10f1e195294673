#pragma once
// The named layers of the game, numbered 0..31. Physics filters pairs and cameras cull by them.

#include <string_view>

namespace eng::layers {

constexpr int kDefault = 0;
constexpr int kTransparentFX = 1;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kPlayer = 8;
constexpr int kMonster = 9;
constexpr int kNamed = 10;
constexpr int kFloor = 11;
constexpr int kWall = 12;     // walls that stop the hero, not the enemies
constexpr int kRagdoll = 13;  // pieces of broken bodies: they only meet the ground
constexpr int kCount = 32;

// -1 when no layer has that name.
int byName(std::string_view name);
// Empty for an unnamed layer number.
std::string_view name(int layer);
constexpr unsigned mask(int layer) {
  return layer >= 0 && layer < kCount ? 1u << layer : 0u;
}

}  // namespace eng::layers
