#pragma once
// The semantics shared by every back end: a cache of all entries that answers reads, kind
// checks, transaction staging, and write-through of each change to the back end.
//
// The cache changes only after the back end has stored a change, so it always shows what is
// stored, also after a failed write.

#include "engine/prefs/PrefChangeSet.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefValue.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class CachedPrefStore : public PrefStore {
 public:
  int getInt(std::string_view key, int def = 0) override;
  void setInt(std::string_view key, int value) override;
  bool getBool(std::string_view key, bool def = false) override;
  void setBool(std::string_view key, bool value) override;
  std::string getString(std::string_view key, std::string_view def = "") override;
  void setString(std::string_view key, std::string_view value) override;

  bool hasKey(std::string_view key) override;
  std::optional<PrefKind> kindOf(std::string_view key) override;
  std::vector<std::string> keys() override;

  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  bool transaction(const std::function<void(PrefStore&)>& body) override;

 protected:
  using Entries = std::map<std::string, PrefValue, std::less<>>;

  explicit CachedPrefStore(Entries initial = {});

  // Stores `changes` atomically; false (after logging why) when nothing of them was stored.
  virtual bool persist(const PrefChangeSet& changes) = 0;

 private:
  // The changes of one open transaction level; an empty value deletes.
  struct Layer {
    bool cleared = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> entries;
  };

  // The value the store shows for `key`, staged changes included; nullptr when absent.
  const PrefValue* find(std::string_view key) const;
  // The value when it has `kind`; nullptr when absent or (with a warning) of another kind.
  const PrefValue* findAs(std::string_view key, PrefKind kind);
  void write(std::string_view key, std::optional<PrefValue> value);
  // Persists `changes`, then shows them; false (nothing shown) when persisting failed.
  bool commit(PrefChangeSet changes);

  Entries cache_;
  std::vector<Layer> layers_;
  std::set<std::pair<std::string, PrefKind>> warnedMismatches_;
};

}  // namespace eng
