/*
 * Keeps one name per layer number, an empty string marking a free slot. The constructor fills in
 * the engine's names first, so add() can neither rename nor reuse them.
 */
#include "engine/core/LayerNames.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace eng {

LayerNames::LayerNames() {
  names_[layers::kDefault] = "Default";
  names_[layers::kTransparentFX] = "TransparentFX";
  names_[layers::kIgnoreRaycast] = "Ignore Raycast";
  names_[layers::kUI] = "UI";
}

int LayerNames::byName(std::string_view layerName) const {
  // Free slots hold empty strings, so without this test an empty query would match the first
  // unnamed layer, 3 by default.
  if (layerName.empty()) return -1;
  for (int i = 0; i < layers::kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == layerName) return i;
  return -1;
}

std::string_view LayerNames::name(int layer) const {
  return layer >= 0 && layer < layers::kCount
             ? std::string_view(names_[static_cast<std::size_t>(layer)])
             : std::string_view{};
}

void LayerNames::add(const Json& data, std::string_view source) {
  if (!data.is_object()) return;
  const auto it = data.find("layers");
  if (it == data.end()) return;
  if (!it->is_object()) {
    log::warning("layer data \"{}\": \"layers\" must map names to numbers", source);
    return;
  }
  // Json objects iterate in key order, not file order: if "Water" and "Lava" both claim 8, Lava
  // gets it and Water is skipped.
  for (const auto& [layerName, number] : it->items()) {
    // Reading 64 bits before the range check keeps 4294967296 from wrapping to layer 0.
    if (!number.is_number_integer() || number.get<std::int64_t>() < 0 ||
        number.get<std::int64_t>() >= layers::kCount) {
      log::warning("layer data \"{}\": layer \"{}\" needs a number 0..31, not {}", source,
                   layerName, number.dump());
      continue;
    }
    const int n = number.get<int>();
    if (layerName.empty() || layerName == "*") {
      log::warning("layer data \"{}\": \"{}\" cannot name layer {}", source, layerName, n);
      continue;
    }
    // A name repeated with its own number, such as "UI": 5, also ends here and changes nothing.
    if (const int named = byName(layerName); named >= 0) {
      log::warning("layer data \"{}\": \"{}\" already names layer {}, not {}", source, layerName,
                   named, n);
      continue;
    }
    auto& slot = names_[static_cast<std::size_t>(n)];
    if (!slot.empty()) {
      log::warning("layer data \"{}\": layer {} is \"{}\" already, not \"{}\"", source, n, slot,
                   layerName);
      continue;
    }
    slot = layerName;
  }
}

}  // namespace eng
