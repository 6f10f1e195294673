/*
 * Shows the clause rows and collects their answers. InitPopup builds the rows and resets the popup
 * for a new round; each row change runs UpdateToggle, and either AgreeStart or AllAgree leads to
 * EndedAndReturnState, which hands the answers to the callback. Two flags guard the end: isEnded
 * blocks further presses, and reported_ blocks a second report.
 */
#include "Permission/PermissionPopup.h"

#include "Permission/PermissionItem.h"
#include "Permission/PermissionManager.h"
#include "Permission/PermissionRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex {
namespace {

void setText(eng::ui::Label* label, const std::string& text, const std::string& font) {
  if (!label) return;
  label->setText(text);
  // An empty font name keeps the font the label already has.
  if (!font.empty()) label->setFont(font);
}

}  // namespace

void PermissionPopup::InitPopup(const std::string& title, const std::string& allAgree,
                                const std::string& start,
                                const std::vector<PermissionData>& clauses,
                                PermissionResultsCallback endCallback, const std::string& font) {
  // Rows from an earlier call go first, or they would stay under content beside the new ones.
  for (PermissionItem* item : liveItems())
    world().destroy(item->gameObject());
  liveItems_.clear();
  setText(textTitle, title, font);
  setText(textAllAgree, allAgree, font);
  setText(textStart, start, font);
  gameObject().setActive(true);
  endedCallback_ = std::move(endCallback);
  isEnded = false;
  reported_ = false;
  if (content) {
    // Three clauses make the content 3 * 96 = 288 units high.
    content->setSizeDelta({0, kRowHeight * static_cast<float>(clauses.size())});
    for (std::size_t i = 0; i < clauses.size(); ++i) {
      PermissionItem& item = BuildPermissionRow(world(), content->gameObject(), clauses[i], i);
      item.InitItem(
          clauses[i], [this] { UpdateToggle(); }, font);
      liveItems_.emplace_back(&item);
    }
  }
  if (scroll) scroll->setEnabled(clauses.size() > 3);
  // Sets the start button for the untouched rows, before any toggle has changed.
  UpdateToggle();
}

std::vector<PermissionItem*> PermissionPopup::liveItems() const {
  std::vector<PermissionItem*> out;
  // Handles of rows destroyed elsewhere give null and are skipped, so callers get only existing
  // rows.
  for (const eng::Handle<PermissionItem>& h : liveItems_)
    if (PermissionItem* item = h.get()) out.push_back(item);
  return out;
}

void PermissionPopup::UpdateToggle() {
  // With no rows this stays true and the start button is enabled.
  bool ready = true;
  for (const PermissionItem* item : liveItems())
    ready = ready && item->ConfirmItem();
  if (startButton) startButton->setInteractable(ready);
}

void PermissionPopup::AgreeStart() {
  if (isEnded) return;
  isEnded = true;
  EndedAndReturnState();
}

void PermissionPopup::AllAgree() {
  if (isEnded) return;
  std::vector<std::string> optional;
  for (PermissionItem* item : liveItems()) {
    item->OnCheck();
    // Only optional clauses are named in the toast, as with single toggles.
    if (!item->GetPermissionData().compulsory) optional.push_back(item->GetPermissionData().text);
  }
  UpdateToggle();
  PermissionManager::Instance(world()).OnToastAgree(optional);
  // The report comes after kAllAgreeDelay; isEnded, set below, keeps the start button from ending
  // the popup meanwhile.
  invoke("EndedAndReturnState", kAllAgreeDelay, [this] { EndedAndReturnState(); });
  isEnded = true;
}

void PermissionPopup::EndedAndReturnState() {
  if (reported_) return;
  // Set before the callback runs, so a call back into this method does nothing.
  reported_ = true;
  PermissionResults answers;
  for (const PermissionItem* item : liveItems())
    answers.push_back({item->pageIndex, item->CheckState()});
  if (endedCallback_) endedCallback_(answers);
}

}  // namespace Quorvex
