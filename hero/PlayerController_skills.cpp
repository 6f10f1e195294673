// The hero's three skill slots (dash skill from the armour, shield skill from the shield,
// attack skill from the weapon): the charge step, the opening every cast shares and the three
// cast sequences; and the hero's links to the talents, deed counters and display.
//
// A cast is not held in a field and is never interrupted by a newer one: the buttons stay
// locked while it runs. A death stops it with every other sequence of the hero.

#include <algorithm>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hero/CameraController.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

// ATTACK leaves the switch for the shared return, so a value outside the enum also reads as
// "ATTACK" and the caller gets a string for it too.
const char* slotName(core::SKILL slot) {
  switch (slot) {
    case core::SKILL::DASH:
      return "DASH";
    case core::SKILL::DEFFENSE:
      return "DEFFENSE";
    case core::SKILL::ATTACK:
      break;
  }
  return "ATTACK";
}

std::size_t index(core::SKILL slot) {
  return static_cast<std::size_t>(slot);
}

// Entry i of a tuning table, clamped to its ends (the tables have three entries; the last one
// serves every count beyond). 0 for an empty table.
template <typename T>
float entry(const std::vector<T>& table, int i) {
  // Without this test `last` would be -1 and std::clamp would get an upper bound below its lower
  // one, which is undefined.
  if (table.empty()) return 0;
  const int last = static_cast<int>(table.size()) - 1;
  return static_cast<float>(table[static_cast<std::size_t>(std::clamp(i, 0, last))]);
}

}  // namespace

// --- Charging ------------------------------------------------------------------------------------

int PlayerController::SkillCapacity(core::SKILL slot) const {
  // The grade of the item behind the slot, taken as a number, is the count of bubbles the slot can
  // hold.
  switch (slot) {
    case core::SKILL::DASH:
      return static_cast<int>(armor.grade);
    case core::SKILL::DEFFENSE:
      return static_cast<int>(shield.grade);
    case core::SKILL::ATTACK:
      break;
  }
  return static_cast<int>(weapon.grade);
}

// The price of the next bubble when `bubbles` are already held: 0 held reads the first entry, 2 or
// more the third. Without a DataManager it is 0, which ChargeSkill raises to 1.
float PlayerController::ChargeSteps(core::SKILL slot, int bubbles) const {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) return 0;
  const int i = std::min(bubbles, 2);
  switch (slot) {
    case core::SKILL::DASH:
      return entry(data->ARMOR_SKILL_CHARGE_COUNT, i);
    case core::SKILL::DEFFENSE:
      return entry(data->SHIELD_SKILL_CHARGE_COUNT, i);
    case core::SKILL::ATTACK:
      break;
  }
  switch (weapon.weapon_type) {
    case core::WEAPON_TYPE::SPEAR:
      return entry(data->WEAPON_SKILL_CHARGE_COUNT_SPEAR, i);
    case core::WEAPON_TYPE::CLAW:
      return entry(data->WEAPON_SKILL_CHARGE_COUNT_CLAW, i);
    case core::WEAPON_TYPE::SWORD:
      break;
  }
  return entry(data->WEAPON_SKILL_CHARGE_COUNT_SWORD, i);
}

// Adds one step to the slot's gauge. With a cost of 3 the gauge goes to 1, then 2, and the third
// step turns it into a bubble and sets it back to 0.
void PlayerController::ChargeSkill(core::SKILL slot) {
  const std::size_t k = index(slot);
  if (arrBubbleCount[k] >= SkillCapacity(slot)) return;
  // The attack slot takes no steps while an effect of a weapon skill is still set on the hero; the
  // other two slots charge regardless.
  if (slot == core::SKILL::ATTACK && (buffDamage != 0 || claw2ndAttack != 0 || isEnableSpearSkill1))
    return;
  // A table of zeros would make every step a bubble; one step is the least a bubble costs.
  const float steps = std::max(ChargeSteps(slot, arrBubbleCount[k]), 1.0f);
  arrSkillCurrentGage[k] += 1;
  // Kept for OpenSkill, which passes the stored cost to the display when it empties the slot.
  if (slot == core::SKILL::ATTACK) arrSkillMaxGage[k] = steps;
  if (arrSkillCurrentGage[k] >= steps) {
    ++arrBubbleCount[k];
    arrSkillCurrentGage[k] = 0;
  }
  // Dash and shield show the cost of the bubble now being filled, looked up again after the count
  // may have grown; attack shows the cost just used. With costs of 3 and then 5, the step that
  // earns the first bubble shows 0 of 5 for dash but 0 of 3 for attack.
  const float shown =
      slot == core::SKILL::ATTACK ? steps : std::max(ChargeSteps(slot, arrBubbleCount[k]), 1.0f);
  display().AddSkillGage(slot, arrBubbleCount[k], arrSkillCurrentGage[k], shown);
}

