/*
 * Runs one consent row: it takes its clause from the popup, reports toggle changes back through a
 * callback and asks the manager for toasts. InitItem must come first, since the other methods read
 * the clause stored there.
 */
#include "Permission/PermissionItem.h"

#include <vector>

#include "Permission/PermissionManager.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/http/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Quorvex {

void PermissionItem::InitItem(const PermissionData& data, std::function<void()> changeCallback,
                              const std::string& font) {
  toggleCallback = std::move(changeCallback);
  permissionData = data;
  pageIndex = data.pageIndex;
  if (text) {
    text->setText(data.text);
    if (!font.empty()) text->setFont(font);
  }
  gameObject().setActive(true);
}

void PermissionItem::OnToggle() {
  if (!isActiveAndEnabled() || endedState) return;
  // Runs before the compulsory test because the popup must recheck its start button for those rows
  // too; they only skip the toast.
  if (toggleCallback) toggleCallback();
  if (permissionData.compulsory) return;
  PermissionManager& manager = PermissionManager::Instance(world());
  if (CheckState())
    manager.OnToastAgree({permissionData.text});
  else
    manager.OnToastDisagree(permissionData.text);
}

void PermissionItem::OnMoveDetail() {
  if (!isHttpsUrl(permissionData.pageUrl)) {
    Logger::warning("consent page refused: only https addresses are opened");
    return;
  }
  eng::http::openUrl(world(), permissionData.pageUrl);
}

void PermissionItem::OnCheck() {
  // Set before the toggle changes, so that OnToggle ignores a change caused by setIsOn.
  endedState = true;
  if (toggle) {
    toggle->setIsOn(true);
    toggle->setInteractable(false);
  }
  if (check) check->gameObject().setActive(true);
}

bool PermissionItem::ConfirmItem() const {
  // Optional and inactive rows never hold back the start button.
  if (isActiveAndEnabled() && permissionData.compulsory) return CheckState();
  return true;
}

bool PermissionItem::CheckState() const {
  return toggle && toggle->isOn();
}

}  // namespace Quorvex
