// The end of the hero's fight in its three ways (PvP loss, revival, collapse), the demon form
// and the cleared floor.

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "hero/CameraController.h"
#include "hero/HeroPrefs.h"
#include "hero/PlayerController.h"
#include "hero/PvpOpponent.h"
#include "hero/RegdollParts.h"

namespace hero {
namespace {

// Time scale of about a third, requested by ShowRagdoll for both the collapse and the revival.
constexpr float kSlowMotion = 0.333f;

// Without a pref store the value is silently not saved.
void setPrefInt(eng::World& world, const core::IntKey& key, int value) {
  if (eng::PrefStore* store = world.prefs()) core::Prefs(*store).set(key, value);
}

}  // namespace

// --- Death -----------------------------------------------------------------------------------

void PlayerController::Death() {
  core::GameManager* gm = core::GameManager::instance();
  // One end per match: when the opponent fell first (or this death already ran), nothing more.
  if (gm && gm->isPvPMode && !gm->TakePvPMatchEnd()) return;
  // This has to come before stopAllSequences: it asks whether the demon sequence is still running,
  // and a transformation in its opening wait would otherwise go unnoticed.
  UndoSkillStates();
  stopAllSequences();
  cancelAllInvokes();

  if (gm && gm->isPvPMode) {
    if (auto* opponent = dynamic_cast<PvpOpponent*>(gm->aiController.get()))
      opponent->StopForMatchEnd();
    else
      eng::log::debug("hero: no PvP opponent to stop");
    // In PvP the opponent's floor is halted too, so its monsters stop attacking once the match is
    // decided.
    if (BattleFloor* theirs = OpponentBattleFloor()) {
      theirs->stopAllSequences();
      theirs->StopMonsterAttack();
    }
    display().ShowPvPResult(false);
  }
  if (BattleFloor* f = floor()) {
    if (eng::GameObject* barrier = f->Barrier()) {
      barrier->setActive(false);
      const eng::Vec3 at = barrier->transform().localPosition();
      barrier->transform().setLocalPosition({4, at.y, at.z});
    }
    f->stopAllSequences();
    f->StopMonsterAttack();
  }
  // The roll comes last, so no random number is drawn in PvP or when isRevibed is already set.
  // Setting the flag sends a later death to the collapse for as long as it stays set.
  if (!isRevibed && !(gm && gm->isPvPMode) && random().value() < Talent(core::TALENT::REVIBE)) {
    isRevibed = true;
    // Started after stopAllSequences, which would otherwise end it at once.
    revival_ = startSequence(RevibeCoroutine());
    return;
  }
  death_ = startSequence(DeathCoroutine());
  display().SetSkillButtonsEnable(false, 0, false, false);
}

void PlayerController::UndoSkillStates() {
  // A death must not leave a skill half done: the revived hero would keep a shield, a demon
  // look or a frozen floor, and nothing would ever undo them.
  if (eng::GameObject* s = ts_Shield.get()) s->setActive(false);
  // isDemonization turns on half a second into the sequence, so both checks are needed to catch a
  // death before and after that moment.
  if (isDemonization || isRunning(crtDemonization)) {
    // Stopped before the look is undone, or the sequence could go on and dress the hero as a demon
    // again.
    stopSequence(crtDemonization);
    EndDemonForm();
  }
  isDashSkill = false;
  // InvincibilityCoroutine clears this flag and the tint at its end, which it does not reach when
  // Death stops it. Both are therefore reset here, or the revived hero could stay grey and
  // untouchable.
  isInvincibility = false;
  for (const eng::Handle<eng::SpriteRenderer>& h :
       {srWeapon, srShield, srHead, srBody, srLegL, srLegR})
    if (eng::SpriteRenderer* s = h.get()) s->setColor(eng::Color::white());
  // The qualified name calls the base class version, not an override in this class.
  if (isPause) CharacterController::Resume();
  if (eng::Animator* a = animator.get()) a->setSpeed(1);
  if (BattleFloor* f = floor()) {
    // A pending resume is cancelled, and a floor still frozen is resumed right away instead.
    f->cancelInvoke("ResumeMonster");
    if (f->TimeFactor() == 0) f->ResumeMonster();
  }
}

// Swaps the hero's body for loose pieces and throws them. The slow motion belongs to the returned
// request, so the caller must keep it and release it when normal speed should return.
eng::TimeScaleRequest PlayerController::ShowRagdoll(bool record) {
  Play("boss_common_dead");
  SetTrigger("Death");
  // With its collider off the body would fall through the floor, so gravity and speed are taken
  // away as well.
  if (eng::Collider* c = col.get()) c->setEnabled(false);
  if (eng::RigidBody* body = rb.get()) {
    body->setGravityScale(0);
    body->setVelocity({0, 0});
  }
  eng::TimeScaleRequest slow = world().timeScales().request(kSlowMotion);
  if (eng::GameObject* body = ts_Body.get()) body->setActive(false);
  if (eng::GameObject* ragdoll = obj_Regdoll.get()) ragdoll->setActive(true);
  for (const eng::Handle<eng::RigidBody>& h : arrRg2D) {
    eng::RigidBody* piece = h.get();
    if (!piece) continue;
    // Recording starts before the pieces are thrown; RevibeCoroutine later stops it and calls
    // Reverse on the same parts.
    if (record)
      if (RegdollParts* parts = piece->gameObject().getComponent<RegdollParts>()) parts->Record();
    // The upward force is between 225 and 675, and the spin can go either way.
    piece->addForce({0, random().range(150, 450) * 1.5f});
    piece->addTorque(random().range(-100, 100));
  }
  return slow;
}

eng::Sequence PlayerController::DeathCoroutine() {
  if (core::SoundManager* s = core::SoundManager::instance()) s->StopBGM();
  display().SetSkillButtonsEnable(false, 0, false, false);
  // Held by the sequence: a stopped collapse never leaves the game slowed.
  eng::TimeScaleRequest slow = ShowRagdoll(false);
  // Real seconds ignore the slow motion. Two scaled seconds at 0.333 would last about six.
  co_await eng::wait::realSeconds(2);
  slow.release();
  std::vector<eng::SpriteRenderer*> pieces;
  if (const eng::GameObject* ragdoll = obj_Regdoll.get())
    pieces = ragdoll->getComponentsInChildren<eng::SpriteRenderer>(true);
  // The pointers are turned into handles because the loop below spans many frames, in which a
  // piece may be destroyed.
  std::vector<eng::Handle<eng::SpriteRenderer>> sprites(pieces.begin(), pieces.end());
  float elapsed = 0;
  while (elapsed < 1) {
    // The pieces fade to half brightness within a second: 0.75 after half of it, 0.5 at the end.
    const float c = 1 - 0.5f * eng::clamp01(elapsed);
    for (const eng::Handle<eng::SpriteRenderer>& h : sprites)
      if (eng::SpriteRenderer* s = h.get()) s->setColor({c, c, c, 1});
    co_await eng::wait::nextFrame();
    elapsed += time().deltaTime;
  }
  co_await eng::wait::seconds(1);
  display().ShowResult(false, 0);
}

// Plays the collapse, then the recorded pieces in reverse, and gives the hero his body back. What
// ShowRagdoll switches off has to be switched on again at the end, so a change to one needs a
// matching change to the other.
eng::Sequence PlayerController::RevibeCoroutine() {
  if (core::SoundManager* s = core::SoundManager::instance()) s->MuteBGM(true);
  // 6.5 is the sum of the real-time waits below: 1.5 + 0.5 + 1 + 0.5 + 3.
  display().SetSkillButtonsEnable(false, 6.5f, true, true);
  eng::TimeScaleRequest slow = ShowRagdoll(true);
  co_await eng::wait::realSeconds(1.5f);
  Play("itsnotover");
  co_await eng::wait::realSeconds(0.5f);
  slow.release();
  co_await eng::wait::realSeconds(1);
  for (const eng::Handle<eng::RigidBody>& h : arrRg2D)
    if (eng::RigidBody* piece = h.get())
      if (RegdollParts* parts = piece->gameObject().getComponent<RegdollParts>())
        parts->StopRecord();
  co_await eng::wait::realSeconds(0.5f);

  // The hero comes back with a single health point, whatever his maximum.
  _currentHP = 1;
  display().SetHP(1, static_cast<int>(hp));
  const eng::Vec3 at = transform().position();
  SpawnEffect(pref_Rebirth, {0, at.y + 1, at.z}, 0);
  for (const eng::Handle<eng::RigidBody>& h : arrRg2D)
    if (eng::RigidBody* piece = h.get())
      if (RegdollParts* parts = piece->gameObject().getComponent<RegdollParts>()) parts->Reverse();
  co_await eng::wait::realSeconds(3);

  // The white flash is started first, just before the pieces are swapped for the body.
  if (core::TowerInterface* t = tower()) t->ShowWhiteBlind();
  Play("cha_skill_active");
  if (core::SoundManager* s = core::SoundManager::instance()) s->MuteBGM(false);
  if (BattleFloor* f = floor()) f->SetBackground();
  if (eng::Collider* c = col.get()) c->setEnabled(true);
  if (eng::RigidBody* body = rb.get()) body->setGravityScale(1);
  if (eng::GameObject* body = ts_Body.get()) body->setActive(true);
  if (eng::GameObject* ragdoll = obj_Regdoll.get()) ragdoll->setActive(false);
}

// --- Floor clear -----------------------------------------------------------------------------

void PlayerController::SetEndBattle() {
  if (!IsLive() || isDying()) return;
  // A repeated call starts the sequence over, so two of them do not run side by side.
  stopSequence(endBattle_);
  endBattle_ = startSequence(EndBattleCoroutine());
}

// Runs from the last kill to the next floor and pauses twice for outside signals: isContinue after
// a result screen, and isFloorClear before leaving. Floor and camera objects are looked up again
// after waits, since they may have changed.
eng::Sequence PlayerController::EndBattleCoroutine() {
  core::GameManager* gm = core::GameManager::instance();
  damageUpPerAttack = 0;
  if (BattleFloor* f = floor()) f->SetWallCollidersEnabled(false);
  co_await eng::wait::seconds(1);

  if (BattleFloor* f = floor()) f->gameObject().broadcast("SetSkull");
  AddQuestCount(core::QUEST_LIST::CLIMB_TOWER, 1);
  co_await eng::wait::seconds(0.4f);

  const BattleFloor* f = floor();
  const int reached = gm ? gm->position().absolute() : 0;
  // The result appears on a save floor that is not below the stored count. With 20 stored, floor
  // 20 shows it and stores 21; after that floor 20 no longer qualifies and the hero goes straight
  // on.
  if (gm && f && f->IsSaveFloor() && reached >= readPref(world(), core::keys::LastFloorCount)) {
    display().ShowResult(true, 1);
    if (reached + 1 > readPref(world(), core::keys::LastFloorCount))
      setPrefInt(world(), core::keys::LastFloorCount, reached + 1);
    // Holds the sequence, one frame at a time, until isContinue is set elsewhere.
    while (!isContinue)
      co_await eng::wait::nextFrame();
    if (core::GameManager* run = core::GameManager::instance())
      run->runResult.listResultChestNum.clear();
    display().ClearResultChests();
  }

  display().ShowGo(true);
  // Raised here and polled just below; the hero stays on this floor until other code lowers it.
  isFloorClear = true;
  display().SetSkillButtonsEnable(false, 0, true, false);
  while (isFloorClear)
    co_await eng::wait::nextFrame();

  if (eng::Animator* trophy = ani_Trophy_T2.get()) trophy->setBool("Open", false);
  // The weapon buff does not go along to the next floor. It is told to end itself and the handle
  // is emptied, so Click_Attack stops using it.
  if (WeaponBuff* buff = incarnation.get()) {
    buff->isDestroyTrigger = true;
    incarnation.reset();
  }
  display().SetEnemyCount(false);
  co_await eng::wait::seconds(0.5f);

  display().ShowGo(false);
  SetTrigger("Dash");
  while (transform().position().x < kLeaveX) {
    const eng::Vec2 at = transform().position().xy();
    // Covers a share of the remaining distance per frame, a tenth at a frame time of 0.05 s. The
    // steps shrink towards kLeaveTargetX without passing it, so that target must lie beyond
    // kLeaveX or the loop would not end.
    PlaceBody({at.x + (kLeaveTargetX - at.x) * eng::clamp01(2 * time().deltaTime), at.y});
    co_await eng::wait::nextFrame();
  }

  // If there is no next floor the sequence ends here, and neither the hero nor the pets are placed
  // anew.
  if (!gm || !gm->NextFloor()) co_return;
  stopSequence(floorEntry_);
  floorEntry_ = startSequence(SetFloorStartPosition(false));
  for (const eng::Handle<HeroPet>& pet : arrPet)
    if (HeroPet* p = pet.get()) p->ResetPosition();
}

// --- Demon form ------------------------------------------------------------------------------

void PlayerController::Demonization() {
  // Once the form is on (or on its way), a second press must not remember the demon look as
  // the hero's own.
  if (isDemonization || isRunning(crtDemonization)) return;
  crtDemonization = startSequence(DemonizationCoroutine());
}

// Half a second of build-up, one second of transformation with the monsters paused, then ten
// seconds of demon form. Death may stop it at any wait, and UndoSkillStates then cleans up.
eng::Sequence PlayerController::DemonizationCoroutine() {
  ActiveAbility();
  co_await eng::wait::seconds(0.5f);

  Play("cha_demonization_explosion");
  if (CameraController* cam = camera()) cam->SetDevilBG(true);
  if (core::TowerInterface* t = tower()) t->SetFloorBottomSpriteLayer(false, 0);
  // The gauge is spent when the form begins, not when the button is pressed.
  demonizationCount = 0;
  // From here on finalDamage adds the DEVIL talent.
  isDemonization = true;
  const auto spriteOf = [](const eng::Handle<eng::SpriteRenderer>& h) {
    const eng::SpriteRenderer* s = h.get();
    return s ? s->sprite() : eng::Sprite();
  };
  // Must be taken before the demon sprites go on, since EndDemonForm restores from it. One leg
  // sprite is stored and later used for both legs.
  beforeDemon_ = Look{spriteOf(srBody), spriteOf(srHead), spriteOf(srWeapon), spriteOf(srShield),
                      spriteOf(srLegL)};
  const auto dress = [](const eng::Handle<eng::SpriteRenderer>& h, const eng::Sprite& sprite) {
    if (eng::SpriteRenderer* s = h.get()) s->setSprite(sprite);
  };
  dress(srBody, sprite_DemonBody);
  dress(srHead, sprite_DemonHead);
  dress(srShield, sprite_DemonShield);
  dress(srLegL, sprite_DemonLeg);
  dress(srLegR, sprite_DemonLeg);
  SetEnableTrophys(false);
  switch (weapon.weapon_type) {
    case core::WEAPON_TYPE::CLAW:
      dress(srWeapon, sprite_DemonClaw);
      break;
    case core::WEAPON_TYPE::SPEAR:
      dress(srWeapon, sprite_DemonSpear);
      break;
    case core::WEAPON_TYPE::SWORD:
      dress(srWeapon, sprite_DemonSword);
      break;
  }
  SpawnEffect(pref_DemonizationExplosion, transform().position(), 1.333f);
  // Matched by ResumeMonster after the 0.8 s and 0.2 s waits; the buttons get the same one second.
  if (BattleFloor* f = floor()) f->PauseMonster(false, true);
  display().SetSkillButtonsEnable(false, 1, false, false);
  co_await eng::wait::seconds(0.8f);

  PlayBgm("demonization_bgm");
  co_await eng::wait::seconds(0.2f);

  if (BattleFloor* f = floor()) f->ResumeMonster();
  if (CameraController* cam = camera()) cam->Shake(0.3f, 0.5f);
  if (BattleFloor* f = floor()) f->PushMonster(true, false, 1);

  float clock = 0;
  while (clock < 10) {
    co_await eng::wait::nextFrame();
    const core::GameManager* gm = core::GameManager::instance();
    // Time spent climbing between floors does not count, so a climb of 4 s stretches the form to
    // 14 s.
    if (!gm || !gm->isFloorClimbing) clock += time().deltaTime;
  }
  EndDemonForm();
  Play("cha_undemonization");
}

// Shared by the normal end of the form and by a death in the middle of it.
void PlayerController::EndDemonForm() {
  isDemonization = false;
  // Empty when the transformation was cut off before the look was stored; the sprites are then
  // left alone. Emptying it afterwards prevents an old look from being restored later.
  if (beforeDemon_) {
    const auto dress = [](const eng::Handle<eng::SpriteRenderer>& h, const eng::Sprite& sprite) {
      if (eng::SpriteRenderer* s = h.get()) s->setSprite(sprite);
    };
    dress(srBody, beforeDemon_->body);
    dress(srHead, beforeDemon_->head);
    dress(srWeapon, beforeDemon_->weapon);
    dress(srShield, beforeDemon_->shield);
    dress(srLegL, beforeDemon_->leg);
    dress(srLegR, beforeDemon_->leg);
    beforeDemon_.reset();
  }
  if (const core::GameManager* gm = core::GameManager::instance())
    PlayBgm(eng::format("bgm_T{0}", gm->towerCount + 1));
  if (CameraController* cam = camera()) cam->SetDevilBG(false);
  if (core::TowerInterface* t = tower()) t->SetFloorBottomSpriteLayer(true, 1.5f);
  SetEnableTrophys(true);
  SpawnEffect(pref_Undemonization, transform().position(), 0);
}

void PlayerController::SetEnableTrophys(bool isShow) {
  if (!isShow) {
    // Remember the trophy worn, or that none was, so that showing brings back exactly it.
    beforeTrophyNum = -1;
    for (std::size_t i = 0; i < arrObj_Trophy.size(); ++i)
      if (const eng::GameObject* t = arrObj_Trophy[i].get(); t && t->activeSelf())
        beforeTrophyNum = static_cast<int>(i);
  }
  // All trophies are hidden in both cases, so showing can leave at most one visible.
  for (const eng::Handle<eng::GameObject>& h : arrObj_Trophy)
    if (eng::GameObject* t = h.get()) t->setActive(false);
  // A remembered -1 means no trophy was worn, and all of them stay hidden.
  if (isShow && beforeTrophyNum >= 0 &&
      static_cast<std::size_t>(beforeTrophyNum) < arrObj_Trophy.size())
    if (eng::GameObject* t = arrObj_Trophy[static_cast<std::size_t>(beforeTrophyNum)].get())
      t->setActive(true);
}

}  // namespace hero
