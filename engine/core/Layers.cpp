#include "engine/core/Layers.h"

#include <array>

namespace eng::layers {
namespace {
constexpr std::array<std::string_view, kCount> kNames = [] {
  std::array<std::string_view, kCount> n{};
  n[kDefault] = "Default";
  n[kTransparentFX] = "TransparentFX";
  n[kIgnoreRaycast] = "Ignore Raycast";
  n[kUI] = "UI";
  n[kPlayer] = "Player";
  n[kMonster] = "Monster";
  n[kNamed] = "Named";
  n[kFloor] = "Floor";
  n[kWall] = "Wall";
  n[kRagdoll] = "Ragdoll";
  return n;
}();
}  // namespace

int byName(std::string_view layerName) {
  if (layerName.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == layerName) return i;
  return -1;
}

std::string_view name(int layer) {
  return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view{};
}

}  // namespace eng::layers
