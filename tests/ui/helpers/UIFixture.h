#pragma once
// The game-flow scene of the core tests with the user interface's part of "Main" as its
// display: UIManager with its lobby objects and the hero's display.

#include <cstdlib>
#include <functional>
#include <utility>

#include "core/JsonManager.h"
#include "core/helpers/GameFixture.h"
#include "core/inventory/InventoryManager.h"
#include "core/restore/RestoreManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/MainSceneUI.h"
#include "ui/UIManager.h"

namespace testutil {

class UIFixture : public GameFixture {
 protected:
  UIFixture() {
    addDisplay = [](eng::World& w) {
      ui::RegisterUiTemplates(w);
      ui::BuildMainSceneUI(w);
    };
    // A returning player, past both tutorials: the lobby starts none (the tutorial tests
    // clear these marks).
    prefs().setBool("Tutorial1", true);
    prefs().setBool("Tutorial2", true);
  }

  // The managers a lobby screen reads, made before the screens as scene "Main" makes them:
  // the JSON tables always, the inventory and the grants when asked.
  struct Managers {
    bool inventory = false;
    bool restore = false;
  };
  using SceneHook = std::function<void(eng::World&)>;
  // Every text in English and "Main"'s display built after `managers`; `beforeScreens` and
  // `afterScreens` add a test's own objects on either side of the screens.
  void englishLobby(Managers managers, SceneHook beforeScreens = {}, SceneHook afterScreens = {}) {
    engine.world().device().language = "en";
    addDisplay = [managers, before = std::move(beforeScreens),
                  after = std::move(afterScreens)](eng::World& w) {
      w.createObject("JsonManager").addComponent<core::JsonManager>();
      if (managers.inventory)
        w.createObject("InventoryManager").addComponent<core::InventoryManager>();
      if (managers.restore) w.createObject("RestoreManager").addComponent<core::RestoreManager>();
      if (before) before(w);
      ui::RegisterUiTemplates(w);
      ui::BuildMainSceneUI(w);
      if (after) after(w);
    };
  }

  ui::UIManager& ui() {
    ui::UIManager* u = ui::UIManager::instance();
    if (!u) {
      ADD_FAILURE() << "no UIManager in the scene";
      std::abort();
    }
    return *u;
  }

  // A widget of the screens by name, and its parts; a missing one fails the test at once.
  eng::GameObject& object(std::string_view name) {
    eng::GameObject* o = ui().uiObject(name);
    if (!o) {
      ADD_FAILURE() << "no widget " << name;
      std::abort();
    }
    return *o;
  }
  template <typename T>
  T& part(std::string_view name) {
    T* t = object(name).getComponent<T>();
    if (!t) {
      ADD_FAILURE() << name << " lacks the part asked for";
      std::abort();
    }
    return *t;
  }
  eng::ui::Image& image(std::string_view name) { return part<eng::ui::Image>(name); }
  eng::ui::Label& label(std::string_view name) { return part<eng::ui::Label>(name); }
  eng::ui::Button& button(std::string_view name) { return part<eng::ui::Button>(name); }
  bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
};

}  // namespace testutil
