/*
 * Looks up and checks values in parsed JSON and turns a bad one into a DataError that says where
 * it sits. The typed getters share one path: member finds the value, the getter checks kind and
 * range, and fail builds the message and throws. Paths are not tracked while reading; fail
 * searches the document for the node's address, so the search costs nothing until something is
 * wrong. That works because the getters pass on references into the document instead of copies.
 * loadRequired comes before all this and supplies the document.
 */
#include "engine/util/JsonRead.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Resources.h"

namespace eng::json {
namespace {

// Deeper than any data file nests; a hostile one loses only the path in its message.
constexpr int kMaxDepth = 256;

// Depth-first search by address, not by value: equal values elsewhere do not match, and a copy of
// a node is not found. On success the path is left as built.
bool findPath(const Json& at, const Json& node, std::string& path, int depth = 0) {
  if (&at == &node) return true;
  if (depth >= kMaxDepth) return false;
  // The length to cut back to after each child that did not hold the node, so one string serves
  // the whole search.
  const std::size_t keep = path.size();
  if (at.is_object()) {
    for (const auto& item : at.items()) {
      path += '/' + item.key();
      if (findPath(item.value(), node, path, depth + 1)) return true;
      path.resize(keep);
    }
  } else if (at.is_array()) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      path += '/' + std::to_string(i);
      if (findPath(at[i], node, path, depth + 1)) return true;
      path.resize(keep);
    }
  }
  return false;
}

const char* kindOf(const Json& j) {
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_boolean()) return "true or false";
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  return "null";
}

// "[json.exception.type_error.302] (/a/b) type must be ..." as "/a/b: type must be ...".
std::string plainMessage(std::string_view what) {
  // The bracketed tag has to go first, since the path in parentheses comes after it. A message
  // with neither prefix is returned unchanged.
  if (!what.empty() && what.front() == '[')
    if (const auto end = what.find("] "); end != std::string_view::npos)
      what.remove_prefix(end + 2);
  if (!what.empty() && what.front() == '(')
    if (const auto end = what.find(") "); end != std::string_view::npos)
      return fmt::format("{}: {}", what.substr(1, end - 1), what.substr(end + 2));
  return std::string(what);
}

}  // namespace

std::string pathOf(const Json& root, const Json& node) {
  std::string path;
  return findPath(root, node, path) ? path : std::string();
}

// The path is left out when no root was given, when `at` is the root itself or when it lies
// outside the root. `at` should therefore be the node in the document, not a copy.
void Reader::fail(const Json& at, std::string_view what) const {
  const std::string path = root_ ? pathOf(*root_, at) : std::string();
  if (path.empty()) throw DataError(fmt::format("{}.json: {}", file_, what));
  throw DataError(fmt::format("{}.json: {}: {}", file_, path, what));
}

// Gives a pointer to the member in place, so that fail can find it by address. A member that is
// present but null is still returned, so the getters reject it as the wrong kind instead of using
// the fallback.
const Json* Reader::member(const Json& obj, std::string_view key) const {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

double Reader::number(const Json& obj, std::string_view key, double fallback, double lo,
                      double hi) const {
  const Json* j = member(obj, key);
  // The fallback is returned as it is, without a check against lo and hi.
  if (!j) return fallback;
  if (!j->is_number()) fail(*j, fmt::format("\"{}\" must be a number, is {}", key, kindOf(*j)));
  const double v = j->get<double>();
  // Both bounds are allowed. Written as a negated test so that NaN, which fails every comparison,
  // is refused too.
  if (!(v >= lo && v <= hi))
    fail(*j, fmt::format("\"{}\" is {:g}, outside {:g} to {:g}", key, v, lo, hi));
  return v;
}

float Reader::real(const Json& obj, std::string_view key, float fallback, float lo,
                   float hi) const {
  // The range is checked on the double, before narrowing, so the cast cannot overflow a float.
  return static_cast<float>(number(obj, key, fallback, lo, hi));
}

float Reader::real(const Json& value, float lo, float hi) const {
  if (!value.is_number()) fail(value, fmt::format("must be a number, is {}", kindOf(value)));
  const double v = value.get<double>();
  if (!(v >= lo && v <= hi))
    fail(value, fmt::format("{:g} is outside {:g} to {:g}", v, static_cast<double>(lo),
                            static_cast<double>(hi)));
  return static_cast<float>(v);
}

int Reader::integer(const Json& obj, std::string_view key, int fallback, int lo, int hi) const {
  const Json* j = member(obj, key);
  if (!j) return fallback;
  // Read as a double so that 3.0 passes and 2.5 gets its own message. The int bounds are exact in
  // a double and are checked first, which keeps the cast below within int.
  const double v = number(obj, key, fallback, lo, hi);
  if (v != std::floor(v)) fail(*j, fmt::format("\"{}\" must be a whole number, is {}", key, v));
  return static_cast<int>(v);
}

bool Reader::flag(const Json& obj, std::string_view key, bool fallback) const {
  const Json* j = member(obj, key);
  if (!j) return fallback;
  // The numbers 0 and 1 are not accepted in place of false and true.
  if (!j->is_boolean())
    fail(*j, fmt::format("\"{}\" must be true or false, is {}", key, kindOf(*j)));
  return j->get<bool>();
}

std::string Reader::text(const Json& obj, std::string_view key, std::string fallback) const {
  const Json* j = member(obj, key);
  if (!j) return fallback;
  if (!j->is_string()) fail(*j, fmt::format("\"{}\" must be a text, is {}", key, kindOf(*j)));
  return j->get<std::string>();
}

std::string Reader::text(const Json& value) const {
  if (!value.is_string()) fail(value, fmt::format("must be a text, is {}", kindOf(value)));
  return value.get<std::string>();
}

const Json& Reader::object(const Json& obj, std::string_view key) const {
  // Static, so the reference stays valid after the call. Reading members of this empty object
  // yields their fallbacks, so callers can descend into an optional section without testing for
  // it. A found member is referenced in place and lives as long as `obj`.
  static const Json kEmpty = Json::object();
  const Json* j = member(obj, key);
  if (!j) return kEmpty;
  if (!j->is_object()) fail(*j, fmt::format("\"{}\" must be an object, is {}", key, kindOf(*j)));
  return *j;
}

const Json& Reader::array(const Json& obj, std::string_view key) const {
  // As in object, a shared empty value; a loop over an absent array runs zero times.
  static const Json kEmpty = Json::array();
  const Json* j = member(obj, key);
  if (!j) return kEmpty;
  if (!j->is_array()) fail(*j, fmt::format("\"{}\" must be an array, is {}", key, kindOf(*j)));
  return *j;
}

Json loadRequired(std::string_view name) {
  // Looked up first so that a missing file gets its own message, with the folder that was
  // searched.
  if (!resources::find(name))
    throw DataError(fmt::format("{}.json is missing from the data folder {}", name,
                                resources::root().string()));
  std::string parseError;
  std::optional<Json> doc = resources::loadJson(name, &parseError);
  if (doc) return std::move(*doc);
  // No document and no parser message means the failure came before parsing, so it is reported as
  // a read error.
  if (parseError.empty()) throw DataError(fmt::format("{}.json cannot be read", name));
  // The parser's message gives the line and column.
  throw DataError(fmt::format("{}.json is not valid JSON: {}", name, plainMessage(parseError)));
}

}  // namespace eng::json
