#include "hero/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/WeaponForge.h"
#include "core/items/WeaponTuningSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

// Every roll at its range's lowest end, as the fresh weapon holds its lowest damage and critical.
class LowestDraws final : public core::Draws {
 public:
  float value() override { return 0; }
  int rangeInt(int a, int) override { return a; }
};

}  // namespace

void LevelUpForFloor(int absoluteFloor, int maxTowerCount) {
  core::InventoryManager* inventory = core::InventoryManager::instance();
  core::Weapon* weapon = inventory ? inventory->equipedWeapon() : nullptr;
  if (!weapon) return;
  const int cap = core::WeaponLevelCap(absoluteFloor, maxTowerCount);
  if (weapon->itemLevel > cap) return;
  LowestDraws lowest;
  const core::WeaponTuning tuning = core::CurrentWeaponTuning();
  while (weapon->itemLevel <= cap)
    core::LevelUpWeapon(*weapon, tuning, lowest);
  inventory->Save();
  eng::log::info("autoplay: the weapon levelled up to {} for floor {}", weapon->itemLevel,
                 absoluteFloor);
}

AutoPlayer::AutoPlayer(int startFloor, std::shared_ptr<AutoplayStats> stats)
    : startFloor_(startFloor),
      stats_(stats ? std::move(stats) : std::make_shared<AutoplayStats>()) {
  stats_->startFloor = startFloor;
  stats_->floorReached = startFloor;
}

PlayerController* AutoPlayer::player() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<PlayerController*>(gm->playerController.get()) : nullptr;
}

void AutoPlayer::onStart() {
  if (core::GameManager* gm = core::GameManager::instance())
    gm->event_EndBattle.add(*this, [this] { ++stats_->floorsCleared; });
  startSequence(StartClimb());
}

eng::Sequence AutoPlayer::StartClimb() {
  // One frame for every start-up of the scene to have run, then the lobby menu as a player
  // sees it (a scene without a lobby goes on after a short while).
  co_await eng::wait::nextFrame();
  float waited = 0;
  while (!world().find("panel_Menu") && waited < 3) {
    waited += time().unscaledDeltaTime;
    co_await eng::wait::nextFrame();
  }
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) {
    eng::log::error("autoplay: no GameManager in the scene");
    co_return;
  }
  stats_->skullsAtStart = gm->skullCount();
  started_ = true;
  if (startRun) {
    startRun();
    co_return;
  }
  // The development start drops a fresh player on any floor; a player standing there has
  // climbed to it, and the floors below unlock the weapon's level-ups.
  LevelUpForFloor(startFloor_, gm->maxTowerCount);
  eng::log::info("autoplay: climbing from floor {}", startFloor_);
  // A climb never starts on a top floor, and GameStart would put the hero on a ring floor
  // beneath the boss; the development start is the game's own way onto the boss's floor.
  if (core::FloorPosition::fromAbsolute(startFloor_).isTopFloor()) {
    gm->input_Floor = std::to_string(startFloor_ + 1);
    gm->Debug_GameStart();
  } else {
    gm->GameStart(startFloor_);
  }
}

bool AutoPlayer::takeTap() {
  const bool due = tapDue_;
  tapDue_ = false;
  return due;
}

std::optional<AutoPlayer::Press> AutoPlayer::takePress() {
  std::optional<Press> p = press_;
  press_.reset();
  return p;
}

bool AutoPlayer::takeRelease() {
  const bool r = release_;
  release_ = false;
  return r;
}

AutoPlayer::ButtonRead AutoPlayer::readButton(std::string_view name) const {
  ButtonRead read;
  if (!world().find("hud")) {
    read.usable = true;  // nothing locks without a display
    return read;
  }
  const eng::GameObject* o = world().find(name);
  const auto* button = o ? o->getComponent<eng::ui::Button>() : nullptr;
  const auto* rect = o ? o->getComponent<eng::ui::RectTransform>() : nullptr;
  if (!button || !rect) return read;
  read.usable = button->isInteractable();
  read.at = rect->screenRect().center();
  return read;
}

