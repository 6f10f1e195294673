#pragma once
// The seven chest templates of the game (data/items/chests.json), by chest kind, and which one
// a chest code opens with.

#include <array>
#include <optional>

#include "core/items/ChestCode.h"
#include "core/rewards/ChestTemplate.h"

namespace core {

struct ChestTemplates {
  std::array<ChestTemplate, kChestKindCount> byKind;

  // The template of a code's kind; nothing for a code no chest has.
  const ChestTemplate* ForCode(int code) const;
  const ChestTemplate& Of(ChestKind kind) const { return byKind[static_cast<std::size_t>(kind)]; }
};

// Reads data/items/chests.json and the weapon templates. A kind the file lacks keeps the
// defaults and is logged; unknown reward names are left out with a log line.
ChestTemplates LoadChestTemplates();

}  // namespace core
