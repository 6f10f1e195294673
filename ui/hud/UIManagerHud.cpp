// UIManager's heads-up display during a climb: run start, labels, hearts, button locks and
// cool-downs, skill buttons, enemy icons, boss bar, demon gauge, pause, auto attack, loot
// fly-in and the gradations.
#include <algorithm>
#include <cmath>

#include "battle/Floor.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/Talent.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/TalentValues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"
#include "ui/Screen.h"
#include "ui/UIManager.h"
#include "ui/hud/EliteIcons.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/UI_SkillButton.h"
#include "ui/option/UI_Option.h"

namespace ui {
namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kDeffenseBlue{0, 0.74f, 1, 1};
// Upper limit for one gain: a count of 40 shows "+40" but sends only 15 icons.
constexpr int kMaxFlyingIcons = 15;

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

// Full alpha with equal colour parts, so a tint of 0.5 darkens a picture without making it
// transparent.
eng::Color grey(float tint) {
  return {tint, tint, tint, 1};
}

hero::PlayerController* heroOf(const eng::World& world) {
  return world.findComponent<hero::PlayerController>();
}

}  // namespace

// The last of the 13 entries is white, after the violets.
std::array<eng::Color, 13> UIManager::DefaultWeaponAuraColors() {
  // From a pale blue through green, gold and red to the violet of the highest enchants.
  return {{
      {0.55f, 0.85f, 1.0f, 1},
      {0.35f, 0.7f, 1.0f, 1},
      {0.3f, 1.0f, 0.6f, 1},
      {0.55f, 1.0f, 0.25f, 1},
      {1.0f, 0.95f, 0.3f, 1},
      {1.0f, 0.75f, 0.2f, 1},
      {1.0f, 0.55f, 0.15f, 1},
      {1.0f, 0.3f, 0.2f, 1},
      {1.0f, 0.2f, 0.45f, 1},
      {1.0f, 0.3f, 0.8f, 1},
      {0.8f, 0.35f, 1.0f, 1},
      {0.6f, 0.3f, 1.0f, 1},
      {1.0f, 1.0f, 1.0f, 1},
  }};
}

void UIManager::AttachScreen(Screen& screen) {
  screens_.push_back(&screen);
}

// Also registers the HUD for the name lookups of uiObject, so it needs no AttachScreen call of its
// own.
void UIManager::AttachHud(HudScreen& hud) {
  AttachScreen(hud);
  hud_ = &hud;
}

HudScreen* UIManager::hud() const {
  // The cast relies on hud_ having been set from a HudScreen, as AttachHud does. An empty handle
  // gives null, which callers have to test.
  return static_cast<HudScreen*>(hud_.get());
}

// Searches the screens in the order they were attached and returns the first match, so a name used
// on two screens reaches only the earlier one. Handles that yield no screen are skipped. A null
// result is ordinary, and the callers here treat it as a widget to leave out.
eng::GameObject* UIManager::uiObject(std::string_view name) const {
  for (const eng::Handle<eng::Component>& s : screens_)
    if (const auto* screen = static_cast<const Screen*>(s.get()))
      if (eng::GameObject* o = screen->layout().object(name)) return o;
  return nullptr;
}

UI_SkillButton* UIManager::skillButton(core::SKILL skill) const {
  // The enum's number is the index in the layout, so the order of arrSkillButton has to follow
  // core::SKILL.
  eng::GameObject* o = uiObject(eng::format("arrSkillButton[{0}]", static_cast<int>(skill)));
  return o ? o->getComponent<UI_SkillButton>() : nullptr;
}

void UIManager::setLabel(std::string_view name, const std::string& text) {
  if (eng::GameObject* o = uiObject(name))
    if (auto* label = o->getComponent<eng::ui::Label>()) label->setText(text);
}

void UIManager::setTint(std::string_view image, float tint) {
  if (eng::GameObject* o = uiObject(image))
    if (auto* i = o->getComponent<eng::ui::Image>()) i->setColor(grey(tint));
}

// Gives 1 when there is no game manager, current floor or battle::Floor component, so cool-downs
// then run at the normal scaled speed.
float UIManager::floorTimeFactor() const {
  core::GameManager* gm = core::GameManager::instance();
  core::FloorInterface* floor = gm ? gm->currentFloor.get() : nullptr;
  auto* battleFloor = floor ? floor->gameObject().getComponent<battle::Floor>() : nullptr;
  return battleFloor ? battleFloor->timeFactor : 1;
}

// --- Every frame ----------------------------------------------------------------------------

