/*
 * Picks one art name by reference; the static empty string outlives the call, so it can stand in
 * for an empty list.
 */
#include "core/items/ItemSprites.h"

#include <algorithm>

namespace core {

const std::string& spriteAt(const SpriteList& list, int index) {
  static const std::string kNone;
  if (list.empty()) return kNone;
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace core
