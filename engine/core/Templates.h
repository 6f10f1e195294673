/*
 * Keeps builder functions in an ordered map keyed by name, with a transparent comparator so that
 * lookups take a string_view without making a string.
 */
#pragma once
// Named templates: code that builds an object tree. Instantiated through World::instantiate.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class World;
class GameObject;

using TemplateBuilder = std::function<GameObject&(World&, GameObject* parent)>;

class TemplateRegistry {
 public:
  void add(std::string name, TemplateBuilder build) {
    // Adding a name again replaces its builder.
    builders_[std::move(name)] = std::move(build);
  }
  bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  // The pointer leads into the map and stays valid while other names are added.
  const TemplateBuilder* find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

}  // namespace eng
