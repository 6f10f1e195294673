/*
 * Takes a reward button round a loop of ready, video, reward and rest. Initialize reads the stored
 * date for the button's reward and either frees the button or starts the count-down. Click reaches
 * Callback directly or by way of a video, and Callback pays out, stores the date and starts the
 * next rest. These steps share lastDateTime, which must be set before the count-down starts, and
 * cooltime_, which holds the one count-down that may run.
 */
#include "ui/lobby/UI_AdsButton.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TalentValues.h"
#include "core/interfaces/TrackingPrompt.h"
#include "core/interfaces/WeaponBoxes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

constexpr float kAutoMinutes = 10;
constexpr float kTick = 1;  // seconds of game time between count-down updates

// Quest counting is optional: without a counter the reward is still paid.
void addQuest(const eng::World& world, core::QUEST_LIST deed, int amount) {
  if (core::QuestCounters* q = core::findInterface<core::QuestCounters>(world))
    q->AddCount(deed, amount);
}

}  // namespace

std::string UI_AdsButton::CooltimeText(eng::TimeSpan span) {
  // The count-down passes now minus the end time, which is negative until the rest is over, so the
  // sign is dropped from each part.
  const int h = std::abs(span.hours()), m = std::abs(span.minutes()), s = std::abs(span.seconds());
  if (h != 0) return eng::format("{0:D1}:{1:D2}:{2:D2}", h, m, s);
  return eng::format("{0:D2}:{1:D2}", m, s);
}

void UI_AdsButton::onStart() {
  if (core::GameManager* gm = core::GameManager::instance())
    gm->event_GameStart.add(*this, [this] { GameStart(); });
}

// Reading the stored date again on each enable lets time spent disabled count towards the rest,
// and picks up a count-down that GameStart stopped.
void UI_AdsButton::onEnable() {
  Initialize();
}

// Stops the ticking but leaves the dates alone, so the rest itself goes on.
void UI_AdsButton::GameStart() {
  stopSequence(cooltime_);
}

// Built on first use and tried again on each call until an AdManager exists; null until then
// unless SetAds supplied one. The button keeps ownership of the result.
ResultAds* UI_AdsButton::ads() {
  if (!ads_ && Quorvex::Platform::Advertisement::AdManager::Exists()) ads_ = MakeFacadeResultAds();
  return ads_.get();
}

std::string UI_AdsButton::language(const char* key) const {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : std::string(key);
}

void UI_AdsButton::setLabel(const std::string& s) {
  if (eng::ui::Label* l = text.get()) l->setText(s);
}

void UI_AdsButton::setUsable(bool usable) {
  if (eng::ui::Button* b = button.get()) b->setInteractable(usable);
}

void UI_AdsButton::Initialize() {
  core::ManagerPrefs access("UI_AdsButton");
  const core::Prefs prefs = access.prefs(world());
  eng::DateTime last;
  switch (reward) {
    case AD_REWARD::GOLD_SKULL: {
      const int stored = prefs.get(core::keys::AD_Reward_GoldSkull_Count);
      // The count indexes goldReward: a damaged value starts the series again.
      goldSkullGetCount = stored >= 0 && stored < static_cast<int>(goldReward.size()) ? stored : 0;
      last = prefs.get(core::keys::AD_Reward_GoldSkull);
      break;
    }
    case AD_REWARD::WEAPON_BOX:
      last = prefs.get(core::keys::AD_Reward_Box);
      break;
    case AD_REWARD::AUTO_ATTACK:
      // The first pet attacks on its own for ever: no video for it.
      if (prefs.get(core::keys::Pet(0))) {
        gameObject().setActive(false);
        return;
      }
      last = prefs.get(core::keys::AD_Reward_AutoAttack);
      break;
  }
  lastDateTime = last;
  // The ready branch below does not pass through startCooltime, so an old count-down has to be
  // stopped here.
  stopSequence(cooltime_);
  // Deciding uses the full cool-down; the count-down then runs the talent-reduced one.
  if (world().now() < lastDateTime + eng::TimeSpan::fromMinutes(cooltime)) {
    // With 180 minutes and a talent cut of 0.2, an enable at minute 150 still comes here; the
    // coroutine reckons with 144 minutes and frees the button on its first pass.
    startCooltime();
  } else {
    setUsable(true);
    setLabel("");
  }
}

void UI_AdsButton::Click() {
  core::ManagerPrefs access("UI_AdsButton");
  const core::Prefs prefs = access.prefs(world());
  if (prefs.get(core::keys::NoAds)) {
    Callback();
    return;
  }
  // A true answer from the tracking prompt uses up this click, and the video has to wait for
  // another one.
  if (core::GameManager* gm = core::GameManager::instance())
    if (core::TrackingPrompt* prompt = gm->IDFA_2.get(); prompt && prompt->OnActivePopup(1)) return;
  ResultAds* a = ads();
  if (a && a->CanShowRewardVideo()) {
    const int count = prefs.get(core::keys::AD_Count);
    // The count stops at 3: a stored 2 still becomes 3, and 3 is left alone.
    if (count <= 2) prefs.set(core::keys::AD_Count, count + 1);
    // The video ends after this call has returned, so the callback holds a handle: if the button
    // is gone by then, nothing is paid. A video without a reward leaves the button ready.
    eng::Handle<UI_AdsButton> self(this);
    a->ShowRewardVideo([self](bool rewarded) {
      if (UI_AdsButton* b = self.get(); b && rewarded) b->Callback();
    });
    return;
  }
  if (UIManager* manager = UIManager::instance()) manager->ShowPopupMessage(language("AD_LOADING"));
  if (a) a->LoadRewardVideo();
}

