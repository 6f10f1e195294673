// The hero's set-up for a climb or a match, the entry onto each floor, the moves that put it
// back on its line, and its reactions to the walls and the barrier.

#include "hero/PlayerController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/util/Format.h"
#include "hero/CameraController.h"
#include "hero/HeroPrefs.h"
#include "hero/PlayerController_detail.h"

namespace hero {

using detail::clampedTime;

// --- Set-up --------------------------------------------------------------------------------------

void PlayerController::Begin() {
  // Both kinds of start end in the same GameStart, so a climb and a PvP match share one set-up
  // through Initialize.
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { GameStart(); });
    gm->event_PvPGameStart.add(*this, [this] { GameStart(); });
    gm->event_EndBattle.add(*this, [this] { SetEndBattle(); });
  }
  attackCount = 5;
  hp = baseHp;
  _currentHP = hp;
  display().SetHP(static_cast<int>(hp), static_cast<int>(hp));
  display().SetPvPPlayerHP(static_cast<int>(hp));
  // Taken once from the scene, because every later Initialize puts the body back on this spot
  // before the floor entry moves it to kEntryX.
  originPos = transform().position();
  arrBubbleCount = {0, 0, 0};
}

void PlayerController::Initialize() {
  arrBubbleCount = {0, 0, 0};
  arrSkillCurrentGage = {0, 0, 0};
  PlaceBody(originPos.xy());

  if (core::InventoryManager* inventory = core::InventoryManager::instance()) {
    // Each piece is copied into the hero only if one is equipped; with nothing equipped the member
    // keeps the value it already held.
    if (const core::Weapon* w = inventory->equipedWeapon()) weapon = *w;
    if (const core::Shield* s = inventory->equipedShield()) shield = *s;
    if (const core::Armor* a = inventory->equipedArmor()) armor = *a;
  } else {
    eng::log::debug("hero: no inventory; the default equipment is used");
  }
  attackPower = weapon.damage;
  enchant = weapon.enchant;
  // The talent is a fraction added on top of the weapon's own value: a critical of 10 with a
  // talent of 0.2 gives 12.
  critical = weapon.critical * (1 + Talent(core::TALENT::ATTACK_CRITICAL_RATE_UP));
  buffDamage = 0;
  damageUpPerAttack = 0;
  passiveDamageUp = 0;
  originRange = attackRange;
  // Must follow the assignment of enchant above, since the aura's colour and density are computed
  // from it.
  SetWeaponAura();

  // The maximum health is summed here, before health is filled: the passives add to a fresh
  // base, and the pets' bonus does not depend on the order the game-start handlers run in.
  hp = baseHp;
  if (core::InventoryManager* inventory = core::InventoryManager::instance()) {
    // Every owned shield adds its devilPower, not just the equipped one; the sum starts from the
    // zero set above, so a restart does not count it twice.
    for (const core::Shield* owned : inventory->listShield)
      if (owned) passiveDamageUp += owned->devilPower();
    detail::castPassive(inventory->arrShieldPassiveSkillData, shield.num, "shield");
    detail::castPassive(inventory->arrArmorPassiveSkillData, armor.num, "armour");
  }
  for (const eng::Handle<HeroPet>& pet : arrPet)
    if (const HeroPet* p = pet.get()) hp += p->HealthBonus();

  SetCharacterParts();
  // Filled only after the passives and the pets have had their say on hp, so the hero starts at
  // full health and ShowHealth below shows equal numbers.
  _currentHP = hp;
  ResetBody();
  ShowHealth();
  SetBool("Move", false);
  // The dash animation covers the walk onto the floor; SetFloorStartPosition triggers "Idle" once
  // WalkIn has ended.
  SetTrigger("Dash");
  maxAttackCount = weapon.weapon_type == core::WEAPON_TYPE::SPEAR ? 2 : 1;
  // An entry still running from an earlier start has to end first, or two walk-ins would move the
  // body and start the enemies twice.
  stopSequence(floorEntry_);
  floorEntry_ = startSequence(SetFloorStartPosition(true));
  for (const eng::Handle<HeroPet>& pet : arrPet)
    if (HeroPet* p = pet.get()) {
      p->SetTarget(*this);
      p->ResetPosition();
    }
  // A negative number leaves the trophies as they are. Otherwise only the matching index is shown:
  // 2 in a list of four shows the third and hides the rest, and a number past the end hides them
  // all.
  if (const int trophy = readPref(world(), core::keys::PvP_Equip_Num); trophy >= 0)
    for (std::size_t i = 0; i < arrObj_Trophy.size(); ++i)
      if (eng::GameObject* t = arrObj_Trophy[i].get()) t->setActive(static_cast<int>(i) == trophy);
  if (weapon.weapon_type == core::WEAPON_TYPE::CLAW) demonizationMaxCount *= 2;
}