void UIManager::onUpdate() {
  // On a floor with timeFactor 0.5, a scaled frame of 0.02 s moves the cool-downs by 0.01 s, while
  // a lock loses the full unscaled frame.
  locks_.Update(time().unscaledDeltaTime, time().deltaTime * floorTimeFactor());
  updateAutoLabel();
  UpdateShopDrag();
  if (const eng::Input* input = world().service<eng::Input>(); input && input->backPressed())
    OnBackKey();
}

void UIManager::onLateUpdate() {
  // Button_Deffense calls GuardUp on the model directly and Update ends timers there, so this is
  // where those changes reach the widgets.
  applyLocks();
  syncCounterLabels();
}

// Copies the model's views to the widgets and reads nothing back. A colour or interactable state
// set elsewhere on these three buttons therefore lasts only until the next call, which comes every
// late update.
void UIManager::applyLocks() {
  struct Widget {
    ActionButton which;
    const char* button;
    const char* overlay;
  };
  static constexpr Widget kWidgets[] = {
      {ActionButton::Dash, "button_Dash", "image_CooltimeDashButton"},
      {ActionButton::Deffense, "button_Deffense", "image_CooltimeDeffenseButton"},
      {ActionButton::Attack, "button_Attack", nullptr},
  };
  for (const Widget& w : kWidgets) {
    const ActionButtonView& v = locks_.view(w.which);
    eng::GameObject* o = uiObject(w.button);
    if (!o) continue;
    if (auto* b = o->getComponent<eng::ui::Button>()) b->setInteractable(v.interactable);
    if (auto* image = o->getComponent<eng::ui::Image>()) image->setColor(grey(v.tint));
    if (!w.overlay) continue;
    if (eng::GameObject* overlay = uiObject(w.overlay)) {
      // Switched only on a change, so the overlay is not activated again every frame.
      if (overlay->activeSelf() != v.overlayShown) overlay->setActive(v.overlayShown);
      // The dial shows what is left of the wait.
      if (auto* image = overlay->getComponent<eng::ui::Image>()) image->setFillAmount(1 - v.fill);
    }
  }
}

// --- Run start and labels -------------------------------------------------------------------

void UIManager::GameStart() {
  core::GameManager* gm = core::GameManager::instance();
  const bool pvp = gm && gm->isPvPMode;
  const core::TalentValues* talents = core::findInterface<core::TalentValues>(world());
  const bool devil = talents && talents->GetLevel(core::TALENT::DEVIL) > 0;
  if (eng::GameObject* frame = uiObject("image_DemonizationFrame")) frame->setActive(devil && !pvp);
  SetMainMenu(false);
  show("panel_Background", false);
  if (eng::GameObject* boss = uiObject("obj_BossHP")) boss->setActive(false);
  // Arms the countdown blink again, in case the last run ended with 5 s or less on the clock.
  countDownFlashed_ = false;
  // Keeps the action buttons locked for the first 2 s of real time, after which the model's
  // endLock makes them usable. Cool-downs that still run are not reset.
  SetSkillButtonsEnable(false, 2, false, false);
  for (const char* panel : {"obj_ActionButtons", "obj_SkillButtons"})
    if (eng::GameObject* o = uiObject(panel)) o->setActive(true);
  core::ManagerPrefs access("UIManager");
  // While this is true, updateAutoLabel returns early, so the auto attack switched on below cannot
  // be ended by the timer running out.
  isAutoPetActive = access.prefs(world()).get(core::keys::Pet(0));
  if (gm) {
    gm->isAuto = (gm->autoTime - world().now()).totalSeconds() > 0 || isAutoPetActive;
    if (gm->isAuto)
      if (eng::GameObject* attack = uiObject("button_Attack"))
        if (auto* image = attack->getComponent<eng::ui::Image>())
          image->setSprite(eng::Sprite("button_attack_auto"));
  }
  if (!gm || !gm->isAuto) setLabel("text_Auto", "");
  SetInGameUI(true);
  for (core::SKILL s : {core::SKILL::DASH, core::SKILL::DEFFENSE, core::SKILL::ATTACK})
    DisableSkillButton(s);
}

