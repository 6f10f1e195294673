#pragma once
// The three ways code names a language text (see JsonManager::GetLanguageText):
//   GetLanguageText("QUIT")                       a fixed key, checked against the registry when
//                                                 compiling: an unlisted key does not compile
//   GetLanguageText("TOWER_NAME_{0}", tower)      a listed pattern filled at run time
//   GetLanguageText(lang::DataKey{weapon.name})   a key read from data; that data's own tests
//                                                 check it against the tables

#include <string>
#include <string_view>
#include <utility>

#include "core/LanguageKeys.h"

namespace core::lang {

namespace detail {
// Reached only while compiling an unlisted key: a call to a non-constexpr function makes the
// constant evaluation fail, and the compiler names this function in its error.
inline void languageKeyIsNotInTheRegistry() {}
}  // namespace detail

class Key {
 public:
  // Intentionally implicit: call sites pass the literal.
  consteval Key(const char* key) : text_(key) {  // NOLINT(google-explicit-constructor)
    if (!isFixedKey(text_)) detail::languageKeyIsNotInTheRegistry();
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class Pattern {
 public:
  consteval Pattern(const char* pattern) : text_(pattern) {  // NOLINT(google-explicit-constructor)
    if (!isPatternKey(text_)) detail::languageKeyIsNotInTheRegistry();
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class DataKey {
 public:
  explicit DataKey(std::string key) : text_(std::move(key)) {}
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace core::lang