template <typename F>
bool AutoPlayer::pressButton(const ButtonRead& b, F direct) {
  if (!b.at) {
    direct();
    return true;
  }
  if (busyFrames_ > 0) return false;
  press_ = Press{*b.at, false};
  busyFrames_ = 2;
  return true;
}

// --- Every frame -------------------------------------------------------------------------------

void AutoPlayer::onUpdate() {
  if (busyFrames_ > 0 && !guardHeld_) --busyFrames_;
  PlayerController* hero = player();
  updateStats(hero);
  if (!started_ || !hero || stats_->finished) return;
  play(*hero);
}

void AutoPlayer::play(PlayerController& hero) {
  const float dt = time().deltaTime;
  sinceAttack_ += dt;

  if (resultShownFor_ >= 0) {
    resultShownFor_ += time().unscaledDeltaTime;
    if (resultShownFor_ >= resultReadTime) {
      resultShownFor_ = -1;
      hero.Continue();
    }
  }
  if (goShownFor_ >= 0 && hero.isFloorClear) {
    goShownFor_ += dt;
    if (goShownFor_ >= reactionTime && resultShownFor_ < 0 && !tapped_) {
      tapDue_ = true;
      tapped_ = true;
      ++stats_->taps;
    }
    return;
  }
  if (!hero.IsLive() || hero.isDying() || hero.isClearingFloor() || hero.isPause) {
    if (guardHeld_) releaseGuard(hero);
    return;
  }

  const BattleFloor* f = hero.floor();
  const CharacterController* front = f ? f->GetTarget() : nullptr;
  const float gap = front ? front->transform().position().x - hero.transform().position().x : 1e9f;

  if (guardHeld_) {
    guardHeldFor_ += dt;
    // The press reaches the button a frame after it is asked for.
    if ((!hero.isGaurd && guardHeldFor_ > 0.05f) || guardHeldFor_ > 0.35f) releaseGuard(hero);
    return;
  }
  const ButtonRead attack = readButton("button_Attack");
  const ButtonRead guard = readButton("button_Deffense");
  const ButtonRead dash = readButton("button_Dash");
  // The guard when the line has the hero near the wall (or the attack is locked after a wall
  // hit); elsewhere a shove does no harm and the hero keeps striking.
  const bool nearWall = hero.transform().position().x < PlayerController::kLineX + wallMargin;
  // With the attack locked after a wall hit, the guard and the dash are all there is: between
  // them they must cover every distance, or a line halted just beyond the guard's reach waits
  // for ever.
  const bool attackLocked = !attack.usable;
  const float guardWithin = attackLocked ? PlayerController::kGuardReach : guardDistance;
  // A guard sends the hero back to the line: for the shield's charge only not far from it, or
  // the line has the whole way to come again.
  const bool guardCharges =
      SkillPresses::WantsGuardCharge(hero) &&
      hero.transform().position().x < PlayerController::kLineX + standOffRange;
  if (front && gap < guardWithin && guard.usable && (nearWall || attackLocked || guardCharges) &&
      busyFrames_ == 0) {
    pressGuard(hero);
    return;
  }
  // A boss's blow wound up within its swing's reach: the guard, down as it lands, takes it.
  if (front && guard.usable && busyFrames_ == 0 && bossBlowComing(*front, gap)) {
    pressGuard(hero);
    return;
  }
  // A charge wound up near the hero: the guard bounces it. (A lit bomber is struck down.)
  if (f && guard.usable && busyFrames_ == 0 && windingUpWithin(*f, hero, windUpGuardDistance)) {
    pressGuard(hero);
    return;
  }
  // Dash only at what does not come: a chest, a line halted after a wall hit.
  const eng::RigidBody* frontBody = front ? front->rb.get() : nullptr;
  const bool frontComing = frontBody && frontBody->velocity().x < -0.2f;
  // An elite that keeps its distance never comes: it is reached by a dash.
  const bool approaching = frontComing && !front->HoldsDistance();
  const float dashBeyond = attackLocked ? PlayerController::kGuardReach : dashDistance;
  // A line knocked back off a hero near the wall comes on again sooner than the guard cools
  // down: dashing up to it while it stands puts the wall further behind for the next shove.
  const bool offTheWall =
      hero.transform().position().x < PlayerController::kLineX + standOffRange && !attackLocked &&
      !frontComing && gap > standOffGap;
  if (front && ((gap >= dashBeyond && !approaching) || offTheWall) && dash.usable &&
      !hero.isDashing()) {
    if (pressButton(dash, [&hero] { hero.Click_Dash(); })) ++stats_->dashes;
    return;
  }
  if (const std::optional<core::SKILL> skill = skills_.Choose(hero, attack.usable)) {
    const ButtonRead button = readButton(SkillPresses::ButtonName(*skill));
    if (button.usable &&
        pressButton(button, [&hero, s = *skill] { SkillPresses::Cast(hero, s); })) {
      skills_.Pressed(*skill);
      stats_->skillCasts = skills_.casts();
      return;
    }
  }
  if (attack.usable && sinceAttack_ >= attackInterval &&
      pressButton(attack, [&hero] { hero.Click_Attack(); })) {
    sinceAttack_ = 0;
    ++stats_->attacks;
  }
}

