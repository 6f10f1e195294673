#pragma once
// Layers, numbered 0..31: physics filters pairs and cameras cull by them. The engine names only
// its own layers; a game names the others in its layer data (see engine/core/LayerData.h).

#include <string_view>

namespace eng::layers {

constexpr int kDefault = 0;
constexpr int kTransparentFX = 1;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kCount = 32;

// -1 when no layer has that name. The first lookup reads the layer data; a game looks its
// layers up once and keeps the numbers.
int byName(std::string_view name);
// Empty for an unnamed layer number.
std::string_view name(int layer);
constexpr unsigned mask(int layer) {
  return layer >= 0 && layer < kCount ? 1u << layer : 0u;
}

}  // namespace eng::layers
