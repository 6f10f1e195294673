#pragma once
// The layer data of the game (physics/layers in the data folder): the names of its layers and
// the pairs that never collide (see engine/physics/LayerMatrix.h). Read once, on first use.

#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/LayerNames.h"

namespace eng {

class LayerData {
 public:
  static constexpr std::string_view kResource = "physics/layers";

  static const LayerData& instance();

  // Null when the file is missing or is not JSON.
  const Json& json() const { return json_; }
  const LayerNames& names() const { return names_; }

 private:
  LayerData();
  Json json_;
  LayerNames names_;
};

}  // namespace eng
