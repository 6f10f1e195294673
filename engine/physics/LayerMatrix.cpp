/*
 * Keeps one bit mask per layer, where bit b of mask a says that a and b collide, and fills the
 * masks from JSON. A matrix starts with every bit set, and each "ignore" pair clears bits through
 * setCollides. Both load functions end in orAllColliding, so callers get a usable matrix even when
 * the data is not.
 */
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <string>

#include "engine/core/LayerData.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {

// -1: every layer; -2: not a layer.
int layerOf(const Json& j) {
  if (j.is_number_integer()) {
    // Wide enough that a huge number cannot wrap round into the range.
    const std::int64_t n = j.get<std::int64_t>();
    return n >= 0 && n < layers::kCount ? static_cast<int>(n) : -2;
  }
  if (!j.is_string()) return -2;
  const auto& text = j.get_ref<const std::string&>();
  if (text == "*") return -1;
  const int n = layers::byName(text);
  // A negative result must become -2 here, because -1 would pass an unknown name off as "*".
  return n >= 0 ? n : -2;
}

LayerMatrix orAllColliding(const Json& json, std::string_view source) {
  // Null means nothing was loaded, so fromJson is skipped and only the warning below is logged.
  if (!json.is_null())
    if (auto m = LayerMatrix::fromJson(json, source)) return *m;
  log::warning("layer matrix \"{}\" unavailable: every layer collides with every other", source);
  return LayerMatrix{};
}

}  // namespace

LayerMatrix::LayerMatrix() {
  masks_.fill(kAllLayers);
}

bool LayerMatrix::collides(int a, int b) const {
  // The range test must come before the index and the shift; a layer outside the range collides
  // with nothing.
  if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) return false;
  return (masks_[static_cast<std::size_t>(a)] & layers::mask(b)) != 0;
}

void LayerMatrix::setCollides(int a, int b, bool collide) {
  if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) return;
  auto set = [&](int x, int y) {
    auto& m = masks_[static_cast<std::size_t>(x)];
    // Both directions are written, so collides(a, b) and collides(b, a) agree. When a equals b the
    // same bit is written twice.
    m = collide ? (m | layers::mask(y)) : (m & ~layers::mask(y));
  };
  set(a, b);
  set(b, a);
}

unsigned LayerMatrix::maskOf(int layer) const {
  return layer >= 0 && layer < layers::kCount ? masks_[static_cast<std::size_t>(layer)] : 0u;
}

std::optional<LayerMatrix> LayerMatrix::fromJson(const Json& json, std::string_view source) {
  LayerMatrix m;
  if (!json.is_object()) {
    log::warning("layer matrix \"{}\": expected an object", source);
    return std::nullopt;
  }
  const auto it = json.find("ignore");
  if (it == json.end()) return m;
  if (!it->is_array()) {
    log::warning("layer matrix \"{}\": \"ignore\" must be a list of pairs", source);
    return std::nullopt;
  }
  for (const Json& pair : *it) {
    if (!pair.is_array() || pair.size() != 2) {
      log::warning("layer matrix \"{}\": {} is not a pair of layers", source, pair.dump());
      // One bad pair rejects the whole matrix, so no half-applied list is ever returned.
      return std::nullopt;
    }
    const int a = layerOf(pair[0]);
    const int b = layerOf(pair[1]);
    if (a == -2 || b == -2) {
      log::warning("layer matrix \"{}\": unknown layer in {}", source, pair.dump());
      return std::nullopt;
    }
    // -1 matches every index: [3, "*"] clears row 3 and, through setCollides, column 3, while [8,
    // 9] clears just that pair in both directions.
    for (int x = 0; x < layers::kCount; ++x)
      for (int y = 0; y < layers::kCount; ++y)
        if ((a == -1 || a == x) && (b == -1 || b == y)) m.setCollides(x, y, false);
  }
  return m;
}

LayerMatrix LayerMatrix::load() {
  // The layer data is read once for the layer names; the matrix comes from the same read.
  const LayerData& data = LayerData::instance();
  return orAllColliding(data.json(), LayerData::kResource);
}

LayerMatrix LayerMatrix::load(std::string_view resource) {
  const auto json = resources::loadJson(resource);
  return orAllColliding(json ? *json : Json{}, resource);
}

}  // namespace eng
