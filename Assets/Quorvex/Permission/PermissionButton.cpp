/*
 * Connects the click of a button on the same object to the manager's forced consent flow, ignoring
 * the state that flow reports.
 */
#include "Permission/PermissionButton.h"

#include "Permission/PermissionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Quorvex {

void PermissionButton::onCreate() {
  if (auto* button = gameObject().getComponent<eng::ui::Button>())
    button->onClick().addListener(*this, [this] { OnPermission(); });
}

void PermissionButton::OnPermission() {
  PermissionManager::Instance(world()).OnForcePermission([](PermissionState) {});
}

}  // namespace Quorvex