// Shows or hides the display for the current mode. In a match the climb-only widgets get the
// opposite of isShow and the method returns before the climb labels. Outside a match the PvP
// display is hidden, and the title, floor and counters are refreshed even when isShow is false.
void UIManager::SetInGameUI(bool isShow) {
  core::GameManager* gm = core::GameManager::instance();
  eng::GameObject* climb = uiObject("obj_InGameUI");
  eng::GameObject* skullCounter = uiObject("obj_SkullCounter");
  if (gm && gm->isPvPMode) {
    show("obj_InGamePvP", isShow);
    // The match is fought with the climb's buttons, which sit on the climb panel: the panel
    // stays, only what belongs to a climb goes (a hidden panel would leave the hero without
    // its buttons for the whole match).
    if (climb) climb->setActive(isShow);
    for (const char* climbOnly :
         {"text_InGameTitle", "text_InGameFloorCount", "image_InGameChestIcon",
          "text_InGameChestCount", "image_InGameSkullIcon", "text_InGameSkullCount"})
      show(climbOnly, !isShow);
    for (const char* row : {"arrObj_Heart", "arrObj_InGameNamed", "arrObj_InGameMinion"})
      for (int i = 0;; ++i) {
        // The row's length is not known here: the index counts up until no widget has that number.
        // A gap in the numbering would end the row early.
        eng::GameObject* o = uiObject(eng::format("{0}[{1}]", row, i));
        if (!o) break;
        o->setActive(!isShow);
      }
    if (skullCounter) skullCounter->setActive(!isShow);
    return;
  }
  show("obj_InGamePvP", false);
  if (climb) climb->setActive(isShow);
  // Outside the climb display this counter takes over, so the two are never shown together.
  if (skullCounter) skullCounter->setActive(!isShow);
  if (!gm) return;
  if (core::JsonManager* json = core::JsonManager::instance())
    setLabel(
        "text_InGameTitle",
        json->GetLanguageText(core::lang::DataKey{eng::format("TOWER_NAME_{0}", gm->towerCount)}));
  SetFloorCount();
  text_InGameChestCount.setText(eng::format("{0}", gm->chestCount()));
  text_InGameSkullCount.setText(eng::format("{0}", gm->skullCount()));
}

void UIManager::SetFloorCount() {
  core::GameManager* gm = core::GameManager::instance();
  // floorCount starts from 0, so 18 is shown as floor 19. Without a game manager the label shows
  // floor 1.
  const int floor = (gm ? gm->floorCount : 0) + 1;
  setLabel("text_InGameFloorCount", world().device().language == "ko"
                                        ? eng::format("제 {0} / 111 층", floor)
                                        : eng::format("{0}F / 111F", floor));
}

void UIManager::SetHP(int currentHP, int maxHP) {
  (void)maxHP;  // the hearts show the current health only
  // A match shows the hero's hearts on its own display.
  if (const core::GameManager* gm = core::GameManager::instance(); gm && gm->isPvPMode) return;
  // Walks the hearts until a number is missing. A health of 3 leaves hearts 0 to 2 on and turns
  // the rest off; 0 turns all of them off, and health beyond the last heart has nothing more to
  // show.
  for (int i = 0;; ++i) {
    eng::GameObject* heart = uiObject(eng::format("arrObj_Heart[{0}]", i));
    if (!heart) break;
    heart->setActive(i < currentHP);
  }
}

void UIManager::SetAttack() {
  setLabel("text_Turn", "Attack");
  if (eng::GameObject* o = uiObject("text_Turn")) {
    o->setActive(true);
    if (auto* l = o->getComponent<eng::ui::Label>()) l->setColor(kRed);
  }
}

void UIManager::SetDeffense() {
  setLabel("text_Turn", "Deffense");
  if (eng::GameObject* o = uiObject("text_Turn")) {
    o->setActive(true);
    if (auto* l = o->getComponent<eng::ui::Label>()) l->setColor(kDeffenseBlue);
  }
}

void UIManager::ShowGo(bool isShow) {
  if (eng::GameObject* o = uiObject("obj_GO")) o->setActive(isShow);
}

void UIManager::ShowCutScene(bool isShow, std::string_view title, std::string_view name) {
  setLabel("text_BossCutSceneTitle", std::string(title));
  setLabel("text_BossCutSceneName", std::string(name));
  if (eng::GameObject* o = uiObject("obj_BossCutScene")) o->setActive(isShow);
}

// --- Button locks ---------------------------------------------------------------------------

void UIManager::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit) {
  // The model has to change first, because the loop passes on its new skillButtonsOn() and
  // applyLocks copies its new views. Calling applyLocks here shows the result without waiting for
  // the late update.
  locks_.SetSkillButtonsEnable(enable, time, resetCooltime, isWallHit);
  for (core::SKILL s : {core::SKILL::DASH, core::SKILL::DEFFENSE, core::SKILL::ATTACK})
    if (UI_SkillButton* b = skillButton(s)) b->SetEnable(locks_.skillButtonsOn());
  applyLocks();
}

void UIManager::SetOnlyDeffenseButton() {
  locks_.SetOnlyDeffenseButton();
  // These go off along with attack, matching the false that the model now reports for
  // skillButtonsOn().
  for (core::SKILL s : {core::SKILL::DASH, core::SKILL::DEFFENSE, core::SKILL::ATTACK})
    if (UI_SkillButton* b = skillButton(s)) b->SetEnable(false);
  applyLocks();
}

