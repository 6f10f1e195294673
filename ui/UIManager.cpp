#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace ui {
namespace {

// The screens behind these operations come with the user interface.
void notShownYet(std::string_view what) {
  eng::log::debug("UIManager.{}: no screen yet", what);
}

void trigger(std::string_view animator, std::string_view name) {
  eng::log::debug("UIManager: {} trigger \"{}\"", animator, name);
}

}  // namespace

void UIManager::onCreate() {
  if (instance_ && instance_.get() != this) {
    world().destroy(gameObject());
    return;
  }
  instance_ = this;
}

void UIManager::onStart() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) {
    eng::log::debug("UIManager: no GameManager to follow");
    return;
  }
  gm->event_GameStart.add(*this, [this] { GameStart(); });
  gm->event_PvPGameStart.add(*this, [this] { GameStart(); });
  gm->event_AttackTurn.add(*this, [this] { SetAttack(); });
  gm->event_DeffenseTurn.add(*this, [this] { SetDeffense(); });
}

void UIManager::onDestroy() {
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

eng::Sequence UIManager::TextCountCoroutine(core::TextLabel& text, int startCount, int endCount) {
  // One update, one skipped frame: t advances only on updates, so the quarter second of
  // frame time takes about half a second.
  float t = 0;
  const float span = static_cast<float>(endCount) - static_cast<float>(startCount);
  while (t < 0.25f) {
    const float value = static_cast<float>(startCount) + span * eng::clamp01(4 * t);
    text.setText(eng::format("{0}", eng::roundToInt(value)));
    t += time().deltaTime;
    if (startCount < endCount) trigger("ani_Soul", "Skull");
    co_await eng::wait::nextFrame();
    co_await eng::wait::nextFrame();
  }
  text.setText(eng::format("{0}", endCount));
}

// --- Run display ----------------------------------------------------------------------------

void UIManager::GameStart() {
  notShownYet("GameStart");
}
void UIManager::SetInGameUI(bool isShow) {
  (void)isShow;
  notShownYet("SetInGameUI");
}
void UIManager::SetFloorCount() {
  notShownYet("SetFloorCount");
}
void UIManager::SetHP(int currentHP, int maxHP) {
  (void)currentHP;
  (void)maxHP;
  notShownYet("SetHP");
}
void UIManager::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit) {
  eng::log::debug("UIManager.SetSkillButtonsEnable({}, {}, {}, {}): no screen yet", enable, time,
                  resetCooltime, isWallHit);
}
void UIManager::SetOnlyDeffenseButton() {
  notShownYet("SetOnlyDeffenseButton");
}
void UIManager::SetCooltimeDashButton(float time) {
  (void)time;
  notShownYet("SetCooltimeDashButton");
}
void UIManager::SetCooltimeDeffenseButton(float time) {
  (void)time;
  notShownYet("SetCooltimeDeffenseButton");
}
void UIManager::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  (void)skill;
  (void)bubbleCount;
  (void)gage;
  (void)maxGage;
  notShownYet("AddSkillGage");
}
void UIManager::DisableSkillButton(core::SKILL skill) {
  (void)skill;
  notShownYet("DisableSkillButton");
}
void UIManager::ChargeSkillButton(core::SKILL skill) {
  (void)skill;
  notShownYet("ChargeSkillButton");
}
void UIManager::SetEnemyCount(bool isShow) {
  (void)isShow;
  notShownYet("SetEnemyCount");
}
void UIManager::SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime) {
  (void)currentHP;
  (void)maxHP;
  (void)currentTime;
  (void)maxTime;
  notShownYet("SetBossHP");
}
void UIManager::BossCountDownEffect(float leftTime) {
  (void)leftTime;
  notShownYet("BossCountDownEffect");
}
void UIManager::SetDemonizationGauge(int current, int total) {
  (void)current;
  (void)total;
  notShownYet("SetDemonizationGauge");
}
void UIManager::Click_Demonization() {
  notShownYet("Click_Demonization");
}
void UIManager::Click_Pause() {
  notShownYet("Click_Pause");
}
void UIManager::Click_Resume() {
  notShownYet("Click_Resume");
}
void UIManager::Click_ExitTower() {
  notShownYet("Click_ExitTower");
}
void UIManager::Click_Auto() {
  notShownYet("Click_Auto");
}
void UIManager::ShowGoldSkullEffect(core::MONEY type, int count) {
  eng::log::debug("UIManager.ShowGoldSkullEffect({}, {}): no screen yet", static_cast<int>(type),
                  count);
}
void UIManager::ShowTopGradation(bool isShow) {
  eng::log::debug("UIManager.ShowTopGradation({}): no screen yet", isShow);
}
void UIManager::SetAttack() {
  notShownYet("SetAttack");
}
void UIManager::SetDeffense() {
  notShownYet("SetDeffense");
}
eng::Vec3 UIManager::skullScreenPos() const {
  notShownYet("skullScreenPos");
  return {};
}
eng::Vec3 UIManager::chestScreenPos() const {
  notShownYet("chestScreenPos");
  return {};
}

// --- Lobby, popups, results -------------------------------------------------------------------

void UIManager::SetMainMenu(bool isShow) {
  (void)isShow;
  notShownYet("SetMainMenu");
}
void UIManager::ShowPopup(std::string_view text, std::function<void()> yes) {
  (void)yes;
  eng::log::debug("UIManager.ShowPopup(\"{}\"): no screen yet", text);
}
void UIManager::ShowPopupMessage(std::string_view text) {
  eng::log::debug("UIManager.ShowPopupMessage(\"{}\"): no screen yet", text);
}
void UIManager::HidePopup() {
  notShownYet("HidePopup");
}
void UIManager::SetUICharacterWeaponAura() {
  notShownYet("SetUICharacterWeaponAura");
}
void UIManager::ShowResult(bool isComplete, int key) {
  eng::log::debug("UIManager.ShowResult({}, {}): no screen yet", isComplete, key);
}
void UIManager::StartPvP() {
  notShownYet("StartPvP");
}
void UIManager::ShowPvPResult(bool isComplete) {
  eng::log::debug("UIManager.ShowPvPResult({}): no screen yet", isComplete);
}
void UIManager::SetBossPackageButtons(bool isShow) {
  (void)isShow;
  notShownYet("SetBossPackageButtons");
}
void UIManager::ShowBossPackagePopup(int bossPackageNum) {
  (void)bossPackageNum;
  notShownYet("ShowBossPackagePopup");
}
void UIManager::ShowTalentUpdateNotice() {
  if (eng::GameObject* notice = obj_Popup_Update_Notice_Talent.get()) notice->setActive(true);
}
void UIManager::RequestRating() {
  isPleaseRate = true;
}

}  // namespace ui
