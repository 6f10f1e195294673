#pragma once
// Runs a screen's steps when one of its panels is shown or hidden, whoever switches it.

#include <functional>

#include "engine/core/Component.h"

namespace ui {

class PanelHook : public eng::Component {
 public:
  std::function<void()> shown, hidden;

 protected:
  void onEnable() override {
    if (shown) shown();
  }
  void onDisable() override {
    if (hidden) hidden();
  }
};

}  // namespace ui
