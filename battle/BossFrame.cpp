/*
 * Runs a boss fight as sequences on one object: attack pattern, hit flash, finishing move and
 * death. Initialize resets health, clock and looks; SetAttack then starts the pattern, whose
 * handle iEnumeratorAttack is also the switch that lets onUpdate count the time down. HitDamage
 * lowers _currentHP and at zero goes to Death, while a clock that reaches zero goes to Dash; the
 * checks on _currentHP and currentTime keep these two endings apart. The later helpers are steps
 * for the bosses to combine in their own AttackCoroutine and DashCoroutine.
 */
#include "battle/BossFrame.h"

#include <algorithm>

#include "battle/Floor.h"
#include "core/CurrencyReport.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TimeScales.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hero/CameraController.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

void setColliderEnabled(eng::GameObject& object, bool enabled) {
  if (auto* c = object.getComponent<eng::Collider>()) c->setEnabled(enabled);
}

void setActive(const eng::Handle<eng::GameObject>& h, bool active) {
  if (eng::GameObject* o = h.get()) o->setActive(active);
}

}  // namespace

void ThrowBossPieces(eng::Random& random, const std::vector<eng::Handle<eng::RigidBody>>& pieces,
                     bool fixedFirst) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    eng::RigidBody* piece = pieces[i].get();
    // A missing piece is skipped, not replaced: when piece 0 is gone, no other piece gets the
    // fixed throw.
    if (!piece) continue;
    if (i == 0 && fixedFirst) {
      piece->addForce({350, 525});
      piece->addTorque(90);
      continue;
    }
    const float a = random.range(0.3f, 1);
    const float m = random.range(50, 150);
    // The strength m scales both axes, while a only flattens or steepens the throw: a = 0.5 and m
    // = 100 give (50, 150).
    piece->addForce({a * m, 1.5f * m});
    piece->addTorque(random.range(5, 25));
  }
}

void BossFrame::onCreate() {
  if (!policy_.renderersAtInitialize) arrSR = RenderersUnder(gameObject());
  if (!policy_.limitAtInitialize)
    if (const core::DataManager* data = core::DataManager::instance()) totalTime = data->BOSS_TIME;
  // Kept because DeathCoroutine sets the body's gravity to 0; Initialize puts this value back.
  if (eng::RigidBody* body = rb.get()) originalGravityScale_ = body->gravityScale();
}

void BossFrame::Initialize() {
  setColliderEnabled(gameObject(), true);
  if (eng::RigidBody* body = rb.get()) body->setGravityScale(originalGravityScale_);
  if (policy_.limitAtInitialize)
    if (const core::DataManager* data = core::DataManager::instance()) totalTime = data->BOSS_TIME;
  if (policy_.renderersAtInitialize) arrSR = RenderersUnder(gameObject());
  currentTime = totalTime;
  moveSpeed = 0;
  const int entry =
      policy_.hpFactorEntry == BossPolicy::kByBossNum ? bossNum : policy_.hpFactorEntry;
  const core::DataManager* data = core::DataManager::instance();
  // hp is scaled in place, so each call multiplies whatever hp holds at that moment. Without a
  // DataManager it stays as it is.
  hp *= data ? data->bossHpFactor(entry) : 1;
  _currentHP = hp;
  // Undoes the hiding done by DeathCoroutine and must cover the same children. The ragdoll can be
  // one of them and is handled separately below.
  for (int i = 0; i < BodiesHiddenAtDeath(); ++i)
    if (eng::GameObject* part = gameObject().child(static_cast<std::size_t>(i)))
      if (part != obj_RegDoll.get()) part->setActive(true);
  if (eng::GameObject* ragdoll = obj_RegDoll.get()) {
    ragdoll->broadcast("Initialize", true);
    ragdoll->setActive(false);
    // The death fade leaves the pieces grey, so a reused boss needs them white again.
    Tint(RenderersUnder(*ragdoll), eng::Color::white());
  }
  setActive(ts_Box, false);
}

