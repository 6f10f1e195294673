#pragma once
// How a manager reaches the preference store. Without a store on the world it logs one error
// and gets a store that keeps nothing: reads give the defaults, writes are dropped and
// transactions fail, so nothing the manager does looks stored. Never null.

#include <memory>
#include <string_view>

#include "core/Prefs.h"
#include "engine/prefs/NullPrefStore.h"

namespace eng {
class World;
}

namespace core {

class ManagerPrefs {
 public:
  // `owner` names the manager in the log line; a literal.
  explicit ManagerPrefs(std::string_view owner) : owner_(owner) {}

  eng::PrefStore& store(const eng::World& world);
  Prefs prefs(const eng::World& world) { return Prefs(store(world)); }
  // Whether the world has a store; the first miss is logged.
  bool available(const eng::World& world);

 private:
  std::string_view owner_;
  std::unique_ptr<eng::NullPrefStore> none_;
};

}  // namespace core
