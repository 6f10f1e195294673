#pragma once
// A preference store that keeps its entries in memory only, with the same semantics as the
// file-backed store. For tests.

#include "engine/prefs/CachedPrefStore.h"

namespace eng {

class MemoryPrefStore final : public CachedPrefStore {
 public:
  MemoryPrefStore() = default;

  void flush() override {}

  // While set, every write fails as a full disk would: logged, and nothing changes.
  void setWritesFail(bool fail) { writesFail_ = fail; }

 private:
  bool persist(const PrefChangeSet& changes) override;

  bool writesFail_ = false;
};

}  // namespace eng