void PlayerController::SetWeaponAura() {
  eng::ParticleSystem* aura = ps_WeaponAura.get();
  if (!aura) return;
  // Below an enchant of 10 there is no aura, and the early return also keeps the band below from
  // becoming negative.
  if (enchant < 10) {
    aura->stop(false);
    aura->setEnabled(false);
    return;
  }
  // Integer division makes one band per ten levels: 10 to 19 give band 0, 25 gives 1, 129 gives
  // 11, and everything from 130 up shares band 12.
  const int band = enchant < 130 ? enchant / 10 - 1 : 12;
  aura->setEnabled(true);
  aura->settings().startColor = display().WeaponAuraColor(band);
  // The density grows from 100 at enchant 10 to 1000 at 40 and then stays there; 25 is halfway and
  // gives 550.
  aura->settings().rateOverTime = 100 + 900 * eng::clamp01((enchant - 10) / 30.0f);
  aura->play();
}

void PlayerController::SetCharacterParts() {
  const core::InventoryManager* inventory = core::InventoryManager::instance();
  // The item art lives in the inventory, so without one the renderers keep the sprites they have.
  if (!inventory) return;
  const core::ItemSprites& art = inventory->sprites;
  if (eng::SpriteRenderer* s = srWeapon.get()) s->setSprite(weapon.sprite(art));
  if (eng::SpriteRenderer* s = srShield.get()) s->setSprite(shield.sprite(art));
  if (eng::SpriteRenderer* s = srHead.get()) s->setSprite(armor.sprite_Head(art));
  if (eng::SpriteRenderer* s = srBody.get()) s->setSprite(armor.sprite_Body(art));
  if (eng::SpriteRenderer* s = srLegL.get()) s->setSprite(armor.sprite_Leg(art));
  if (eng::SpriteRenderer* s = srLegR.get()) s->setSprite(armor.sprite_Leg(art));
}

void PlayerController::ResetBody() {
  if (eng::GameObject* body = ts_Body.get()) body->setActive(true);
  // The bones are straightened one by one because showing the body again does not by itself undo a
  // rotation left on them.
  for (const eng::Handle<eng::GameObject>& bone : arrBodyT)
    if (eng::GameObject* b = bone.get()) b->transform().setLocalRotation(0);
  if (eng::GameObject* ragdoll = obj_Regdoll.get()) ragdoll->setActive(false);
}

void PlayerController::ShowHealth() {
  // The casts cut off fractions, so a health of 2.7 is displayed as 2.
  display().SetHP(static_cast<int>(_currentHP), static_cast<int>(hp));
  display().SetPvPPlayerHP(static_cast<int>(_currentHP));
}

// --- Floor entry -----------------------------------------------------------------------------

