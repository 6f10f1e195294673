#pragma once
// The names of the 32 layers: the engine's own (Default, TransparentFX, Ignore Raycast, UI) and
// those a game's layer data adds, {"layers": {"Name": number, ...}}.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Layers.h"

namespace eng {

class LayerNames {
 public:
  // Only the engine's own layers are named.
  LayerNames();

  // -1 when no layer has that name.
  int byName(std::string_view name) const;
  // Empty for an unnamed layer number.
  std::string_view name(int layer) const;

  // Names layers after the "layers" object of `data` (nothing when it has none). An entry that
  // is not a number 0..31, or that would rename a layer or reuse a name, is skipped with a
  // warning naming `source`; the others still count.
  void add(const Json& data, std::string_view source);

 private:
  std::array<std::string, layers::kCount> names_;
};

}  // namespace eng
