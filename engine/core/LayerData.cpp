/*
 * Reads the layer resource once, on the first instance() call; a failed load leaves json_ null and
 * only the engine's names.
 */
#include "engine/core/LayerData.h"

#include "engine/core/Resources.h"

namespace eng {

LayerData::LayerData() {
  if (auto json = resources::loadJson(kResource)) json_ = std::move(*json);
  names_.add(json_, kResource);
}

const LayerData& LayerData::instance() {
  static const LayerData data;
  return data;
}

}  // namespace eng
