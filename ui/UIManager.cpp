/*
 * Keeps the one reachable UIManager, hooks it to GameManager's events and turns currency values
 * into counter text. A value arrives either with a CurrencyChange or through a Set...Text call
 * that reads GameManager; both end in the same show...Count methods. Those write the manager's own
 * label fields and button state, and switch the chest badge object directly. syncCounterLabels
 * then carries the fields to the attached widgets, so a new count does not reach them until it
 * runs.
 */
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace ui {
namespace {

// Leaves only a debug line; no animator is touched here.
void trigger(std::string_view animator, std::string_view name) {
  eng::log::debug("UIManager: {} trigger \"{}\"", animator, name);
}

}  // namespace

void UIManager::onCreate() {
  // A later duplicate removes its whole object and leaves before taking over instance_ or setting
  // the drag threshold, so the first manager stays in charge.
  if (instance_ && instance_.get() != this) {
    world().destroy(gameObject());
    return;
  }
  instance_ = this;
  curveBackgroundCamMove = shop::LoadGlideCurve();
  if (auto* input = world().service<eng::ui::UiSystem>())
    input->setDragThresholdCentimetres(dragThresholdCM);
}

void UIManager::onStart() {
  core::GameManager* gm = core::GameManager::instance();
  // Without a GameManager no event is followed, yet the lobby start-up still runs; otherwise it
  // starts after the subscriptions are in place.
  if (!gm) {
    eng::log::debug("UIManager: no GameManager to follow");
    startSequence(LobbyStart());
    return;
  }
  gm->event_GameStart.add(*this, [this] { GameStart(); });
  gm->event_PvPGameStart.add(*this, [this] { GameStart(); });
  gm->event_AttackTurn.add(*this, [this] { SetAttack(); });
  gm->event_DeffenseTurn.add(*this, [this] { SetDeffense(); });
  startSequence(LobbyStart());
}

void UIManager::onDestroy() {
  // The check keeps a removed duplicate from clearing the handle to the first manager.
  if (instance_.get() == this) instance_.reset();
}

// --- Counters -------------------------------------------------------------------------------

void UIManager::CurrencyChanged(const core::CurrencyChange& change) {
  const bool bump = change.isAnimationTriggerOn;
  switch (change.kind) {
    case core::MONEY::SKULL:
      showSkullCount(change.value, bump);
      break;
    case core::MONEY::GOLDSKULL:
      showGoldSkullCount(change.value, bump);
      break;
    case core::MONEY::SOUL:
      // The count-up's first step runs at once; the final value set below shows until its
      // next step.
      if (change.countFrom)
        startSequence(TextCountCoroutine(text_SoulCount, *change.countFrom, change.value));
      showSoulCount(change.value, bump);
      break;
    case core::MONEY::CHEST:
      showChestCount(change.value, bump);
      break;
    case core::MONEY::RED_SOUL:
    case core::MONEY::KEY:
      eng::log::debug("UIManager: no counter for currency {}", static_cast<int>(change.kind));
      break;
  }
}

void UIManager::SetSkullText(bool isSkullAnimationTriggerOn) {
  // The total is read afresh from GameManager; without one the labels keep their text. The three
  // setters below work the same way.
  if (core::GameManager* gm = core::GameManager::instance())
    showSkullCount(gm->skullCount(), isSkullAnimationTriggerOn);
}

void UIManager::SetGoldSkullText(bool isSkullAnimationTriggerOn) {
  if (core::GameManager* gm = core::GameManager::instance())
    showGoldSkullCount(gm->goldSkullCount(), isSkullAnimationTriggerOn);
}

void UIManager::SetSoulText(bool isSkullAnimationTriggerOn) {
  if (core::GameManager* gm = core::GameManager::instance())
    showSoulCount(gm->soulCount(), isSkullAnimationTriggerOn);
}

void UIManager::SetChestText(bool isAnimationTriggerOn) {
  if (core::GameManager* gm = core::GameManager::instance())
    showChestCount(gm->chestCount(), isAnimationTriggerOn);
}

void UIManager::showSkullCount(int count, bool isSkullAnimationTriggerOn) {
  const std::string text = eng::format("{0}", count);
  text_SkullCount.setText(text);
  text_InGameSkullCount.setText(text);
  if (isSkullAnimationTriggerOn) {
    trigger("ani_Skull", "Skull");
    trigger("ani_InGameSkull", "Skull");
  }
}

void UIManager::showGoldSkullCount(int count, bool isSkullAnimationTriggerOn) {
  text_GoldSkullCount.setText(eng::format("{0}", count));
  if (isSkullAnimationTriggerOn) trigger("ani_GoldSkull", "Skull");
}

void UIManager::showSoulCount(int count, bool isSkullAnimationTriggerOn) {
  text_SoulCount.setText(eng::format("{0}", count));
  if (isSkullAnimationTriggerOn) trigger("ani_Soul", "Skull");
}

void UIManager::showChestCount(int count, bool isAnimationTriggerOn) {
  const std::string text = eng::format("{0}", count);
  text_ChestCount.setText(text);
  // With 3 chests the badge shows "3" and the button is usable at full tint; with 0 the badge
  // hides, its label keeps the old number and the button is disabled at half tint.
  if (eng::GameObject* badge = obj_Main_Chest_Badge.get()) badge->setActive(count > 0);
  if (count > 0) text_BadgeCount.setText(text);
  button_Main_Chest.interactable = count > 0;
  button_Main_Chest.tint = count > 0 ? 1.0f : 0.5f;
  text_InGameChestCount.setText(text);
  if (isAnimationTriggerOn) {
    trigger("ani_chest", "Skull");
    trigger("ani_InGameChest", "Skull");
  }
}

void UIManager::syncCounterLabels() {
  const std::pair<const char*, const core::TextLabel*> bound[] = {
      {"text_SkullCount", &text_SkullCount},
      {"text_GoldSkullCount", &text_GoldSkullCount},
      {"text_SoulCount", &text_SoulCount},
      {"text_ChestCount", &text_ChestCount},
      {"text_InGameSkullCount", &text_InGameSkullCount},
      {"text_InGameChestCount", &text_InGameChestCount},
      {"text_BadgeCount", &text_BadgeCount},
  };
  // Absent widgets, and those without a Label, are skipped. Text is written only when it differs,
  // so an unchanged counter costs no setText.
  for (const auto& b : bound)
    if (eng::GameObject* o = uiObject(b.first))
      if (auto* label = o->getComponent<eng::ui::Label>();
          label && label->text() != b.second->text())
        label->setText(b.second->text());
  // The button state is written on each call without a comparison; the tint goes to red, green and
  // blue alike, with alpha at 1.
  if (eng::GameObject* o = uiObject("button_Main_Chest")) {
    if (auto* button = o->getComponent<eng::ui::Button>())
      button->setInteractable(button_Main_Chest.interactable);
    if (auto* image = o->getComponent<eng::ui::Image>())
      image->setColor({button_Main_Chest.tint, button_Main_Chest.tint, button_Main_Chest.tint, 1});
  }
}

// Holds `text` by reference across frames, so the label must outlive the sequence.
eng::Sequence UIManager::TextCountCoroutine(core::TextLabel& text, int startCount, int endCount) {
  // One update, one skipped frame: t advances only on updates, so the quarter second of
  // frame time takes about half a second.
  float t = 0;
  // Both ends become float before the subtraction, which keeps far-apart ints from overflowing.
  const float span = static_cast<float>(endCount) - static_cast<float>(startCount);
  while (t < 0.25f) {
    // From 100 to 200, t = 0 shows 100 and t = 0.125 shows 150, since 4 * t is the fraction done.
    // A lower endCount makes span negative and the same formula counts down.
    const float value = static_cast<float>(startCount) + span * eng::clamp01(4 * t);
    text.setText(eng::format("{0}", eng::roundToInt(value)));
    t += time().deltaTime;
    if (startCount < endCount) trigger("ani_Soul", "Skull");
    co_await eng::wait::nextFrame();
    co_await eng::wait::nextFrame();
  }
  // The loop ends without drawing the full fraction, and float rounding can miss large ints, so
  // the exact end value is written here.
  text.setText(eng::format("{0}", endCount));
}

// --- Lobby, popups, results -------------------------------------------------------------------

void UIManager::ShowTalentUpdateNotice() {
  if (eng::GameObject* notice = obj_Popup_Update_Notice_Talent.get()) notice->setActive(true);
}
void UIManager::RequestRating() {
  isPleaseRate = true;
}

}  // namespace ui