void UIManager::SetCooltimeDashButton(float time) {
  (void)time;  // the length is dashCooltime
  locks_.SetCooltimeDashButton();
  applyLocks();
}

void UIManager::SetCooltimeDeffenseButton(float time) {
  (void)time;  // the length is deffenseCooltime
  locks_.SetCooltimeDeffenseButton();
  applyLocks();
}

// --- Skill buttons --------------------------------------------------------------------------

void UIManager::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  // The button receives a fraction: a gage of 30 with a maxGage of 120 gives 0.25. A maxGage of 0
  // gives 0 instead of a division by zero.
  if (UI_SkillButton* b = skillButton(skill))
    b->SetBubbleAndGage(bubbleCount, maxGage != 0 ? gage / maxGage : 0);
}

void UIManager::DisableSkillButton(core::SKILL skill) {
  if (UI_SkillButton* b = skillButton(skill)) b->SetEnable(false);
}

// A cast that kept its gauge flashes its button.
void UIManager::ChargeSkillButton(core::SKILL skill) {
  if (UI_SkillButton* b = skillButton(skill)) b->Charge();
}

// --- Enemy icons ----------------------------------------------------------------------------

void UIManager::SetEnemyCount(bool isShow) {
  // A match's line never runs out: it shows the kill gauges instead of the enemy rows.
  if (const core::GameManager* gm = core::GameManager::instance(); gm && gm->isPvPMode) return;
  startSequence(EnemyIcons(isShow));
}

// Goes through the named row and then the minion row, pausing 0.02 s after each icon so that they
// appear one by one. The monster and elite counts are taken once at the start, so kills during the
// walk do not change them.
eng::Sequence UIManager::EnemyIcons(bool isShow) {
  core::GameManager* gm = core::GameManager::instance();
  core::FloorInterface* f = gm ? gm->currentFloor.get() : nullptr;
  const battle::Floor* floor = f ? f->gameObject().getComponent<battle::Floor>() : nullptr;
  const int monsters = floor && floor->arrMonster ? static_cast<int>(floor->arrMonster->size()) : 0;
  const int t = gm ? gm->towerCount : 0;
  const int fl = gm ? gm->floorCount : 0;
  FloorKind kind;
  // Without a battle floor all flags stay false and the floor counts as an ordinary one: one elite
  // icon, or none on floors 0 to 9 of tower 0.
  if (floor) kind = {floor->isSaveFloor, floor->isMiddleFloor, floor->isChestFloor};
  const int elites = EliteIconTotal(kind, t, fl);
  HudScreen* h = hud();
  const std::size_t namedIcons = h ? h->EnemyIconCount(true) : 0;
  const std::size_t minionIcons = h ? h->EnemyIconCount(false) : 0;
  // Covers the whole row rather than just the elites, so icons left on from the previous floor go
  // off. With 3 elites, icons 0 to 2 are turned on and the others off.
  for (std::size_t i = 0; i < namedIcons; ++i) {
    if (isShow)
      if (eng::GameObject* o = uiObject(eng::format("arrObj_InGameNamed[{0}]", i)))
        o->setActive(static_cast<int>(i) < elites);
    co_await eng::wait::seconds(0.02f);
  }
  for (std::size_t i = 0; i < minionIcons; ++i) {
    if (isShow)
      if (eng::GameObject* o = uiObject(eng::format("arrObj_InGameMinion[{0}]", i)))
        o->setActive(static_cast<int>(i) < monsters);
    co_await eng::wait::seconds(0.02f);
  }
}

// --- Boss bar -------------------------------------------------------------------------------

void UIManager::SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime) {
  // Each update brings up the bar that GameStart hid, so no separate call is needed to show it.
  if (eng::GameObject* bar = uiObject("obj_BossHP")) bar->setActive(true);
  if (eng::GameObject* o = uiObject("image_BossHP"))
    if (auto* i = o->getComponent<eng::ui::Image>())
      i->setFillAmount(maxHP != 0 ? currentHP / maxHP : 0);
  // Cut to whole numbers for the text only. With 0.6 health left the text reads 0, while the bar
  // still shows its small remainder.
  const int max = static_cast<int>(maxHP);
  const int current = static_cast<int>(currentHP);
  // "#,###" shows nothing for 0, so a health below 1 is written out as "0".
  std::string text = currentHP > 0 && current > 0 ? eng::format("{0:#,###}/{1:#,###}", current, max)
                                                  : eng::format("0/{0:#,###}", max);
  setLabel("text_BossHP", text);
  if (eng::GameObject* o = uiObject("image_BossTime"))
    if (auto* i = o->getComponent<eng::ui::Image>())
      i->setFillAmount(maxTime != 0 ? currentTime / maxTime : 0);
}