eng::Sequence PlayerController::SetFloorStartPosition(bool isGameStart) {
  // The entry runs in a fixed order: place the hero, show a boss or elite preview if there is one,
  // walk in, wait a second, and only then let the enemies advance.
  const core::GameManager* gm = core::GameManager::instance();
  const BattleFloor* entered = floor();
  // The floor sets the height; without a floor the hero keeps its own, and only x changes.
  const float floorY = entered ? entered->transform().position().y : transform().position().y;
  PlaceBody({kEntryX, floorY});
  if (eng::GameObject* body = ts_Body.get()) body->transform().setLocalPosition({0, 0, 0});
  if (CameraController* cam = camera()) {
    if (!isGameStart) cam->Move(transform().position() + eng::Vec3{0, 0.8f, 0});
    if (gm && gm->isPvPMode) {
      eng::Transform& t = cam->transform();
      // Only the height is replaced, after any Move above, so a PvP match always starts at the
      // rest height while x and z stay.
      t.setPosition({t.position().x, CameraController::kPvPRestHeight, t.position().z});
    }
  }
  // Read once and kept as a plain bool, because it is needed again after the waits below.
  const bool top = entered && entered->IsTopFloor();
  display().SetSkillButtonsEnable(false, top ? 3.5f : 1.5f, true, false);

  if (top) {
    if (gm && gm->isBossEnable) {
      display().SetBossRenderTexture(true);
      // The text key doubles as the fallback name: with a towerCount of 3 and no JsonManager the
      // cut scene shows "BOSS_NAME_3".
      std::string bossName = eng::format("BOSS_NAME_{0}", gm->towerCount);
      if (core::JsonManager* texts = core::JsonManager::instance())
        bossName = texts->GetLanguageText("BOSS_NAME_{0}", gm->towerCount);
      display().ShowCutScene(true, "BOSS", bossName);
      // Runs beside this sequence and hides the cut scene after the same two seconds that are
      // waited below, so the walk-in starts as it closes.
      startSequence(DisableBossCutSceneCoroutine());
    }
    // The top floor waits here even when the boss is disabled and no cut scene was shown.
    co_await eng::wait::seconds(2);
  } else if (entered && entered->IsSaveFloor() && gm &&
             gm->position().absolute() >= readPref(world(), core::keys::LastFloorCount)) {
    // Reached only on a save floor at or beyond the stored LastFloorCount: with 40 stored,
    // position 40 gets the preview and 39 does not.
    ElitePreview();
    co_await eng::wait::seconds(2);
  }

  co_await WalkIn();
  SetTrigger("Idle");
  if (!top) display().SetEnemyCount(true);
  display().SetFloorCount();
  co_await eng::wait::seconds(1);
  StartTurn();
  if (eng::Animator* trophy = ani_Trophy_T2.get()) trophy->setBool("Open", true);
  // Rolled once per floor entry and not at all in PvP. The demon's sequence starts after
  // StartTurn, so its pause of the monsters follows the start of their advance.
  if (gm && !gm->isPvPMode && random().value() < Talent(core::TALENT::GENOCIDE))
    startSequence(SummonDemonCoroutine());
}

eng::Sequence PlayerController::WalkIn() {
  // From kEntryX the target is -4 + 2.5 = -1.5, deliberately past the stop at -2.4. Each step
  // covers a share of the remaining distance, so a target placed on the stop itself would be
  // approached ever more slowly.
  const eng::Vec2 target = transform().position().xy() + eng::Vec2{kWalkInDistance, 0};
  while (transform().position().x < kWalkInStopX) {
    const eng::Vec2 at = transform().position().xy();
    // At 0.02 s per frame this is 4% of the remaining way, 0.1 on the first step. The clamp keeps
    // a frame longer than half a second from overshooting the target.
    const float step = eng::clamp01(2 * time().deltaTime);
    PlaceBody({at.x + (target.x - at.x) * step, at.y});
    co_await eng::wait::nextFrame();
  }
}

eng::Sequence PlayerController::DisableBossCutSceneCoroutine() {
  co_await eng::wait::seconds(2);
  display().ShowCutScene(false, "", "");
}

