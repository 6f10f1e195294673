#pragma once
// Typed reads and writes of catalogue keys on the preference store. A missing entry reads as
// the key's default. Dates are written in the one fixed store form and read back with the
// fixed parser, never with the locale; a date that is missing or does not parse reads as
// never (DateTime::minValue()).

#include <string>

#include "core/PrefKey.h"
#include "engine/prefs/PrefStore.h"
#include "engine/util/DateTime.h"

namespace core {

class Prefs {
 public:
  explicit Prefs(eng::PrefStore& store) : store_(&store) {}

  eng::PrefStore& store() const { return *store_; }

  int get(KeyRef<IntKey> k) const { return store_->getInt(k.name, k.key.def); }
  void set(KeyRef<IntKey> k, int value) const { store_->setInt(k.name, value); }

  bool get(KeyRef<BoolKey> k) const { return store_->getBool(k.name, k.key.def); }
  void set(KeyRef<BoolKey> k, bool value) const { store_->setBool(k.name, value); }

  std::string get(KeyRef<TextKey> k) const { return store_->getString(k.name, ""); }
  void set(KeyRef<TextKey> k, std::string_view value) const { store_->setString(k.name, value); }

  eng::DateTime get(KeyRef<DateKey> k) const;
  void set(KeyRef<DateKey> k, eng::DateTime value) const;

  // The stored midnight, or never.
  eng::DateTime get(KeyRef<DayKey> k) const;
  // Stores the midnight that began the day of `now`.
  void setDay(KeyRef<DayKey> k, eng::DateTime now) const;

  bool has(std::string_view name) const { return store_->hasKey(name); }

 private:
  eng::DateTime readDate(std::string_view name) const;

  eng::PrefStore* store_;
};

}  // namespace core
