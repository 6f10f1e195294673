/*
 * Draws the daily quest panel from the quest manager and the stored flags, and passes its button
 * presses on. Initialize is the one place that redraws; it runs on each switch-on of the panel and
 * after each claim or exchange, so no display state is kept here. An exchange goes from
 * Click_Change, directly or through a rewarded video, to QuestChangeCallback. canChange is asked
 * at both ends, because the quest can change while the video plays.
 */
#include "ui/quest/UI_Quest.h"

#include <algorithm>

#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/interfaces/PopupMessages.h"
#include "core/quests/QuestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

// Refreshes the panel whenever its object is switched on.
class QuestPanelSwitch : public eng::Component {
 public:
  // The owner is held by handle and tested on use, so the switch does not rely on the screen
  // outliving it.
  explicit QuestPanelSwitch(UI_Quest& owner) : owner_(&owner) {}

 protected:
  void onEnable() override {
    if (UI_Quest* q = owner_.get()) q->Initialize();
  }

 private:
  eng::Handle<UI_Quest> owner_;
};

}  // namespace

std::string UI_Quest::QuestLine(const std::string& name, bool complete, int count, int need,
                                const std::string& clearText) {
  if (complete) return eng::format("{0} <color=green>({1})</color>", name, clearText);
  // The shown count stays within 0..need, so 12 of 10 reads "10/10". std::max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow.
  return eng::format("{0} <color=red>({1}/{2})</color>", name,
                     std::clamp(count, 0, std::max(need, 0)), need);
}

std::string UI_Quest::BonusLine(const std::string& title, int completeCount,
                                const std::string& clearText) {
  // The 3 in the text below is written out and must stay equal to kSlots. Two finished quests read
  // "(2/3)".
  if (completeCount >= kSlots)
    return eng::format("{0} <color=green>({1})</color>", title, clearText);
  return eng::format("{0} <color=red>({1}/3)</color>", title, completeCount);
}

void UI_Quest::onBuilt(const LayoutDef& def) {
  (void)def;
  for (int i = 0; i < kSlots; ++i) {
    if (eng::ui::Button* b = layout().button(eng::format("arrButton_Complete[{0}]", i)))
      b->onClick().addListener(*this, [this, i] { Click_Complete(i); });
    if (eng::ui::Button* b = layout().button(eng::format("arrButton_Change[{0}]", i)))
      b->onClick().addListener(*this, [this, i] { Click_Change(i); });
  }
  // The bonus uses the same path as the slots, with index 3, one past the last slot.
  if (eng::ui::Button* b = layout().button("button_AllCompleteReward"))
    b->onClick().addListener(*this, [this] { Click_Complete(kBonus); });
  if (eng::GameObject* panel = layout().object("panel_Quest"))
    panel->addComponent<QuestPanelSwitch>(*this);
}

std::string UI_Quest::text(const char* key) const {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : std::string(key);
}

