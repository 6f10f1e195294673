#include "engine/core/Handle.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Tracked* ptr = nullptr;
  std::uint32_t generation = 0;
};

// One table for the process, so a handle stays safe to test after its world is gone.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<std::uint32_t> free;
};

SlotTable& table() {
  static SlotTable t;
  return t;
}

}  // namespace

Tracked::Tracked() {
  auto& t = table();
  if (!t.free.empty()) {
    index_ = t.free.back();
    t.free.pop_back();
  } else {
    index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[index_];
  s.ptr = this;
  if (++s.generation == 0) s.generation = 1;  // 0 means "empty handle"
  generation_ = s.generation;
}

Tracked::Tracked(const Tracked&) : Tracked() {}

Tracked::~Tracked() {
  auto& t = table();
  Slot& s = t.slots[index_];
  s.ptr = nullptr;
  ++s.generation;
  t.free.push_back(index_);
}

Tracked* Tracked::resolve(std::uint32_t index, std::uint32_t generation) {
  const auto& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.ptr : nullptr;
}

}  // namespace eng
