#pragma once
// Which pairs of layers collide. Every pair does unless the layer data says otherwise:
//   { "ignore": [ ["UI", "*"], ["Enemy", "Enemy"], [8, 9] ] }
// Layers are named (the engine's own and those the layer data names, see engine/core/Layers.h)
// or numbered; "*" stands for every layer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Json.h"

namespace eng {

constexpr unsigned kAllLayers = 0xFFFFFFFFu;

class LayerMatrix {
 public:
  LayerMatrix();
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool collide);
  // Layers that `layer` collides with, as a mask.
  unsigned maskOf(int layer) const;

  // nullopt (and a warning naming `source`) when the data is malformed.
  static std::optional<LayerMatrix> fromJson(const Json& json, std::string_view source);
  // The matrix of the layer data (engine/core/LayerData.h), or of another data file; every pair
  // colliding when the file is missing or malformed.
  static LayerMatrix load();
  static LayerMatrix load(std::string_view resource);

 private:
  std::array<std::uint32_t, 32> masks_;
};

}  // namespace eng
