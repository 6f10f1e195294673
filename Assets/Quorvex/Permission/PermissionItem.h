#pragma once
// One clause row of the consent popup: a toggle with the clause text and a link to the
// clause's page. Locked ticked by agree-all (endedState); an optional clause's change shows a
// toast.

#include <functional>
#include <string>

#include "Permission/PermissionData.h"
#include "engine/core/Component.h"

namespace eng::ui {
class Image;
class Label;
class Toggle;
}  // namespace eng::ui

namespace Quorvex {

class PermissionItem : public eng::Cloneable<PermissionItem> {
 public:
  eng::ui::Label* text = nullptr;
  eng::ui::Toggle* toggle = nullptr;
  eng::ui::Image* check = nullptr;  // the tick picture
  int pageIndex = 0;
  std::function<void()> toggleCallback;
  PermissionData permissionData;
  bool endedState = false;

  void InitItem(const PermissionData& data, std::function<void()> changeCallback,
                const std::string& font);
  // The toggle changed.
  void OnToggle();
  // Opens the clause's page (https only).
  void OnMoveDetail();
  // Locks the row ticked.
  void OnCheck();
  // Whether this row lets the player start: a compulsory row must be ticked.
  bool ConfirmItem() const;
  bool CheckState() const;
  const PermissionData& GetPermissionData() const { return permissionData; }
};

}  // namespace Quorvex