void UIManager::BossCountDownEffect(float leftTime) {
  // A time that has run below zero is shown as 0.00.
  const float left = std::max(leftTime, 0.0f);
  // Whole seconds from 5 upwards, two decimals below: 7.4 shows as 7 and 4.25 as 4.25. At exactly
  // 5 the text is still whole, but the colour is already red and the blink starts.
  setLabel("text_BossCountDown",
           left >= 5 ? eng::format("{0:F0}", left) : eng::format("{0:F2}", left));
  if (eng::GameObject* o = uiObject("text_BossCountDown"))
    if (auto* l = o->getComponent<eng::ui::Label>())
      l->setColor(left > 5 ? eng::Color::white() : kRed);
  // The blink runs once a fight, when the time left first reaches 5 s.
  if (left > 5) {
    // Time above 5 s arms the blink again for the next countdown.
    countDownFlashed_ = false;
  } else if (!countDownFlashed_) {
    // Marks the blink as started. Without this, every further call below 5 s would restart it from
    // its first, slowest period.
    countDownFlashed_ = true;
    // A blink left over from an earlier countdown would otherwise toggle the same label alongside
    // the new one.
    stopSequence(iEnumeratorBossCountDownFlashEffect);
    iEnumeratorBossCountDownFlashEffect = startSequence(BossCountDownFlashEffectCoroutine());
  }
}

void UIManager::StopBossCountDownFlash() {
  // countDownFlashed_ stays set, so later calls with 5 s or less left do not start the blink
  // again.
  if (!isRunning(iEnumeratorBossCountDownFlashEffect)) return;
  stopSequence(iEnumeratorBossCountDownFlashEffect);
  iEnumeratorBossCountDownFlashEffect.reset();
  // The blink may have left the number hidden.
  if (eng::GameObject* o = uiObject("text_BossCountDown"))
    if (auto* l = o->getComponent<eng::ui::Label>()) l->setEnabled(true);
}

// Switches the number off and on for 5 s of scaled time, with the toggles coming closer and closer
// together. It works on the label's enabled state, leaving the text and colour to
// BossCountDownEffect.
eng::Sequence UIManager::BossCountDownFlashEffectCoroutine() {
  float period = 0.5f, t = 0, sinceToggle = 0;
  bool shown = true;
  // Looks the label up at each toggle instead of keeping a pointer across the waits, during which
  // the widget may go away.
  auto label = [this](bool on) {
    if (eng::GameObject* o = uiObject("text_BossCountDown"))
      if (auto* l = o->getComponent<eng::ui::Label>()) l->setEnabled(on);
  };
  while (t < 5) {
    co_await eng::wait::nextFrame();
    const float dt = time().deltaTime;
    t += dt;
    sinceToggle += dt;
    if (sinceToggle >= period) {
      sinceToggle = 0;
      shown = !shown;
      label(shown);
      // Moves the period towards 0.02 s by a share of dt * 10 at each toggle. With a frame of 0.02
      // s the share is 0.2, so 0.5 becomes 0.404 and then 0.327. The clamp keeps a long frame from
      // carrying the period past 0.02.
      period += (0.02f - period) * eng::clamp01(dt * 10);
    }
  }
  // The last toggle may have hidden the number.
  label(true);
  iEnumeratorBossCountDownFlashEffect = {};
}

// --- Demon gauge ----------------------------------------------------------------------------

void UIManager::SetDemonizationGauge(int current, int total) {
  if (eng::GameObject* o = uiObject("image_DemonizationGuage"))
    if (auto* i = o->getComponent<eng::ui::Image>())
      i->setFillAmount(total != 0 ? static_cast<float>(current) / static_cast<float>(total) : 0);
  eng::GameObject* o = uiObject("button_Demonization");
  auto* button = o ? o->getComponent<eng::ui::Button>() : nullptr;
  // The button's own state serves as the latch: the frame is lit and the button enabled by the
  // first call that finds the gauge full, and later calls skip this until Click_Demonization
  // disables the button again.
  if (current >= total && button && !button->interactable()) {
    // The filled frame: its colour lights up.
    if (eng::GameObject* frame = uiObject("image_DemonizationFrame"))
      if (auto* i = frame->getComponent<eng::ui::Image>()) i->setColor({1, 0.29f, 0.43f, 1});
    button->setInteractable(true);
  }
}

