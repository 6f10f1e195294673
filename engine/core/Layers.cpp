/*
 * Forwards both lookups to the shared LayerData instance, so either one can trigger its load.
 */
#include "engine/core/Layers.h"

#include "engine/core/LayerData.h"

namespace eng::layers {

int byName(std::string_view layerName) {
  return LayerData::instance().names().byName(layerName);
}

std::string_view name(int layer) {
  return LayerData::instance().names().name(layer);
}

}  // namespace eng::layers