void PlayerController::ElitePreview() {
  BattleFloor* f = floor();
  if (!f) return;
  // Display-only copies: renderers and animators, no behaviour, bodies or subscriptions.
  std::array<eng::GameObject*, 3> copies{};
  // At most three elites are copied; slots without one stay null and are passed on as null below.
  for (std::size_t i = 0; i < copies.size() && i < f->NamedCount(); ++i)
    if (const CharacterController* elite = f->NamedAt(i))
      copies[i] = detail::displayCopy(world(), elite->gameObject(), 3);
  display().SetNamedRenderTexture(true, copies[0], copies[1], copies[2]);
  display().ShowCutScene(true, "", "");
  startSequence(DisableBossCutSceneCoroutine());
}

void PlayerController::StartTurn() {
  // The flag starts out true and OnWall sets it again, so clearing it here is what lets the next
  // wall contact count.
  isWallCollision = false;
  if (BattleFloor* f = floor()) f->SetMonsterAttack(0);
}

// --- Movement --------------------------------------------------------------------------------

void PlayerController::PlaceBody(eng::Vec2 at) {
  // Jumps the body straight to the point, for placements; the steps of a running move go through
  // MoveBody instead. Without a body the transform is set and its z is kept.
  if (eng::RigidBody* body = rb.get())
    body->teleport(at);
  else
    transform().setPosition(eng::Vec3{at, transform().position().z});
}

void PlayerController::MoveBody(eng::Vec2 to) {
  if (eng::RigidBody* body = rb.get())
    body->movePosition(to);
  else
    transform().setPosition(eng::Vec3{to, transform().position().z});
}

eng::Sequence PlayerController::MoveCoroutine(eng::Vec3 targetPos, float time, bool startTurn,
                                              bool sameSpeed) {
  (void)startTurn;
  const eng::Vec2 start = transform().position().xy();
  const eng::Vec2 target = targetPos.xy();
  // The frame's time counts before the step, so the straight-line move ends on its target.
  float elapsed = 0;
  while (elapsed < time) {
    elapsed += this->time().deltaTime;
    if (sameSpeed) {
      MoveBody(start + (target - start) * clampedTime(elapsed, time));
    } else {
      const eng::Vec2 at = transform().position().xy();
      // Covers a share of the remaining distance per frame: a moveSpeed of 5 at 0.02 s gives 10%.
      // It slows down near the target and may stop short of it when the time runs out.
      MoveBody(at + (target - at) * eng::clamp01(this->time().deltaTime * moveSpeed));
    }
    co_await eng::wait::nextFrame();
  }
  isMove = false;
  SetBool("Move", false);
}

void PlayerController::StartMove(eng::Vec3 targetPos, float time, bool startTurn) {
  isMove = true;
  SetBool("Move", true);
  // The previous move is stopped before the new one takes over the handle; otherwise both would
  // drive the body and the older could no longer be stopped.
  stopSequence(iEnumeratorMove);
  iEnumeratorMove = startSequence(MoveCoroutine(targetPos, time, false, true));
  (void)startTurn;
}

eng::Sequence PlayerController::ColliderEnable(float delay) {
  // A delay of zero or less skips the wait, so collider and gravity return without losing a frame.
  if (delay > 0) co_await eng::wait::seconds(delay);
  if (eng::Collider* c = col.get()) c->setEnabled(true);
  if (eng::RigidBody* body = rb.get()) body->setGravityScale(1);
}

void PlayerController::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  (void)isAttackAgain;
  (void)isHitPvP;
  (void)distanceFactor;
  // While the summoned shield is active the hero cannot be pushed.
  if (const eng::GameObject* s = ts_Shield.get(); s && s->activeSelf()) return;
  // A dash or move left running would pull the body elsewhere while the push brings it back to the
  // line.
  stopSequence(iEnumeratorDash);
  stopSequence(iEnumeratorMove);
  startSequence(PushCoroutine());
}