hero::PlayerInterface* BossFrame::LiveHero() {
  hero::PlayerInterface* player = hero::currentPlayer();
  return player && player->IsLive() ? player : nullptr;
}

hero::PlayerInterface* BossFrame::OpenHero() {
  hero::PlayerInterface* player = LiveHero();
  return player && !player->IsSummonedShieldShown() ? player : nullptr;
}

float BossFrame::DistanceToHero(const hero::CharacterController& hero) const {
  // Positive while the hero is left of the boss. A hero to the right gives a negative distance,
  // which still counts as near for Attack and never as far for FarHit.
  return transform().position().x - hero.transform().position().x;
}

void BossFrame::Attack() {
  hero::PlayerInterface* player = OpenHero();
  if (!player || DistanceToHero(*player) >= kNearReach) return;
  player->HitDamage(hero::HIT::NORMAL, attackPower);
  // A hero the swing killed is not shoved as well.
  if (player->IsLive()) player->Push(true, false, 1);
}

void BossFrame::FarHit() {
  hero::PlayerInterface* player = OpenHero();
  if (player && DistanceToHero(*player) > kNearReach)
    player->HitDamage(hero::HIT::NORMAL, attackPower);
}

void BossFrame::RefreshBar() const {
  if (core::BossHud* hud = bossHud_.get(world()))
    hud->SetBossHP(_currentHP, hp, currentTime, totalTime);
}

// Returns true only for the hit that kills. Once the time or the health is used up, further hits
// do nothing, so Death cannot be entered twice this way. A hit taken by AbsorbHit still flashes
// but costs no health and shows no blood or damage number.
bool BossFrame::HitDamage(hero::HIT hit, float damage) {
  if (currentTime <= 0 || _currentHP <= 0) return false;
  if (AbsorbHit()) {
    stopSequence(iEnumeratorHit);
    iEnumeratorHit = startSequence(HitCoroutine());
    return false;
  }
  const eng::Vec3 at = transform().position();
  const eng::Vec2 spot = random().insideUnitCircle();
  (void)LendFromPool("Blood", {at.x + 0.25f * spot.x, at.y + 0.5f + 0.25f * spot.y, at.z - 1},
                     nullptr);
  ShowDamageText(damage, hit == hero::HIT::CRITICAL);
  // The lower bound absorbs overkill: 30 health minus 50 damage gives 0, not -20, so the bar drawn
  // next never shows a negative value.
  _currentHP = std::clamp(_currentHP - damage, 0.0f, hp);
  RefreshBar();
  if (_currentHP <= 0) {
    _currentHP = 0;
    Death();
    return true;
  }
  // A new hit restarts the flash, so two of them never tint the same sprites at once.
  stopSequence(iEnumeratorHit);
  iEnumeratorHit = startSequence(HitCoroutine());
  return false;
}

eng::Sequence BossFrame::HitCoroutine() {
  for (float t = 0; t < 0.1f; t += time().deltaTime) {
    Tint(FlashTargets(), eng::Color::lerp(colorHit, eng::Color::white(), eng::clamp01(t / 0.1f)));
    co_await eng::wait::nextFrame();
  }
  Tint(FlashTargets(), eng::Color::white());
  // onUpdate takes a non-empty handle as a flash still in progress, so it is cleared at the end.
  iEnumeratorHit.reset();
}

void BossFrame::onUpdate() {
  const hero::PlayerInterface* player = hero::currentPlayer();
  const bool heroDown = !player || player->currentHP() <= 0;
  // The clock stands still before the first SetAttack, during a pause, with the hero down and
  // after the boss's death. When a pattern ends by itself, RunPattern clears the handle and the
  // clock stops too, unless keepsPatternHandle is set.
  if (!isPause && !iEnumeratorAttack.empty() && !heroDown && _currentHP > 0) {
    currentTime -= time().deltaTime;
    RefreshBar();
    if (currentTime <= countDown)
      if (core::BossHud* hud = bossHud_.get(world())) hud->BossCountDownEffect(currentTime);
    if (currentTime <= 0) {
      StopPattern();
      // StopPattern leaves the handle set for bosses with keepsPatternHandle. It must be empty
      // here, or this branch would run again next frame and restart the finishing move.
      iEnumeratorAttack.reset();
      if (!iEnumeratorHit.empty()) {
        stopSequence(iEnumeratorHit);
        iEnumeratorHit.reset();
        // A flash stopped half-way would leave its tint on the sprites.
        Tint(arrSR, eng::Color::white());
      }
      Dash();
    }
  }
  AfterFrameStep();
}

