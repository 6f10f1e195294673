#pragma once
// A preference store that keeps nothing: reads give the caller's default, writes and deletes
// are dropped, and a transaction fails without running its body, so no change ever looks
// stored. Stands in where a world has no store.

#include "engine/prefs/PrefStore.h"

namespace eng {

class NullPrefStore final : public PrefStore {
 public:
  NullPrefStore() = default;

  int getInt(std::string_view, int def = 0) override { return def; }
  void setInt(std::string_view, int) override {}
  bool getBool(std::string_view, bool def = false) override { return def; }
  void setBool(std::string_view, bool) override {}
  std::string getString(std::string_view, std::string_view def = "") override {
    return std::string(def);
  }
  void setString(std::string_view, std::string_view) override {}

  bool hasKey(std::string_view) override { return false; }
  std::optional<PrefKind> kindOf(std::string_view) override { return std::nullopt; }
  std::vector<std::string> keys() override { return {}; }

  void deleteKey(std::string_view) override {}
  void deleteAll() override {}
  void flush() override {}

  bool transaction(const std::function<void(PrefStore&)>&) override { return false; }
};

}  // namespace eng