eng::Sequence PlayerController::PushCoroutine() {
  // The height is fixed at the start, so the push is purely horizontal even if something lifts or
  // drops the body meanwhile.
  const float y = transform().position().y;
  float elapsed = 0;
  while (elapsed < 0.3f) {
    const eng::Vec2 at = transform().position().xy();
    MoveBody({at.x + (kLineX - at.x) * clampedTime(elapsed, 0.3f), y});
    co_await eng::wait::nextFrame();
    // Time is added after the step, so the loop ends before the share reaches its full value; the
    // PlaceBody below closes the remaining gap to the line exactly.
    elapsed += time().deltaTime;
  }
  PlaceBody({kLineX, transform().position().y});
}

void PlayerController::Pause() {
  CharacterController::Pause();
  if (eng::Animator* a = animator.get()) a->setSpeed(0);
  display().SetSkillButtonsEnable(false, 10, true, false);
}

void PlayerController::Resume() {
  CharacterController::Resume();
  if (eng::Animator* a = animator.get()) a->setSpeed(1);
  display().SetSkillButtonsEnable(true, 0, false, false);
}

void PlayerController::ActiveAbility() {
  Play("cha_skill_active");
  BattleFloor* f = floor();
  // Monsters and hero freeze together and are released by two separate calls after the same half
  // second, the hero's on itself and the monsters' on their floor.
  if (f) f->PauseMonster(true, true);
  SpawnEffect(pref_Ability_Common, transform().position(), 1.5f);
  Pause();
  invoke("Resume", 0.5f, [this] { Resume(); });
  if (f) f->invoke("ResumeMonster", 0.5f, [f] { f->ResumeMonster(); });
}

eng::Sequence PlayerController::SummonDemonCoroutine() {
  BattleFloor* f = floor();
  if (f) f->PauseMonster(true, true);
  if (eng::Animator* a = ani_SkillStartEffect.get()) a->setTrigger("Play");
  display().SetSkillButtonsEnable(false, 0.6f, false, false);
  if (!pref_SummonDemon.empty() && world().templates().has(pref_SummonDemon))
    world().instantiate(pref_SummonDemon, nullptr, transform().position());
  else
    eng::log::debug("hero: no summoned demon yet");
  Play("boss_T3_breath-finish");
  co_await eng::wait::seconds(2.5f);
  // The floor is looked up again because the current one may have changed during the wait.
  if (BattleFloor* now = floor()) now->ResumeMonster();
  SetTrigger("Idle");
}

void PlayerController::SetPetTrigger(int index, std::string_view trigger) {
  // The negative test must come first: cast to an unsigned type, -1 would become a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= arrPet.size()) return;
  if (HeroPet* p = arrPet[static_cast<std::size_t>(index)].get()) p->SetTrigger(trigger);
}

void PlayerController::EnablePetAttacks() {
  // Pets 3 and 4 strike the line.
  for (std::size_t i = 3; i < arrPet.size() && i <= 4; ++i)
    if (HeroPet* p = arrPet[i].get()) p->SetAttackEnable(true);
}

// --- Every frame -----------------------------------------------------------------------------

void PlayerController::onUpdate() {
  // While the floor counts as cleared, attackedTime stands still. A press ends that state, unless
  // the result panel is open, where the press belongs to the panel.
  if (isFloorClear) {
    const eng::Input* input = world().service<eng::Input>();
    if (input && input->pointerDown() && !display().IsResultPanelShown()) isFloorClear = false;
  } else {
    attackedTime += time().deltaTime;
  }
}

// --- Contacts --------------------------------------------------------------------------------

void PlayerController::onContactBegin(eng::Collider& other) {
  const std::string& tag = other.tag();
  if (tag == "RightWall")
    OnRightWall();
  else if (tag == "Wall")
    OnWall();
  else if (tag == "Monster" || tag == "Named" || tag == "Boss" || tag == "Chest")
    OnEnemyContact(other);
}

void PlayerController::onTriggerEnter(eng::Collider& other) {
  if (other.tag() == "Barrier") OnBarrier(other);
}