// --- The buttons ---------------------------------------------------------------------------------

void PlayerController::Click_DashSkill() {
  PressSkill(core::SKILL::DASH);
}

void PlayerController::Click_DeffenseSkill() {
  PressSkill(core::SKILL::DEFFENSE);
}

void PlayerController::Click_AttackSkill() {
  // Refused before PressSkill, so the bubbles stay in the slot for a later press.
  if (incarnation.get()) {
    eng::log::debug("hero: the attack skill waits while the weapon buff runs");
    return;
  }
  PressSkill(core::SKILL::ATTACK);
}

void PlayerController::PressSkill(core::SKILL slot) {
  // The buttons are usable only with a bubble; a press without one would cast with strength 0.
  if (arrBubbleCount[index(slot)] <= 0) {
    eng::log::info("hero: skill {} pressed with an empty slot; ignored", slotName(slot));
    return;
  }
  display().DisableSkillButton(slot);
  if (eng::Animator* a = ani_Trophy_T3.get()) a->setTrigger("Open");
  switch (slot) {
    case core::SKILL::DASH:
      startSequence(DashSkillCoroutine());
      break;
    case core::SKILL::DEFFENSE:
      startSequence(DeffenseSkillCoroutine());
      break;
    case core::SKILL::ATTACK:
      startSequence(AttackSkillCoroutine());
      break;
  }
}

// --- The opening every cast shares ---------------------------------------------------------------

PlayerController::SkillOpening PlayerController::OpenSkill(core::SKILL slot) {
  const std::size_t k = index(slot);
  Play("cha_skill_active");
  SkillOpening o;
  // Read before the slot is emptied below: the count in `o` is the cast's strength for the rest of
  // its sequence.
  o.bubbles = arrBubbleCount[k];
  // A draw below the talent's value keeps the bubbles: with a value of 0.2, a draw of 0.15 keeps
  // them and one of 0.35 spends them.
  o.kept = random().value() < Talent(core::TALENT::SKILL_GAUGE_UP);
  if (o.kept) {
    ActiveAbility();
  } else if (arrBubbleCount[k] > 0) {
    // Only a full slot loses its gauge too. With room for 3, a cast from 2 bubbles and 4 steps
    // leaves 0 bubbles and those 4 steps towards the next one.
    const int full = std::min(SkillCapacity(slot), 3);
    if (arrBubbleCount[k] >= full) arrSkillCurrentGage[k] = 0;
    arrBubbleCount[k] = 0;
    display().AddSkillGage(slot, 0, arrSkillCurrentGage[k], arrSkillMaxGage[k]);
  }
  return o;
}

// Awaited by a cast whose bubbles were kept, so that cast freezes the floor half a second later
// than a paid one. The bubble count was never touched; only the button, the effect and the sound
// are handled here.
eng::Sequence PlayerController::KeptSkillFlash(core::SKILL slot) {
  co_await eng::wait::seconds(0.5f);
  display().ChargeSkillButton(slot);
  SpawnEffect(pref_RedBomb, transform().position(), 2);
  Play("cha_skill_reset");
}

// Runs after any kept flash and before the cast's own wait: it counts the deeds, stops the hero
// and pauses the floor. Each cast sequence must resume the floor itself.
void PlayerController::FreezeForSkill(core::SKILL slot, const SkillOpening& o) {
  switch (slot) {
    case core::SKILL::DASH:
      AddQuestCount(core::QUEST_LIST::PLAY_ARMOR_SKILL, 1);
      break;
    case core::SKILL::DEFFENSE:
      AddQuestCount(core::QUEST_LIST::PLAY_SHIELD_SKILL, 1);
      break;
    case core::SKILL::ATTACK:
      AddQuestCount(
          weapon.weapon_type == core::WEAPON_TYPE::SPEAR  ? core::QUEST_LIST::PLAY_SPEAR_SKILL
          : weapon.weapon_type == core::WEAPON_TYPE::CLAW ? core::QUEST_LIST::PLAY_CLAW_SKILL
                                                          : core::QUEST_LIST::PLAY_SWORD_SKILL,
          1);
      break;
  }
  // Uses the count saved in `o`, because a paid cast has already set the slot's own count to 0.
  if (o.bubbles == 3) AddQuestCount(core::QUEST_LIST::PLAY_SKILL_3STACK, 1);
  if (o.bubbles == 2) AddQuestCount(core::QUEST_LIST::PLAY_SKILL_2STACK, 1);
  if (o.bubbles == 1) AddQuestCount(core::QUEST_LIST::PLAY_SKILL_1STACK, 1);
  SetVelocity({0, 0});
  if (BattleFloor* f = floor()) f->PauseMonster(slot == core::SKILL::ATTACK, !o.kept);
  if (eng::Animator* a = ani_SkillStartEffect.get()) a->setTrigger("Play");
}