void UI_Quest::play(const char* clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

// Every widget is looked up by name and skipped if absent. Without a quest manager the panel stays
// as it was.
void UI_Quest::Initialize() {
  core::QuestManager* qm = core::QuestManager::instance();
  if (!qm) return;
  core::ManagerPrefs access("UI_Quest");
  const core::Prefs p = access.prefs(world());
  const std::string clear = text("CLEAR");
  for (int i = 0; i < kSlots; ++i) {
    const bool complete = qm->isComplete(i);
    const bool taken = p.get(core::keys::GettedQuestReward(i));
    const bool exchanged = p.get(core::keys::QuestReseted(i));
    // The manager may hold fewer quests than there are slots; such a slot shows 0 of 0 instead of
    // reading past the end.
    const bool held = static_cast<std::size_t>(i) < qm->arrCurrentQuest.size();
    const int need = held ? qm->arrCurrentQuest[static_cast<std::size_t>(i)].needCount : 0;
    // Progress is stored by quest number, not by slot, so the slot's quest has to be looked up
    // first.
    const int count =
        held ? qm->arrCurrentCount[qm->arrCurrentQuest[static_cast<std::size_t>(i)].questNum] : 0;
    if (eng::ui::Label* l = layout().label(eng::format("arrText[{0}]", i)))
      l->setText(QuestLine(qm->text(i), complete, count, need, clear));
    if (eng::ui::Image* icon = layout().image(eng::format("arrImage_Reward_Icon[{0}]", i))) {
      switch (qm->rewardType(i)) {
        case core::REWARD_TYPE::GOLD_SKULL:
          icon->setSprite(eng::Sprite(sprite_GoldSkull));
          break;
        case core::REWARD_TYPE::NORMAL_SKULL:
          icon->setSprite(eng::Sprite(sprite_Skull));
          break;
        case core::REWARD_TYPE::WEAPON:
          icon->setSprite(eng::Sprite(sprite_WeaponBox));
          break;
        default:
          break;  // the icon stays as it was
      }
    }
    if (eng::ui::Label* l = layout().label(eng::format("arrText_Reward_Count[{0}]", i)))
      l->setText(std::to_string(qm->rewardCount(i)));
    // A slot's reward has three states: unfinished has neither button nor check, finished has the
    // button, taken has the check.
    if (eng::ui::Button* b = layout().button(eng::format("arrButton_Complete[{0}]", i)))
      b->setInteractable(complete && !taken);
    if (eng::GameObject* check = layout().object(eng::format("arrObj_Check[{0}]", i)))
      check->setActive(complete && taken);
    // The exchange closes once it was used or the quest is done, the same rule canChange applies
    // on a press.
    if (eng::ui::Button* b = layout().button(eng::format("arrButton_Change[{0}]", i)))
      b->setInteractable(!exchanged && !complete);
  }
  const int done = qm->completedCount();
  const bool all = done >= kSlots;
  const bool slotsTaken = p.get(core::keys::GettedQuestReward(0)) &&
                          p.get(core::keys::GettedQuestReward(1)) &&
                          p.get(core::keys::GettedQuestReward(2));
  const bool bonusTaken = p.get(core::keys::GettedQuestReward(kBonus));
  // The bonus opens only after all three quests are finished and their three rewards taken, and
  // closes once it was claimed itself.
  if (eng::ui::Button* b = layout().button("button_AllCompleteReward"))
    b->setInteractable(all && slotsTaken && !bonusTaken);
  if (eng::GameObject* check = layout().object(eng::format("arrObj_Check[{0}]", kBonus)))
    check->setActive(all && bonusTaken);
  if (eng::ui::Label* l = layout().label("text_AllQuestComplete"))
    l->setText(BonusLine(text("ALL_QUEST_COMPLETE"), done, clear));
}

void UI_Quest::Click_Complete(int num) {
  // The redraw comes after the claim, so button and check show the stored result, whether or not a
  // reward was given.
  if (core::QuestManager* qm = core::QuestManager::instance()) qm->GetReward(num);
  Initialize();
}

bool UI_Quest::canChange(int num) const {
  const core::QuestManager* qm = core::QuestManager::instance();
  // The range test also shuts out kBonus, which has a reward but no quest to exchange.
  if (!qm || num < 0 || num >= kSlots) return false;
  core::ManagerPrefs access("UI_Quest");
  return !qm->isComplete(num) && !access.prefs(world()).get(core::keys::QuestReseted(num));
}

void UI_Quest::Click_Change(int num) {
  // The button may have been pressed before the panel caught up: check again.
  if (!canChange(num)) return;
  // Stored before any of the paths below, as QuestChangeCallback takes no argument and reads the
  // slot from here.
  changeQuestNum = num;
  core::ManagerPrefs access("UI_Quest");
  const core::Prefs p = access.prefs(world());
  // With ads bought away the exchange happens at once, without touching the ad count.
  if (p.get(core::keys::NoAds)) {
    QuestChangeCallback();
    return;
  }
  namespace ads = Quorvex::Platform::Advertisement;
  if (ads::AdManager::Exists() && ads::AdManager::Instance().CanShowRewardVideo()) {
    const int watched = p.get(core::keys::AD_Count);
    // The count stops at 3: 2 becomes 3, and 3 is left alone. It rises when a video is requested,
    // not when it is watched to the end.
    if (watched <= 2) p.set(core::keys::AD_Count, watched + 1);
    // The callback may come after the panel is gone, so it holds a handle instead of this. A video
    // that ends without a reward changes nothing.
    eng::Handle<UI_Quest> self(this);
    ads::AdManager::Instance().ShowRewardVideo("", [self](bool rewarded) {
      if (UI_Quest* q = self.get(); q && rewarded) q->QuestChangeCallback();
    });
    return;
  }
  // With no video ready nothing is exchanged: the player sees a message, a load is requested, and
  // the button has to be pressed again.
  if (UIManager* manager = UIManager::instance()) manager->ShowPopupMessage(text("AD_LOADING"));
  if (ads::AdManager::Exists()) ads::AdManager::Instance().LoadRewardVideo(nullptr);
}

void UI_Quest::QuestChangeCallback() {
  // A video may end after the quest was finished or the day's exchange used.
  if (!canChange(changeQuestNum)) {
    // Even a refused exchange redraws the panel, so a button that is out of date gets switched
    // off.
    Initialize();
    return;
  }
  if (core::QuestManager* qm = core::QuestManager::instance()) qm->ChangeQuest(changeQuestNum);
  Initialize();
}

void UI_Quest::Close() {
  play("ui_popup_close");
  // A second Close replaces the pending one, so the delay starts over and only one sequence
  // switches the panel off.
  stopSequence(closing_);
  closing_ = startSequence(CloseLater());
}

eng::Sequence UI_Quest::CloseLater() {
  // The panel stays active for another 0.25 seconds after the closing sound starts.
  co_await eng::wait::seconds(kCloseDelay);
  if (eng::GameObject* panel = layout().object("panel_Quest")) {
    panel->setActive(false);
    // The scale is put back to 1 once the panel is hidden, so a changed scale does not carry over
    // to the next opening.
    panel->transform().setLocalScale({1, 1, 1});
  }
}

}  // namespace ui