void UIManager::Click_Demonization() {
  eng::GameObject* o = uiObject("button_Demonization");
  // Disabled before the effect starts, so another tap does nothing until SetDemonizationGauge
  // enables the button again.
  if (auto* button = o ? o->getComponent<eng::ui::Button>() : nullptr)
    button->setInteractable(false);
  if (hero::PlayerController* hero = heroOf(world())) hero->Demonization();
  startSequence(DemonGaugeDrain());
}

// Empties the gauge picture over 10 s of scaled time, after a wait of 1 s. It changes only the
// pictures and leaves the hero's state alone.
eng::Sequence UIManager::DemonGaugeDrain() {
  co_await eng::wait::seconds(1);
  float t = 0;
  while (t < 10) {
    core::GameManager* gm = core::GameManager::instance();
    hero::PlayerController* hero = heroOf(world());
    // While the hero is paused or a floor is being climbed, neither t nor the picture moves, so
    // the drain takes longer by that time. A t of 4 shows a fill of 0.6.
    if (!(hero && hero->isPause) && !(gm && gm->isFloorClimbing)) {
      if (eng::GameObject* o = uiObject("image_DemonizationGuage"))
        if (auto* i = o->getComponent<eng::ui::Image>()) i->setFillAmount(1 - eng::clamp01(t / 10));
      t += time().deltaTime;
    }
    co_await eng::wait::nextFrame();
  }
  // Takes back the lit colour that SetDemonizationGauge gave the frame.
  if (eng::GameObject* frame = uiObject("image_DemonizationFrame"))
    if (auto* i = frame->getComponent<eng::ui::Image>()) i->setColor({0.42f, 0.42f, 0.46f, 1});
  // The loop's last pass drew a t still below 10, which would leave a thin rest of the gauge.
  if (eng::GameObject* o = uiObject("image_DemonizationGuage"))
    if (auto* i = o->getComponent<eng::ui::Image>()) i->setFillAmount(0);
}

// --- Pause, resume, leave -------------------------------------------------------------------

void UIManager::Click_Pause() {
  // One panel serves as the options screen and as the pause screen.
  if (UI_Option* option = world().findComponent<UI_Option>(true)) option->Show(true);
  // A request of its own: resuming ends the pause, never a slow motion that runs beside it.
  pause_ = world().timeScales().request(0);
}

void UIManager::Click_Resume() {
  if (eng::GameObject* panel = uiObject("panel_OptionMenu")) panel->setActive(false);
  pause_.release();
}

void UIManager::Click_ExitTower() {
  // While held, this request asks for a time scale of 0, so it is given up before the scene
  // changes.
  pause_.release();
  core::GameManager* gm = core::GameManager::instance();
  if (gm && gm->isPvPMode) SetPvPScore(storedPvPScore(), false);
  eng::log::debug("UIManager: quests saved: no quest screen yet");
  world().loadScene("Main");
}

// --- Auto attack ----------------------------------------------------------------------------

void UIManager::updateAutoLabel() {
  core::GameManager* gm = core::GameManager::instance();
  // With isAutoPetActive set the timer has no say: the label and isAuto stay as they are.
  if (!gm || isAutoPetActive) return;
  const eng::TimeSpan left = gm->autoTime - world().now();
  if (left.totalSeconds() > 0) {
    const long long s = static_cast<long long>(left.totalSeconds());
    // 3725 s left gives 1:02:05; 125 s has no hours and gives 02:05.
    const long long hours = s / 3600, minutes = s / 60 % 60, seconds = s % 60;
    setLabel("text_Auto", hours <= 0 ? eng::format("{0:D2}:{1:D2}", minutes, seconds)
                                     : eng::format("{0}:{1:D2}:{2:D2}", hours, minutes, seconds));
    // Set on each update with time left, so a timer extended during the climb takes effect without
    // a new start.
    gm->isAuto = true;
  } else if (gm->isAuto) {
    // Runs once, on the first update after the time is up, because isAuto is cleared below. The
    // button gets its ordinary picture back.
    if (eng::GameObject* attack = uiObject("button_Attack"))
      if (auto* image = attack->getComponent<eng::ui::Image>())
        image->setSprite(eng::Sprite("button_attack"));
    setLabel("text_Auto", "");
    gm->isAuto = false;
  }
}

