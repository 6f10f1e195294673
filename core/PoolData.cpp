/*
 * Reads the pool list from JSON one entry at a time, so a malformed entry costs only itself. A
 * document that cannot be loaded gives no PoolData, while one without a "pools" array gives an
 * empty list.
 */
#include "core/PoolData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {

PoolData PoolData::fromJson(const eng::Json& doc) {
  PoolData data;
  // A document that is not an object takes end() here, so the next test covers it together with a
  // missing key.
  const auto pools = doc.is_object() ? doc.find("pools") : doc.end();
  if (pools == doc.end() || !pools->is_array()) {
    eng::log::warning("pool list: no \"pools\" array");
    return data;
  }
  for (const eng::Json& entry : *pools) {
    // Each contains() stands before the lookup of its key, so only present keys are read. A count
    // of 2.5 is not an integer and drops the entry.
    const bool wellFormed =
        entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
        entry.contains("template") && entry["template"].is_string() && entry.contains("count") &&
        entry["count"].is_number_integer() &&
        (!entry.contains("templateLater") || entry["templateLater"].is_boolean());
    if (!wellFormed) {
      eng::log::warning(
          "pool list: entry {} needs a name, a template, a whole count and a true or false "
          "templateLater if any",
          entry.dump());
      continue;
    }
    Pool pool{entry["name"].get<std::string>(), entry["template"].get<std::string>(),
              entry["count"].get<int>(), entry.value("templateLater", false)};
    if (pool.count < 0) {
      eng::log::warning("pool \"{}\": negative count {} reads as 0", pool.name, pool.count);
      pool.count = 0;
    }
    data.listPool.push_back(std::move(pool));
  }
  return data;
}

std::optional<PoolData> PoolData::load(std::string_view resource) {
  std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc) return std::nullopt;
  return fromJson(*doc);
}

}  // namespace core