void BossFrame::StopPattern() {
  stopSequence(iEnumeratorAttack);
  if (!policy_.keepsPatternHandle) iEnumeratorAttack.reset();
}

void BossFrame::Dash() {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->StopBGM();
  // Must come before DashCoroutine starts, since it would end that sequence as well.
  stopAllSequences();
  iEnumeratorHit.reset();
  startSequence(DashCoroutine());
}

void BossFrame::SetAttack() {
  // With restartOnSetAttack a running pattern is cut off and begun again. Otherwise a running
  // pattern is left alone, and a boss whose time is up gets no new one.
  if (policy_.restartOnSetAttack) {
    if (LiveHero()) {
      stopSequence(iEnumeratorAttack);
      iEnumeratorAttack = startSequence(RunPattern());
    }
  } else if (currentTime > 0 && LiveHero() && !isRunning(iEnumeratorAttack)) {
    iEnumeratorAttack = startSequence(RunPattern());
  }
  RefreshBar();
}

eng::Sequence BossFrame::RunPattern() {
  co_await AttackCoroutine();
  // Only the fourth and fifth bosses keep the handle (and so their clock) past the pattern.
  if (!policy_.keepsPatternHandle) iEnumeratorAttack.reset();
}

void BossFrame::Stop(eng::Vec3 pos) {
  (void)pos;
  if (!policy_.stopsOnStop || !isRunning(iEnumeratorAttack)) return;
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  if (eng::Animator* a = animator.get()) a->setBool("Move", false);
  stopSequence(iEnumeratorAttack);
  // Clearing the handle also halts the clock in onUpdate until SetAttack starts a pattern again.
  iEnumeratorAttack.reset();
}

void BossFrame::RecordKill() {
  eng::PrefStore* store = world().prefs();
  if (!store) {
    eng::log::warning("boss {}: no preference store; the kill is not recorded", bossNum);
    return;
  }
  const core::Prefs prefs(*store);
  const eng::DateTime now = world().now();
  // The kill time is overwritten at every kill; the values inside the condition are written at the
  // first one only. FirstKillBoss is also what ShowsWarnings reads, so from then on the markers
  // are no longer called for.
  prefs.set(core::keys::BossKilledTime(bossNum), now);
  if (!prefs.get(core::keys::FirstKillBoss(bossNum))) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->isBossFirstKill = true;
    prefs.set(core::keys::FirstKillBoss(bossNum), true);
    prefs.set(core::keys::BossPackageTime(bossNum), now);
  }
}