void UIManager::Click_Auto() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) return;
  gm->isAuto = true;
  core::ManagerPrefs access("UIManager");
  const core::Prefs prefs = access.prefs(world());
  const eng::DateTime stored = prefs.get(core::keys::Auto);
  const eng::DateTime now = world().now();
  // Adds 10 minutes to what is left, or counts from now if the stored end has passed: 3 minutes
  // left become 13. The test reads the stored time but the sum uses autoTime, so the two have to
  // agree, and the lines below write the same end to both.
  const eng::DateTime end = (stored < now ? now : gm->autoTime) + eng::TimeSpan::fromMinutes(10);
  gm->autoTime = end;
  prefs.set(core::keys::Auto, end);
  if (eng::GameObject* attack = uiObject("button_Attack"))
    if (auto* image = attack->getComponent<eng::ui::Image>())
      image->setSprite(eng::Sprite("button_attack_auto"));
}

// --- Loot fly-in ----------------------------------------------------------------------------

void UIManager::ShowGoldSkullEffect(core::MONEY type, int count) {
  // Only the label-clearing step is replaced: icons already flying land and go back.
  stopSequence(iEnumeratorShowGoldSkullEffectCoroutine);
  // Both stay null for gains without flying icons, which skips the label and the flight below.
  const char* gain = nullptr;
  const char* target = nullptr;
  switch (type) {
    case core::MONEY::SKULL:
      gain = "text_SkullGet", target = "image_SkullIcon";
      break;
    case core::MONEY::GOLDSKULL:
      gain = "text_GoldSkullGet", target = "image_GoldSkullIcon";
      break;
    case core::MONEY::SOUL:
      gain = "text_SoulGet", target = "image_SoulIcon";
      break;
    case core::MONEY::RED_SOUL:
    case core::MONEY::KEY: {
      eng::GameObject* notice = uiObject("obj_GetRedSoul");
      if (notice) {
        // Switching off first makes a notice that is still visible go through its activation
        // again.
        notice->setActive(false);
        notice->setActive(true);
      }
      const bool red = type == core::MONEY::RED_SOUL;
      // Keys have a text of their own for 1 and 3, red souls only for 1; every other count takes
      // the "_11" text. Without a language table the key itself is shown.
      std::string key = red ? (count == 1 ? "RED_SOUL_1" : "RED_SOUL_11")
                            : (count == 1   ? "KEY_1"
                               : count == 3 ? "KEY_3"
                                            : "KEY_11");
      if (core::JsonManager* json = core::JsonManager::instance())
        key = json->GetLanguageText(core::lang::DataKey{key});
      setLabel("text_GetRedSoul", key);
      // There are only two pictures for each type, so 3 keys show the text of KEY_3 with the
      // picture image_GetKey11.
      const bool pictures[4] = {red && count == 1, red && count != 1, !red && count == 1,
                                !red && count != 1};
      const char* names[4] = {"image_GetRedSoul1", "image_GetRedSoul11", "image_GetKey1",
                              "image_GetKey11"};
      for (int i = 0; i < 4; ++i)
        if (eng::GameObject* o = uiObject(names[i])) o->setActive(pictures[i]);
      break;
    }
    case core::MONEY::CHEST:
      // A chest gain shows nothing here, but the clearing step is still started anew below.
      break;
  }
  if (gain) {
    setLabel(gain, eng::format("+{0}", count));
    const int n = std::min(count, kMaxFlyingIcons);
    HudScreen* h = hud();
    auto* canvas = h ? h->gameObject().getComponent<eng::ui::Canvas>() : nullptr;
    const eng::Vec2 size = canvas ? canvas->size() : eng::Vec2{720, 1280};
    for (int i = 0; i < n; ++i) {
      // Start points lie in the middle 60 % of each axis: on a canvas 720 wide, x falls between
      // 144 and 576.
      const eng::Vec2 from{size.x * world().random().range(0.2f, 0.8f),
                           size.y * world().random().range(0.2f, 0.8f)};
      startSequence(FlyIcon(type, from, target));
    }
  }
  // Takes the place of the step stopped at the top, so all gain labels stay until 2 s after the
  // latest gain.
  iEnumeratorShowGoldSkullEffectCoroutine = startSequence(ClearGainLabels());
}