bool AutoPlayer::bossBlowComing(const CharacterController& front, float gap) const {
  if (front.fighterKind() != FighterKind::BOSS || gap >= bossReach) return false;
  const eng::Animator* a = front.animator.get();
  if (!a || !a->currentStateName().starts_with("attack")) return false;
  // The blows land about halfway through their clips.
  const float t = a->normalizedTime();
  return t >= 0.25f && t < 0.5f;
}

bool AutoPlayer::windingUpWithin(const BattleFloor& f, const PlayerController& hero,
                                 float distance) {
  const float x = hero.transform().position().x;
  for (std::size_t i = 0; i < f.NamedCount(); ++i) {
    const CharacterController* n = f.NamedAt(i);
    if (n && n->IsLive() && n->IsWindingUp() && n->transform().position().x - x < distance)
      return true;
  }
  return false;
}

// The guard button, held down; without a display the hero is told what the button does.
void AutoPlayer::pressGuard(PlayerController& hero) {
  guardHeld_ = true;
  guardHeldFor_ = 0;
  ++stats_->guards;
  const ButtonRead guard = readButton("button_Deffense");
  guardByButton_ = guard.at.has_value();
  if (guardByButton_) {
    press_ = Press{*guard.at, true};
    busyFrames_ = 1;
    return;
  }
  hero.isGaurd = true;
  if (eng::Animator* a = hero.animator.get()) a->setBool("Guard", true);
  hero.Click_Deffense();
}

void AutoPlayer::releaseGuard(PlayerController& hero) {
  guardHeld_ = false;
  if (guardByButton_) {
    release_ = true;
    busyFrames_ = 2;
    return;
  }
  hero.isGaurd = false;
  if (eng::Animator* a = hero.animator.get()) a->setBool("Guard", false);
}

void AutoPlayer::updateStats(const PlayerController* hero) {
  AutoplayStats& s = *stats_;
  core::GameManager* gm = core::GameManager::instance();
  if (!gm || !started_) return;
  s.skulls = gm->skullCount();
  // Past the top the climb is over; it reached the top floor.
  core::FloorPosition at = gm->position();
  const bool climbed = at.floor > core::FloorPosition::kTopFloor;
  at.floor = std::min(at.floor, core::FloorPosition::kTopFloor);
  s.floorReached = at.absolute();
  if (climbed) {
    s.heroState = "climbed the tower";
    s.finished = true;
  } else if (!hero) {
    s.heroState = "missing";
  } else if (!hero->IsLive()) {
    s.heroState = hero->isDying() ? "falling" : "dead";
    if (!hero->isDying()) s.finished = true;
  } else if (hero->isDying()) {
    s.heroState = "reviving";
  } else if (hero->isEnteringFloor()) {
    s.heroState = "entering a floor";
  } else if (hero->isClearingFloor()) {
    s.heroState = "leaving a cleared floor";
  } else {
    s.heroState = "fighting";
  }
}

// --- The display -------------------------------------------------------------------------------