void PlayerController::OnRightWall() {
  if (!InState("hero_idle")) SetTrigger("Idle");
  // Everything below ends the rush of the dash skill; any other contact with this wall only
  // returns the hero to idle.
  if (!isDashSkill) return;
  BattleFloor* f = floor();
  if (f) f->ResumeMonster();
  display().SetSkillButtonsEnable(true, 0, false, false);
  // The enemies advance again only if the rush left some of them.
  if (f && !f->IsClear()) f->SetMonsterAttack(0);
  isDashSkill = false;
}

void PlayerController::OnWall() {
  // One wall contact counts per turn: the flag set below blocks repeats until StartTurn clears it.
  if (isWallCollision || !IsLive()) return;
  SetVelocity({0, 0});
  HitDamage(HIT::MISS, 1);
  StopMove();
  // Placed after StopMove, so no running move can carry the hero off the line again.
  PlaceBody({kLineX, transform().position().y});
  const core::GameManager* gm = core::GameManager::instance();
  // Leaves before the flag is set, so in PvP each new wall contact counts, and no floor monsters
  // are pushed.
  if (gm && gm->isPvPMode) return;
  isWallCollision = true;
  if (BattleFloor* f = floor()) {
    f->StopMonsterAttack();
    f->PushMonster(false, false, 1);
  }
}

void PlayerController::OnEnemyContact(eng::Collider& other) {
  StopMove();
  // Must be tested before StopDash, which ends the sequence. Any enemy contact stops the dash, but
  // only a "Monster" or "Named" takes the dash blow; a boss or chest does not.
  if (isRunning(iEnumeratorDash)) {
    StopDash();
    if (!InState("hero_idle")) SetTrigger("Idle");
    const std::string& tag = other.tag();
    if (tag == "Monster" || tag == "Named")
      if (CharacterController* enemy = other.componentInParents<CharacterController>())
        DashBlow(*enemy);
  }
  if (isGaurd) {
    RestartGuard();
    ShowGuardEffect(false);
  }
}

void PlayerController::OnBarrier(eng::Collider& barrier) {
  const core::GameManager* gm = core::GameManager::instance();
  const bool pvp = gm && gm->isPvPMode;
  BattleFloor* f = floor();
  // With the talent's luck the barrier falls without throwing the hero back: the field freezes
  // through ActiveAbility and the barrier breaks after the same half second. PvP never rolls for
  // it.
  if (!pvp && random().value() < Talent(core::TALENT::BARRIER_SKIP)) {
    if (f) f->PauseMonster(true, true);
    ActiveAbility();
    if (f) f->invoke("BarrierBreak", 0.5f, [f] { f->SetBarrierBreaked(); });
    Play("cha_barrier_break");
    return;
  }
  // Switched off before the checks below, so this collider cannot trigger again even when the hero
  // is not thrown back.
  barrier.setEnabled(false);
  const eng::GameObject* shieldObject = ts_Shield.get();
  // A rushing hero, one already near its line, or one behind the summoned shield is not thrown
  // back.
  if (isDashSkill || transform().position().x <= -2 || (shieldObject && shieldObject->activeSelf()))
    return;
  isGaurd = false;
  SetBool("Guard", false);
  const float d = transform().position().x - kLineX;
  // The limit is 0.7 x 4.6 = 3.22 with the default dashDistance. At x = 0.3, d is 2.6 and
  // "GuardHit" plays; at x = 1.5, d is 3.8 and "Return" plays.
  SetTrigger(d < 0.7f * dashDistance ? "GuardHit" : "Return");
  // The way back takes 0.1 to 1 second by distance: d = 2.6 gives 0.1 + 0.9 x 0.565, about 0.61.
  // The same time is handed to the skill buttons and the move.
  const float t = 0.1f + 0.9f * eng::clamp01(d / dashDistance);
  display().SetSkillButtonsEnable(false, t, false, false);
  StopDash();
  stopSequence(iEnumeratorDeffense);
  StopMove();
  SetVelocity({0, 0});
  const eng::Vec3 at = transform().position();
  // Kept in iEnumeratorMove, so StopMove, StartMove and Push can end this return like any other
  // move.
  iEnumeratorMove = startSequence(MoveCoroutine({kLineX, at.y, at.z}, t, false, false));
}

