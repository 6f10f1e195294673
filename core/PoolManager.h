#pragma once
// Named pools of objects made once when scene "Main" loads and then lent out and taken back
// during battle instead of being created and destroyed. An instance is free exactly while it is
// not active in the hierarchy. A pool never grows: when every instance is out, lending logs
// "<name> pool is empty." and gives nullptr, and the caller must skip its object or effect.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ManagerInstance.h"
#include "core/PoolData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace core {

class PoolManager : public eng::Component {
 public:
  static PoolManager* instance() { return instance_.get(); }

  // Instances of one pool by name ("Monster[0]", "Monster[1]", ...), in the order they were made.
  using Instances = std::vector<std::pair<std::string, eng::Handle<eng::GameObject>>>;

  explicit PoolManager(std::optional<PoolData> poolData = std::nullopt)
      : data(std::move(poolData)) {}

  // Lends the first free instance: re-parented under `parent` (when given, keeping its world
  // place) and switched on. nullptr, with an error logged, for an unknown or exhausted pool.
  [[nodiscard]] eng::Transform* ActivateObject(std::string_view poolName, eng::Transform* parent);
  // The same, then moved to `position` in the world.
  [[nodiscard]] eng::Transform* ActivateObject(std::string_view poolName, eng::Vec3 position,
                                               eng::Transform* parent);
  // Takes an instance back: switched off and put back under the manager. Unknown pool or
  // instance names change nothing.
  void DeactivateObject(std::string_view poolName, std::string_view objectName);
  void DeactivateAllObjects(std::string_view poolName);
  // Builds every pool of `data` (nothing without data); a pool listed twice keeps the later one.
  void MakePool();

  std::optional<PoolData> data;
  std::map<std::string, Instances, std::less<>> dic;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  Instances* findPool(std::string_view poolName);
  void takeBack(eng::GameObject& object);

  static inline ManagerInstance<PoolManager> instance_;
};

}  // namespace core