HeroDisplay& AutoPlayer::behind() const {
  if (!behindOwner_.alive()) {
    const SceneDisplay found = sceneHeroDisplay(world());
    behindOwner_ = found.component;
    behind_ = found.display;
  }
  return behind_ ? *behind_ : nullDisplay_;
}

void AutoPlayer::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                       bool isWallHit) {
  behind().SetSkillButtonsEnable(enable, time, resetCooltime, isWallHit);
}

void AutoPlayer::SetCooltimeDashButton(float time) {
  behind().SetCooltimeDashButton(time);
}

void AutoPlayer::SetCooltimeDeffenseButton(float time) {
  behind().SetCooltimeDeffenseButton(time);
}

void AutoPlayer::ShowResult(bool isComplete, int key) {
  if (isComplete) {
    resultShownFor_ = 0;
  } else {
    stats_->finished = true;
  }
  behind().ShowResult(isComplete, key);
}

void AutoPlayer::ShowGo(bool isShow) {
  goShownFor_ = isShow ? 0.0f : -1.0f;
  tapped_ = false;
  behind().ShowGo(isShow);
}

bool AutoPlayer::IsResultPanelShown() const {
  return resultShownFor_ >= 0;
}

void AutoPlayer::SetHP(int currentHP, int maxHP) {
  behind().SetHP(currentHP, maxHP);
}
void AutoPlayer::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  skills_.AddSkillGage(skill, bubbleCount);
  behind().AddSkillGage(skill, bubbleCount, gage, maxGage);
}
void AutoPlayer::DisableSkillButton(core::SKILL skill) {
  skills_.DisableSkillButton(skill);
  behind().DisableSkillButton(skill);
}
void AutoPlayer::ChargeSkillButton(core::SKILL skill) {
  skills_.ChargeSkillButton(skill);
  behind().ChargeSkillButton(skill);
}
void AutoPlayer::SetEnemyCount(bool isShow) {
  behind().SetEnemyCount(isShow);
}
void AutoPlayer::SetFloorCount() {
  behind().SetFloorCount();
}
void AutoPlayer::SetDemonizationGauge(int current, int total) {
  behind().SetDemonizationGauge(current, total);
}
void AutoPlayer::ShowPvPResult(bool isComplete) {
  behind().ShowPvPResult(isComplete);
}
void AutoPlayer::ClearResultChests() {
  behind().ClearResultChests();
}
void AutoPlayer::ShowCutScene(bool isShow, std::string_view title, std::string_view name) {
  behind().ShowCutScene(isShow, title, name);
}
eng::Color AutoPlayer::WeaponAuraColor(int index) const {
  return behind().WeaponAuraColor(index);
}
void AutoPlayer::SetPvPPlayerHP(int currentHP) {
  behind().SetPvPPlayerHP(currentHP);
}
void AutoPlayer::SetBossRenderTexture(bool isOn) {
  behind().SetBossRenderTexture(isOn);
}
void AutoPlayer::SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                                       eng::GameObject* right) {
  behind().SetNamedRenderTexture(isOn, left, center, right);
}

// --- Taps --------------------------------------------------------------------------------------

void AutoPlayerInput::poll(eng::Input& input, eng::World& world) {
  if (!driver_) driver_ = world.findComponent<AutoPlayer>();
  AutoPlayer* driver = driver_.get();
  if (pressed_ && (!holding_ || !driver || driver->takeRelease())) {
    input.releaseAt(eng::Input::kMouse);
    pressed_ = holding_ = false;
    return;
  }
  if (!driver || pressed_) return;
  if (driver->takeTap()) {
    // The middle of the sky above the line: no widget sits there.
    const eng::Vec2 at{world.device().screenWidth * 0.5f, world.device().screenHeight * 0.7f};
    input.press(eng::Input::kMouse, at);
    pressed_ = true;
    return;
  }
  if (const std::optional<AutoPlayer::Press> p = driver->takePress()) {
    input.press(eng::Input::kMouse, p->at);
    pressed_ = true;
    holding_ = p->hold;
  }
}

}  // namespace hero