// --- Small helpers ---------------------------------------------------------------------------

void PlayerController::StopDash() {
  // The velocity is zeroed only if a dash was really running, so calling this without one does not
  // halt other motion. StopMove keeps the same rule.
  if (!isRunning(iEnumeratorDash)) {
    iEnumeratorDash.reset();
    return;
  }
  SetVelocity({0, 0});
  stopSequence(iEnumeratorDash);
}

void PlayerController::StopMove() {
  if (!isRunning(iEnumeratorMove)) {
    iEnumeratorMove.reset();
    return;
  }
  SetVelocity({0, 0});
  stopSequence(iEnumeratorMove);
}

void PlayerController::SpawnEffect(const std::string& templateName, eng::Vec3 at, float lifetime) {
  // An empty or unknown template name is not an error; the effect is simply left out.
  if (templateName.empty() || !world().templates().has(templateName)) return;
  if (eng::GameObject* effect = world().instantiate(templateName, nullptr, at))
    if (lifetime > 0) world().destroy(*effect, lifetime);
}

void PlayerController::SetTrigger(std::string_view trigger) {
  if (eng::Animator* a = animator.get()) a->setTrigger(trigger);
}

void PlayerController::SetBool(std::string_view name, bool value) {
  if (eng::Animator* a = animator.get()) a->setBool(name, value);
}

bool PlayerController::InState(std::string_view state) const {
  const eng::Animator* a = animator.get();
  // Without an animator no state matches, so callers that test for "hero_idle" go on to
  // SetTrigger, which then does nothing.
  return a && a->isInState(state);
}

eng::Vec2 PlayerController::velocity() const {
  const eng::RigidBody* body = rb.get();
  return body ? body->velocity() : eng::Vec2{};
}

void PlayerController::SetVelocity(eng::Vec2 v) {
  if (eng::RigidBody* body = rb.get()) body->setVelocity(v);
}

eng::Animator* PlayerController::AttackEffectAnimator(AttackEffect effect) const {
  switch (effect) {
    case AttackEffect::Stab:
      return ani_StabEffect.get();
    case AttackEffect::SlashUp:
      return ani_AttackEffectUp.get();
    case AttackEffect::SlashDown:
      return ani_AttackEffectDown.get();
    case AttackEffect::Spear1:
      return ani_SpearAttack1.get();
    case AttackEffect::Spear2:
      return ani_SpearAttack2.get();
    case AttackEffect::Claw:
      break;
  }
  // Claw leaves the switch to arrive here, so every path returns an animator handle's value, which
  // may be null.
  return ani_ClawAttack.get();
}

// The hero fights on GameManager.currentFloor (its own fighter field stays unused).
BattleFloor* PlayerController::floor() const {
  return CurrentBattleFloor();
}

CameraController* PlayerController::camera() const {
  const core::GameManager* gm = core::GameManager::instance();
  // Null both without a GameManager and when its camera controller is of another type, so callers
  // have to check the result.
  return gm ? dynamic_cast<CameraController*>(gm->cameraController.get()) : nullptr;
}

core::TowerInterface* PlayerController::tower() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? gm->currentTower.get() : nullptr;
}

void PlayerController::Play(std::string_view clip) {
  // Without a SoundManager the hero stays silent and play goes on; the two helpers below follow
  // the same rule.
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

void PlayerController::PlayRandom(std::string_view group) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->PlayRandom(group, false);
}

void PlayerController::PlayBgm(std::string_view clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->PlayBGM(clip);
}

}  // namespace hero