// --- Dash skill: a rush through the line ---------------------------------------------------------

float PlayerController::RushDamage(int bubbles) const {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) return 0;
  float factor = data->ARMOR_SKILL_DAMATA_FACTOR_SWORD;
  if (weapon.weapon_type == core::WEAPON_TYPE::SPEAR)
    factor = data->ARMOR_SKILL_DAMATA_FACTOR_SPEAR;
  if (weapon.weapon_type == core::WEAPON_TYPE::CLAW) factor = data->ARMOR_SKILL_DAMATA_FACTOR_CLAW;
  // The table starts at one bubble, hence the -1. With a final damage of 100, an entry of 1.5, a
  // weapon factor of 1 and a talent of 0.2, the rush hits for 100 * 1.5 * 1 * 1.2 = 180.
  return finalDamage() * entry(data->ARMOR_SKILL_DAMAGE, bubbles - 1) * factor *
         (1 + Talent(core::TALENT::HEAVY_DASH));
}

void PlayerController::EndRush(bool clear) {
  SetVelocity({0, 0});  // the rush moved the body by velocity: it stops where it ended
  SetTrigger("Idle");
  if (BattleFloor* f = floor()) f->ResumeMonster();
  // Gives the buttons back at once, since a rush cut short ends before the 1.6 seconds its cast
  // locked them for.
  display().SetSkillButtonsEnable(true, 0, false, false);
  if (clear) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  } else if (BattleFloor* f = floor()) {
    f->SetMonsterAttack(0);
  }
  // DashSkillCoroutine tests this flag every frame, so clearing it also stops a rush that is still
  // running.
  isDashSkill = false;
}

eng::Sequence PlayerController::DashSkillCoroutine() {
  const SkillOpening o = OpenSkill(core::SKILL::DASH);
  if (o.kept) co_await KeptSkillFlash(core::SKILL::DASH);
  isDashSkill = true;
  // Fixed before the wait: the rush heads for x = 2.3 at the height the hero has now.
  const eng::Vec3 target{2.3f, transform().position().y, transform().position().z};
  FreezeForSkill(core::SKILL::DASH, o);
  display().SetSkillButtonsEnable(false, 1.6f, false, false);
  co_await eng::wait::seconds(0.6f);
  SetTrigger("DashSkill");
  Play("cha_skill_rush");
  // The rush lasts at most one second, one pass a frame; together with the 0.6 seconds before it,
  // that makes the 1.6 seconds of the button lock.
  for (float t = 0; t < 1; t += time().deltaTime) {
    // The right wall ended the rush (OnRightWall).
    if (!isDashSkill) {
      SetVelocity({0, 0});
      co_return;
    }
    const eng::Vec2 at = transform().position().xy();
    // A share of the distance left, so the rush slows as it nears the target. With a frame of 0.02
    // s and a moveSpeed of 5 the share is 0.2: from x = 0.3 the hero moves 0.4 of the remaining
    // 2.0. The upper limit of 1 keeps a long frame from overshooting.
    const float step = std::clamp(2 * time().deltaTime * moveSpeed, 0.0f, 1.0f);
    MoveBody({at.x + (target.x - at.x) * step, at.y + (target.y - at.y) * step});
    BattleFloor* f = floor();
    CharacterController* front = f ? f->GetTarget() : nullptr;
    // Also true for a target already behind the hero, where the difference is negative. While
    // HitDamage returns true the rush goes on and can strike again next frame; false ends it on
    // the spot.
    if (front && front->transform().position().x - at.x < 1) {
      if (front->HitDamage(HIT::MISS, RushDamage(o.bubbles))) {
        if (CameraController* c = camera()) c->Shake(0.06f, 0.5f);
      } else {
        EndRush(f->IsClear());
        co_return;
      }
    }
    co_await eng::wait::nextFrame();
  }
  SetVelocity({0, 0});
  // The flag may have been cleared during the last frame's wait; the rush has then been ended
  // elsewhere and must not be finished twice.
  if (!isDashSkill) co_return;
  BattleFloor* f = floor();
  if (f && f->IsClear())
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  SetTrigger("Idle");
  if (f) {
    // Unlike EndRush, a rush that ran its full time orders the attack only when there is a front
    // enemy and it is not moving.
    f->ResumeMonster();
    if (const CharacterController* front = f->GetTarget(); front && !front->isMoving)
      f->SetMonsterAttack(0);
  }
  isDashSkill = false;
}

