#pragma once
// The game-flow scene of the core tests with the user interface's part of "Main" as its
// display: UIManager with its lobby objects and the hero's display.

#include <cstdlib>

#include "core/helpers/GameFixture.h"
#include "ui/MainSceneUI.h"
#include "ui/UIManager.h"

namespace testutil {

class UIFixture : public GameFixture {
 protected:
  UIFixture() {
    addDisplay = [](eng::World& w) { ui::BuildMainSceneUI(w); };
  }

  ui::UIManager& ui() {
    ui::UIManager* u = ui::UIManager::instance();
    if (!u) {
      ADD_FAILURE() << "no UIManager in the scene";
      std::abort();
    }
    return *u;
  }
};

}  // namespace testutil