void UI_AdsButton::Callback() {
  core::ManagerPrefs access("UI_AdsButton");
  const core::Prefs prefs = access.prefs(world());
  core::GameManager* gm = core::GameManager::instance();
  UIManager* manager = UIManager::instance();
  const eng::DateTime now = world().now();
  switch (reward) {
    case AD_REWARD::GOLD_SKULL: {
      // Checked again before it is used as an index, because the field is public and may have
      // changed since Initialize.
      const int c =
          goldSkullGetCount >= 0 && goldSkullGetCount < static_cast<int>(goldReward.size())
              ? goldSkullGetCount
              : 0;
      const int gain = goldReward[static_cast<std::size_t>(c)];
      addQuest(world(), core::QUEST_LIST::GET_GOLDSKULL, gain);
      if (gm) gm->AddGoldSkull(gain);
      goldSkullGetCount = c + 1;
      prefs.set(core::keys::AD_Reward_GoldSkull_Count, goldSkullGetCount);
      addQuest(world(), core::QUEST_LIST::PLAY_GOLDSKULL_AD, 1);
      // With rewards 5, 10 and 20, the first pass pays 5 and announces x10 with picture 0, the
      // second pays 10 and announces x20 with picture 1, and the third pays 20 and goes on to the
      // rest.
      if (goldSkullGetCount < static_cast<int>(goldReward.size())) {
        // Announces the next reward of the series; no cool-down yet.
        for (std::size_t i = 0; i < arrObj_GoldSkullImage.size(); ++i)
          if (eng::GameObject* o = arrObj_GoldSkullImage[i].get())
            o->setActive(static_cast<int>(i) == goldSkullGetCount - 1);
        if (eng::ui::Label* l = text_message.get())
          l->setText(eng::format("x{0}", goldReward[static_cast<std::size_t>(goldSkullGetCount)]));
        if (eng::GameObject* popup = obj_popup.get()) popup->setActive(true);
        if (manager) manager->ShowGoldSkullEffect(core::MONEY::GOLDSKULL, gain);
        return;
      }
      goldSkullGetCount = 0;
      // The date is stored only when the series is complete; until then the stored count lets an
      // unfinished series carry on after a restart.
      prefs.set(core::keys::AD_Reward_GoldSkull_Count, 0);
      prefs.set(core::keys::AD_Reward_GoldSkull, now);
      if (manager) manager->ShowGoldSkullEffect(core::MONEY::GOLDSKULL, gain);
      break;
    }
    case AD_REWARD::WEAPON_BOX:
      if (core::WeaponBoxes* boxes = core::findInterface<core::WeaponBoxes>(world()))
        boxes->AddWeaponBox(0, false);
      // SetMainMenu reads the stored chests again for its badge, so it comes after the box is
      // added.
      if (manager) manager->SetMainMenu(true);
      prefs.set(core::keys::AD_Reward_Box, now);
      if (manager) manager->ShowPopupMessage(language("AD_BOX_MESSAGE"));
      addQuest(world(), core::QUEST_LIST::PLYA_WEAPON_AD, 1);
      break;
    case AD_REWARD::AUTO_ATTACK: {
      // Ten minutes from now, not from a running end time as the lobby's auto button does.
      const eng::DateTime end = now + eng::TimeSpan::fromMinutes(kAutoMinutes);
      // The running game and the stored key are given the same end time.
      if (gm) {
        gm->isAuto = true;
        gm->autoTime = end;
      }
      prefs.set(core::keys::Auto, end);
      prefs.set(core::keys::AD_Reward_AutoAttack, now);
      if (manager) manager->ShowPopupMessage(language("AD_AUTO_MESSAGE"));
      break;
    }
  }
  lastDateTime = now;
  startCooltime();
}

void UI_AdsButton::startCooltime() {
  stopSequence(cooltime_);
  cooltime_ = startSequence(CooltimeCoroutine());
}

eng::Sequence UI_AdsButton::CooltimeCoroutine() {
  setUsable(false);
  float cut = 0;
  if (const core::TalentValues* talents = core::findInterface<core::TalentValues>(world()))
    cut = talents->GetValue(core::TALENT::AD_COOLTIME_DOWN);
  // The talent is read once per count-down, so a change to it takes effect when the next one
  // starts.
  const eng::TimeSpan effective = eng::TimeSpan::fromMinutes(cooltime * (1 - cut));
  for (;;) {
    // Negative while the button rests; zero or more means the rest is over.
    const eng::TimeSpan span = world().now() - (lastDateTime + effective);
    if (span >= eng::TimeSpan::zero()) {
      setUsable(true);
      setLabel("");
      co_return;
    }
    setLabel(CooltimeText(span));
    co_await eng::wait::seconds(kTick);
  }
}

}  // namespace ui