// Flies one pooled icon to a counter: it stands at its start point for 0.5 s, then glides for up
// to another 0.5 s. The parameters are taken by value because the sequence goes on after the
// caller has returned.
eng::Sequence UIManager::FlyIcon(core::MONEY type, eng::Vec2 from, std::string target) {
  play("ui_looting_start");
  core::PoolManager* pools = core::PoolManager::instance();
  eng::GameObject* layer = uiObject("obj_FlyIn");
  eng::Transform* t =
      pools && layer ? pools->ActivateObject("GoldSkull", &layer->transform()) : nullptr;
  // Without a pool, a layer or an icon the flight is dropped; the gain label is not affected.
  if (!t) co_return;
  eng::GameObject& object = t->gameObject();
  // The object may be destroyed during a wait, so later steps ask this handle before they use it.
  const eng::Handle<eng::GameObject> icon = &object;
  const std::string name = object.name();
  // However the flight ends (also stopped), the icon goes back to its pool.
  struct Return {
    eng::Handle<eng::GameObject> icon;
    std::string name;
    // The icon may already have been destroyed when the sequence ends, and the pool manager may be
    // gone, so both are tested.
    ~Return() {
      if (core::PoolManager* p = core::PoolManager::instance(); p && icon.alive())
        p->DeactivateObject("GoldSkull", name);
    }
  } giveBack{icon, name};
  if (auto* image = object.getComponent<eng::ui::Image>())
    image->setSprite(eng::Sprite(type == core::MONEY::GOLDSKULL ? "skull_gold"
                                 : type == core::MONEY::SOUL    ? "soul"
                                                                : "skull"));
  auto& rect = eng::ui::rectOf(object);
  // With both anchors at one corner, the anchored position is counted from there, as the start
  // point is. Comparing it with the goal's place on the canvas holds as long as obj_FlyIn covers
  // the canvas.
  rect.setAnchors({0, 0}, {0, 0});
  rect.setAnchoredPosition(from);
  co_await eng::wait::seconds(0.5f);
  for (float t2 = 0; t2 < 0.5f; t2 += time().deltaTime) {
    eng::GameObject* goal = uiObject(target);
    // Tested before rect is touched, since rect refers into the icon. Leaving the loop here still
    // plays the landing sound.
    if (!goal || !icon.alive()) break;
    const eng::Vec2 to = eng::ui::rectOf(*goal).canvasRect().center();
    const eng::Vec2 at = rect.anchoredPosition();
    // Covers a share of the remaining distance, so the icon is quick at first and slows down near
    // the goal. A frame of 0.02 s takes 14 % of the way left; the clamp stops a long frame from
    // overshooting.
    rect.setAnchoredPosition(at + (to - at) * eng::clamp01(time().deltaTime * 7));
    co_await eng::wait::nextFrame();
  }
  play("ui_looting_laning");
}

eng::Sequence UIManager::ClearGainLabels() {
  co_await eng::wait::seconds(2);
  // Clears all three labels, because a newer gain may have stopped the step that was to clear an
  // earlier one of another kind.
  for (const char* gain : {"text_SkullGet", "text_GoldSkullGet", "text_SoulGet"})
    setLabel(gain, "");
  if (eng::GameObject* notice = uiObject("obj_GetRedSoul")) notice->setActive(false);
  iEnumeratorShowGoldSkullEffectCoroutine = {};
}

// --- Gradation ------------------------------------------------------------------------------

void UIManager::ShowTopGradation(bool isShow) {
  eng::GameObject* top = uiObject("image_GradationTop");
  auto* image = top ? top->getComponent<eng::ui::Image>() : nullptr;
  // Nothing to do when the picture is already at the wanted end. The exact comparison works
  // because Gradation finishes by writing exactly 1 or 0.
  if (!image || image->color().a == (isShow ? 1.0f : 0.0f)) return;
  stopSequence(gradation_);
  gradation_ = startSequence(Gradation(isShow));
}

// Fades the top and bottom pictures together over 1 s of scaled time. It starts from the opposite
// end, whatever alpha they had before.
eng::Sequence UIManager::Gradation(bool isShow) {
  auto apply = [this](float alpha) {
    for (const char* name : {"image_GradationTop", "image_GradationBottom"})
      if (eng::GameObject* o = uiObject(name))
        if (auto* i = o->getComponent<eng::ui::Image>())
          i->setColor(eng::Color::white().withAlpha(alpha));
  };
  for (float t = 0; t < 1; t += time().deltaTime) {
    apply(isShow ? eng::clamp01(t) : 1 - eng::clamp01(t));
    co_await eng::wait::nextFrame();
  }
  // The loop ends without drawing t = 1, so this writes the exact end value that ShowTopGradation
  // compares with.
  apply(isShow ? 1.0f : 0.0f);
}

// --- Loot targets ---------------------------------------------------------------------------

eng::Vec3 UIManager::skullScreenPos() const {
  HudScreen* h = hud();
  // Without a HUD this gives a default Vec3, as chestScreenPos does, and a caller cannot tell it
  // from a real position there.
  return h ? h->ScreenPosition("image_InGameSkullIcon") : eng::Vec3{};
}

eng::Vec3 UIManager::chestScreenPos() const {
  HudScreen* h = hud();
  return h ? h->ScreenPosition("image_InGameChestIcon") : eng::Vec3{};
}

}  // namespace ui