// --- Shield skill: a shield that holds the line --------------------------------------------------

float PlayerController::ShieldSeconds(int bubbles) const {
  const core::DataManager* data = core::DataManager::instance();
  const float base = data ? entry(data->SHIELD_SKILL_TIME, bubbles - 1) : 0;
  // The talent lengthens the time by its share: 3 seconds with a talent of 0.5 become 4.5. Without
  // a DataManager the result is 0.
  return base * (1 + Talent(core::TALENT::SHIELD_TIME_UP));
}

// The floor stands still only for the summoning, 0.6 + 1 seconds; it resumes while the shield is
// up, so the shield's time runs against a moving line.
eng::Sequence PlayerController::DeffenseSkillCoroutine() {
  const SkillOpening o = OpenSkill(core::SKILL::DEFFENSE);
  if (o.kept) co_await KeptSkillFlash(core::SKILL::DEFFENSE);
  FreezeForSkill(core::SKILL::DEFFENSE, o);
  display().SetSkillButtonsEnable(false, 1.996f, false, false);
  co_await eng::wait::seconds(0.6f);
  if (eng::GameObject* s = ts_Shield.get()) {
    // Placed once, where the hero stands now, a little to the right; nothing in this sequence
    // moves it afterwards.
    const eng::Vec3 at = transform().position();
    s->transform().setPosition({at.x + 0.05f, at.y, at.z});
    s->setActive(true);
  }
  Play("skill_shield_summon");
  co_await eng::wait::seconds(1);
  if (BattleFloor* f = floor()) f->ResumeMonster();
  co_await eng::wait::seconds(ShieldSeconds(o.bubbles));
  Play("skill_shield_unsummon");
  if (eng::GameObject* s = ts_Shield.get())
    if (auto* a = s->getComponentInChildren<eng::Animator>())
      a->setTrigger(o.bubbles == 3 ? "Out2" : "Out1");
  // Only a cast of three bubbles ends in an explosion that pushes the line back; it also has its
  // own closing trigger above.
  if (o.bubbles == 3) {
    Play("skill_shield_explosion");
    if (BattleFloor* f = floor()) f->PushMonster(true, false, 1);
  }
  // The shield stays active while its animator plays the closing; switched off at once, it would
  // vanish without it.
  co_await eng::wait::seconds(0.7f);
  if (eng::GameObject* s = ts_Shield.get()) s->setActive(false);
}

// --- Attack skill: the weapon's own skill effect -------------------------------------------------

eng::Sequence PlayerController::AttackSkillCoroutine() {
  const SkillOpening o = OpenSkill(core::SKILL::ATTACK);
  if (o.kept) co_await KeptSkillFlash(core::SKILL::ATTACK);
  FreezeForSkill(core::SKILL::ATTACK, o);
  display().SetSkillButtonsEnable(false, 0.6f, false, false);
  co_await eng::wait::seconds(0.6f);
  core::InventoryManager* inventory = core::InventoryManager::instance();
  // CastWeaponSkill starts the effect and returns how many seconds the hero is held. Without an
  // inventory nothing is cast and the hold is 1 second.
  const float hold = inventory ? inventory->CastWeaponSkill(o.bubbles) : 1;
  // A second lock, because the first covered only the opening: the hold is not known until the
  // skill is cast.
  display().SetSkillButtonsEnable(false, hold, false, false);
  co_await eng::wait::seconds(hold);
  if (BattleFloor* f = floor()) f->ResumeMonster();
  SetTrigger("Idle");
}

// --- Neighbours ------------------------------------------------------------------------------

float PlayerController::Talent(core::TALENT talent) const {
  // 0 when there are no talents, which leaves a factor of the form 1 + Talent at 1 and keeps no
  // bubbles by chance.
  const core::TalentValues* talents = talents_.get(world());
  return talents ? talents->GetValue(talent) : 0;
}

int PlayerController::TalentLevel(core::TALENT talent) const {
  const core::TalentValues* talents = talents_.get(world());
  return talents ? talents->GetLevel(talent) : 0;
}

// Missing counters are only logged, so a cast runs the same without them.
void PlayerController::AddQuestCount(core::QUEST_LIST deed, int amount) {
  if (core::QuestCounters* quests = quests_.get(world()))
    quests->AddCount(deed, amount);
  else
    eng::log::debug("hero: no quest counters for deed {}", static_cast<int>(deed));
}

// The front display wins over the ordinary one, and nullDisplay_ stands in when neither is found,
// so callers use the result without a null test.
HeroDisplay& PlayerController::display() const {
  if (HeroDisplay* d = frontDisplay_.get(world())) return *d;
  if (HeroDisplay* d = display_.get(world())) return *d;
  return nullDisplay_;
}

}  // namespace hero
