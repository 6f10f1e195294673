#pragma once
// Fixed-length lists read from game data files: the array `field` of the document, holding
// exactly one entry per member of an enumeration, each read by its own reader. A list with any
// fault is refused whole, with a log line naming the file and the field; the readers log their
// own entry's faults.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {

// `read(entry, index)` gives std::optional<T>.
template <typename T, typename Read>
std::optional<std::vector<T>> readDataList(const eng::Json& doc, std::string_view file,
                                           std::string_view field, std::size_t count, Read&& read) {
  const auto list = doc.is_object() ? doc.find(field) : doc.end();
  if (list == doc.end() || !list->is_array()) {
    eng::log::error("{}: field \"{}\" must be an array", file, field);
    return std::nullopt;
  }
  if (list->size() != count) {
    eng::log::error("{}: field \"{}\" must hold {} entries, one per member, not {}", file, field,
                    count, list->size());
    return std::nullopt;
  }
  std::vector<T> out;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<T> entry = read((*list)[i], i);
    if (!entry) return std::nullopt;
    out.push_back(std::move(*entry));
  }
  return out;
}

// Reads the data file `resource` and hands it to `fromJson(doc, file)`; a missing or broken file
// logs `whenMissing` and gives nothing.
template <typename FromJson>
auto loadDataList(std::string_view resource, std::string_view whenMissing, FromJson&& fromJson)
    -> decltype(fromJson(std::declval<const eng::Json&>(), std::string_view{})) {
  const std::string file = std::string(resource) + ".json";
  const std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc) {
    eng::log::error("{}: {}", file, whenMissing);
    return std::nullopt;
  }
  return fromJson(*doc, file);
}

}  // namespace core
