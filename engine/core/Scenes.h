#pragma once
// Scenes are built by code and registered by build index and name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

struct SceneDef {
  int index = -1;
  std::string name;
  std::function<void(World&)> build;  // creates the scene's objects
};

class SceneRegistry {
 public:
  void add(SceneDef def);
  const SceneDef* byIndex(int index) const;
  const SceneDef* byName(std::string_view name) const;

 private:
  std::vector<SceneDef> scenes_;
};

}  // namespace eng