void BossFrame::Death() {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->StopBGM();
  links_.Play("boss_common_dead");
  RecordKill();
  const int code = ChestCode();
  if (core::InventoryManager* inventory = core::InventoryManager::instance())
    inventory->AddChest(code, false);
  else
    eng::log::warning("boss {}: no chest list; chest {} not kept", bossNum, code);
  core::GameManager* gm = core::GameManager::instance();
  if (gm) gm->runResult.listResultChestNum.push_back(code);
  if (eng::PrefStore* store = world().prefs()) {
    const core::Prefs prefs(*store);
    // Only a kill of the boss the count stands at moves it on: for bossNum 2 a count of 2 becomes
    // 3, while a count of 4 stays 4 when an earlier boss is beaten again.
    if (prefs.get(core::keys::LastTowerCount) == bossNum)
      prefs.set(core::keys::LastTowerCount, bossNum + 1);
  }
  StopPattern();
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  const Floor* floor = CurrentFloor();
  if (floor && floor->IsClear() && gm) gm->SetEndBattle();
  startSequence(DeathCoroutine());
  if (core::BossHud* hud = bossHud_.get(world())) hud->StopBossCountDownFlash();
  links_.AddQuestCount(world(), core::QUEST_LIST::KILL_BOSS, 1);
  // The per-tower deeds are reached by adding to KILL_BOSS_BY_TOWER0, so the five enum values must
  // stay consecutive. The clamp keeps the sum among them: a bossNum of 7 counts for tower 4.
  const int tower = std::clamp(bossNum, 0, 4);
  links_.AddQuestCount(world(),
                       static_cast<core::QUEST_LIST>(
                           static_cast<int>(core::QUEST_LIST::KILL_BOSS_BY_TOWER0) + tower),
                       1);
}

void BossFrame::ThrowRagdoll() {
  ThrowBossPieces(random(), arrRg2D, policy_.fixedFirstPiece);
}

eng::Sequence BossFrame::DeathCoroutine() {
  setColliderEnabled(gameObject(), false);
  // With its collider off nothing would hold the body up, so gravity goes as well; the ragdoll and
  // the chest are placed relative to it.
  if (eng::RigidBody* body = rb.get()) body->setGravityScale(0);
  for (int i = 0; i < BodiesHiddenAtDeath(); ++i)
    if (eng::GameObject* part = gameObject().child(static_cast<std::size_t>(i)))
      if (part != obj_RegDoll.get()) part->setActive(false);
  setActive(obj_RegDoll, true);
  const core::BattleHud* hud = links_.Hud(world());
  ThrowRagdoll();
  {
    // Scoped: a reload or a stop half-way leaves the game at full speed.
    const eng::TimeScaleRequest slow = world().timeScales().request(0.5f);
    // Game time, so at half speed this second lasts about two real ones.
    co_await eng::wait::seconds(1);
  }
  eng::GameObject* box = ts_Box.get();
  if (box) {
    box->transform().setPosition(transform().position() + eng::Vec3{0, 1, 0});
    box->setActive(true);
  }
  const eng::GameObject* ragdoll = obj_RegDoll.get();
  Renderers pieces;
  if (ragdoll) pieces = RenderersUnder(*ragdoll);
  for (float t = 0; t < 1; t += time().deltaTime) {
    Tint(pieces, FadeToGrey(std::min(t, 1.0f)));
    if (box) {
      // Looked up again each frame because the sequence spans many frames. Without a display the
      // target is the box's own place, and the box stays where it is.
      hud = links_.Hud(world());
      const eng::Vec3 at = box->transform().position();
      const eng::Vec3 target = hud ? hud->LootTargetWorldPosition(core::MONEY::CHEST) : at;
      // Each frame covers a share of the distance left: at 1/60 s that is 5 percent, so the box
      // slows as it nears the target. The clamp keeps a long frame from overshooting.
      box->transform().setPosition(at + (target - at) * eng::clamp01(3 * time().deltaTime));
    }
    co_await eng::wait::nextFrame();
  }
  if (box) box->setActive(false);
  // The chest itself was added in Death; only the report of the new count waits until the box has
  // finished its flight.
  if (core::GameManager* gm = core::GameManager::instance())
    core::ReportCurrency(world(), {core::MONEY::CHEST, gm->chestCount(), true, std::nullopt});
}

// --- Helpers of the patterns -------------------------------------------------------------------

float BossFrame::U() {
  return uniform ? uniform() : random().value();
}

eng::Sequence BossFrame::WhilePaused() {
  while (isPause)
    co_await eng::wait::nextFrame();
}

eng::Sequence BossFrame::Wait(float seconds) {
  // isPause is read only before the wait begins; a pause that starts later does not lengthen it
  // through this check.
  co_await WhilePaused();
  co_await eng::wait::seconds(seconds);
}

