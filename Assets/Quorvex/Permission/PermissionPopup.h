#pragma once
// The consent popup ("Base/Popup"): a title, one generated row per clause in a scroll view
// (it scrolls with more than three), agree-all and start. It reports its answers, one per row
// in order, at most once.

#include <string>
#include <vector>

#include "Permission/PermissionData.h"
#include "Permission/PermissionResultData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Button;
class Label;
class RectTransform;
class ScrollRect;
}  // namespace eng::ui

namespace Quorvex {

class PermissionItem;

class PermissionPopup : public eng::Cloneable<PermissionPopup> {
 public:
  static constexpr float kAllAgreeDelay = 0.1f;  // seconds (scaled) before the answers go
  static constexpr float kRowHeight = 96;        // canvas units

  eng::ui::Button* startButton = nullptr;
  eng::ui::Button* allAgreeButton = nullptr;
  eng::ui::Label* textTitle = nullptr;
  eng::ui::Label* textAllAgree = nullptr;
  eng::ui::Label* textStart = nullptr;
  eng::ui::ScrollRect* scroll = nullptr;
  eng::ui::RectTransform* content = nullptr;  // the scroll view's content: the rows go here
  bool isEnded = false;

  void InitPopup(const std::string& title, const std::string& allAgree, const std::string& start,
                 const std::vector<PermissionData>& clauses, PermissionResultsCallback endCallback,
                 const std::string& font = {});
  // The start button works exactly when every compulsory clause is ticked.
  void UpdateToggle();
  void AgreeStart();
  void AllAgree();
  void EndedAndReturnState();

  // The rows in use, in order.
  std::vector<PermissionItem*> liveItems() const;

 private:
  std::vector<eng::Handle<PermissionItem>> liveItems_;
  PermissionResultsCallback endedCallback_;
  bool reported_ = false;
};

}  // namespace Quorvex
