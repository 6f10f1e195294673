#pragma once
// The pool list: which template each named pool copies and how many copies it holds. Read from
// data/pools.json.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace core {

struct Pool {
  std::string name;  // the pool's name, as callers ask for it
  std::string obj;   // name of the template its instances are made from
  int count = 0;     // instances made when the pool is built
  // Its template comes with later work: until then a missing template is no fault of the data.
  bool templateLater = false;
};

struct PoolData {
  std::vector<Pool> listPool;

  // {"pools": [{"name", "template", "count", optional "templateLater"}, ...]}; malformed entries
  // are skipped with a warning and a negative count reads as 0.
  static PoolData fromJson(const eng::Json& doc);
  // nullopt (logged) when the resource is missing or not JSON.
  static std::optional<PoolData> load(std::string_view resource = "pools");
};

}  // namespace core
