#pragma once
// Typed names of preference entries. A key knows its kind and the default a missing entry
// reads as. Numbered keys hold a format ("ShieldPieceCount{0}"); calling the key with the
// numbers gives the filled name: keys::ShieldPieceCount(3) names "ShieldPieceCount3".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/Format.h"

namespace core {

enum class PrefType : std::uint8_t {
  Integer,
  Boolean,
  Text,
  Date,         // a moment, stored as "MM/dd/yyyy HH:mm:ss"; missing or unreadable: never
  DayBoundary,  // the midnight that began a day, stored as "MM/dd/yyyy 00:00:00"
};

template <typename K>
struct FilledKey {
  K key;
  std::string name;
};

template <typename K>
struct KeyBase {
  template <typename... A>
  FilledKey<K> operator()(const A&... args) const {
    const K& self = static_cast<const K&>(*this);
    return {self, eng::format(self.name, args...)};
  }
};

struct IntKey : KeyBase<IntKey> {
  std::string_view name;
  int def = 0;
  constexpr IntKey(std::string_view n, int d = 0) : name(n), def(d) {}
};

struct BoolKey : KeyBase<BoolKey> {
  std::string_view name;
  bool def = false;
  constexpr BoolKey(std::string_view n, bool d = false) : name(n), def(d) {}
};

// Text entries all default to the empty text.
struct TextKey : KeyBase<TextKey> {
  std::string_view name;
  constexpr explicit TextKey(std::string_view n) : name(n) {}
};

struct DateKey : KeyBase<DateKey> {
  std::string_view name;
  constexpr explicit DateKey(std::string_view n) : name(n) {}
};

struct DayKey : KeyBase<DayKey> {
  std::string_view name;
  constexpr explicit DayKey(std::string_view n) : name(n) {}
};

// A key as the store functions take it: a plain key or a filled numbered one.
template <typename K>
struct KeyRef {
  std::string_view name;
  const K& key;
  KeyRef(const K& k) : name(k.name), key(k) {}                 // NOLINT: stands in for the key
  KeyRef(const FilledKey<K>& f) : name(f.name), key(f.key) {}  // NOLINT
};

}  // namespace core