eng::Sequence BossFrame::Rest() {
  co_await WhilePaused();
  // With the default range of 1 to 2 a draw of 0.25 gives 1.25 s. Real time keeps slow motion from
  // stretching the rest.
  const float rest = policy_.restMin + (policy_.restMax - policy_.restMin) * U();
  co_await eng::wait::realSeconds(rest);
}

void BossFrame::Trigger(std::string_view name) {
  if (eng::Animator* a = animator.get()) a->setTrigger(name);
}

bool BossFrame::ShowsWarnings() const {
  eng::PrefStore* store = world().prefs();
  // Without a preference store no kill can be known, so the markers are shown.
  return !store || !core::Prefs(*store).get(core::keys::FirstKillBoss(bossNum));
}

void BossFrame::ShowWarning(std::size_t index) {
  if (index >= arrObj_Warning.size()) return;
  if (eng::GameObject* w = arrObj_Warning[index].get()) {
    // Re-showing restarts the marker's own hide timer.
    w->setActive(false);
    w->setActive(true);
  }
}

void BossFrame::HideWarnings() {
  for (const auto& w : arrObj_Warning)
    setActive(w, false);
}

eng::Vec3 BossFrame::WarningPosition(std::size_t index) const {
  if (index < arrObj_Warning.size())
    if (const eng::GameObject* w = arrObj_Warning[index].get()) return w->transform().position();
  return transform().position();
}

void BossFrame::PlaceAt(eng::GameObject& object, eng::Vec3 at) {
  object.transform().setPosition(at);
  // The body is moved along with the transform so that physics and picture agree on the place.
  if (auto* body = object.getComponent<eng::RigidBody>()) body->teleport({at.x, at.y});
}

void BossFrame::MarkNextStrike(eng::Vec3 at) {
  // A boss with fewer than three warnings has no strike marker, and the call does nothing.
  if (arrObj_Warning.size() < 3) return;
  if (eng::GameObject* marker = arrObj_Warning[2].get()) PlaceAt(*marker, at);
  ShowWarning(2);
}

Floor* BossFrame::HomeFloor() const {
  return CurrentFloor();
}

void BossFrame::CameraShake(float strength, float t) const {
  const core::GameManager* gm = core::GameManager::instance();
  // A missing game manager, a missing camera or a controller of another type all end in a null
  // pointer, and there is no shake.
  if (auto* camera =
          gm ? dynamic_cast<hero::CameraController*>(gm->cameraController.get()) : nullptr)
    camera->Shake(strength, t);
}

void BossFrame::FinishingBlow() {
  if (hero::PlayerInterface* player = LiveHero())
    player->HitDamage(hero::HIT::NORMAL, kFinishDamage);
}

eng::Sequence BossFrame::FinishStart(bool soundWithoutEyes) {
  eng::GameObject* eyes = obj_EyeRedLine.get();
  // A boss without eyes stays silent unless soundWithoutEyes asks for the sound anyway.
  if (eyes || soundWithoutEyes) links_.Play("boss_common_finish");
  if (eyes) {
    eyes->transform().setLocalRotation(0);
    eyes->setActive(true);
  }
  if (hero::PlayerInterface* player = hero::currentPlayer()) player->Pause();
  // The floor stays paused until FinishOpen resumes it, so a finishing move that begins here has
  // to reach that call. FinishOpen does not touch the hero's pause.
  if (Floor* floor = HomeFloor()) floor->PauseMonster(false, true);
  co_await eng::wait::seconds(1);
}

void BossFrame::FinishOpen(bool opensWall) {
  if (Floor* floor = HomeFloor()) floor->ResumeMonster();
  setActive(obj_EyeRedLine, false);
  HideWarnings();
  if (opensWall) OpenWall();
}

void BossFrame::OpenWall() {
  if (Floor* floor = HomeFloor())
    if (eng::Collider* wall = floor->col_Wall.get()) wall->setEnabled(false);
}

}  // namespace battle
