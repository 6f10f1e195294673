#pragma once
// The writes a store hands to its back end in one go: applied atomically, in order.

#include "engine/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;  // empty: delete the entry
};

struct PrefChangeSet {
  bool clearAll = false;  // delete every entry before applying `changes`
  std::vector<PrefChange> changes;

  bool empty() const { return !clearAll && changes.empty(); }
};

}  // namespace eng
