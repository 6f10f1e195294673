#pragma once
// Checked reads from data files. Every value taken from a data file goes through here: a value
// of the wrong kind or outside the range the game can use becomes a DataError that names the
// file and the field's path ("art/particles.json: /hit_burst/duration: ..."), never an abort
// deep inside the physics, the synthesiser or an allocation.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace eng::json {

// A data file that cannot be used as it stands. what() names the file and the field.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where `node` sits inside `root`, as a JSON pointer ("/clips/hit/layers/0"); "" at the top or
// when it is not inside `root`.
std::string pathOf(const Json& root, const Json& node);

// Reads through one data file: its name and the field's path within `root` (the document, when
// given) go into every error.
class Reader {
 public:
  explicit Reader(std::string file, const Json* root = nullptr)
      : file_(std::move(file)), root_(root) {}
  const std::string& file() const { return file_; }

  [[noreturn]] void fail(const Json& at, std::string_view what) const;

  // The member `key` of the object `obj`; absent (or `obj` no object) gives the fallback. A
  // member of another kind, or a number outside [lo, hi], is a DataError.
  double number(const Json& obj, std::string_view key, double fallback, double lo, double hi) const;
  float real(const Json& obj, std::string_view key, float fallback, float lo, float hi) const;
  int integer(const Json& obj, std::string_view key, int fallback, int lo, int hi) const;
  bool flag(const Json& obj, std::string_view key, bool fallback) const;
  std::string text(const Json& obj, std::string_view key, std::string fallback) const;
  // A value itself (an array element, say), with the same checks.
  float real(const Json& value, float lo, float hi) const;
  std::string text(const Json& value) const;

  // Members that hold an object or an array; absent gives an empty one, another kind fails.
  const Json& object(const Json& obj, std::string_view key) const;
  const Json& array(const Json& obj, std::string_view key) const;

 private:
  const Json* member(const Json& obj, std::string_view key) const;
  std::string file_;
  const Json* root_;
};

// Loads a data file the game cannot run without: missing, unreadable or not JSON (with the
// parser's line) is a DataError. `name` as for resources::loadJson.
Json loadRequired(std::string_view name);

}  // namespace eng::json
