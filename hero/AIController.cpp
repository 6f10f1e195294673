// The PvP opponent's set-up for a match (from the stored rating and the match's level) and its
// per-frame decisions.

#include "hero/AIController.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/util/Numbers.h"
#include "hero/BattleFloor.h"
#include "hero/HeroPrefs.h"
#include "hero/Pet.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

constexpr int kScorePerTier = 600;
constexpr int kScorePerStep = 100;
constexpr int kMaxWeaponLevel = 36;
constexpr int kWeaponLevelScoreEnd = 3600;
constexpr int kMaxPlainWeaponLevel = 42;

// The set-up's draws among the default card lists, by level: [first, end).
constexpr std::array<std::array<int, 2>, 4> kCardRange{{{0, 8}, {4, 11}, {4, 12}, {8, 12}}};

// Returns null for an empty list or an empty entry, so callers must test the result. An index past
// the end falls back to the last card with a warning, a negative one to the first without. The
// list keeps ownership.
template <typename T>
const T* clampedEntry(const std::vector<std::unique_ptr<T>>& list, int index, const char* what) {
  if (list.empty()) return nullptr;
  const int last = static_cast<int>(list.size()) - 1;
  if (index > last) {
    eng::log::warning("opponent: {} index {} beyond the {} cards; card {} is used", what, index,
                      list.size(), last);
    index = last;
  }
  return list[static_cast<std::size_t>(std::max(index, 0))].get();
}

}  // namespace

// Rounds to one decimal with halves going to the even digit: 101.25 is scaled to 1012.5 and gives
// 101.2. The scaling is done in double so that the product adds no float error.
float roundDamage(float v) {
  return static_cast<float>(eng::roundHalfEven(static_cast<double>(v) * 10) / 10);
}

// --- Start and subscriptions -----------------------------------------------------------------

void AIController::onCreate() {
  if (core::GameManager::instance()) subscribe();
}

void AIController::Begin() {
  // Tries again for the case that no GameManager existed yet in onCreate; if that call succeeded,
  // this one returns at once.
  subscribe();
  targetMoveSpeed = moveSpeed;
}

void AIController::subscribe() {
  if (subscribed_) return;
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) return;
  // Set only after the manager was found, so an early failed call can be repeated. Without the
  // flag a second call would add a second handler, and one game start would run Initialize twice.
  subscribed_ = true;
  gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
}

// --- Damage and display ------------------------------------------------------------------------

float AIController::finalDamage() const {
  // Each enchant level adds a tenth of the weapon's damage. The bonuses are summed before they
  // multiply, and buffDamage is added last, unscaled: damage 10, enchant 5, bonuses of 0.2 in
  // total and a buff of 3 give 15 * 1.2 + 3 = 21.
  const float d = weapon.damage * (1 + 0.1f * static_cast<float>(weapon.enchant));
  return d * (1 + devilPower + damageUpPerAttack + damageUpByWeaponType) + buffDamage;
}

// Prefers the front display, then the other one. The null display as a last resort lets callers
// use the reference without a test.
HeroDisplay& AIController::display() const {
  if (HeroDisplay* d = frontDisplay_.get(world())) return *d;
  if (HeroDisplay* d = display_.get(world())) return *d;
  return nullDisplay_;
}

BattleFloor* AIController::casterFloor() const {
  return OpponentBattleFloor();
}

void AIController::ShowHealth() {
  // The fraction is cut off for the display only; _currentHP keeps it.
  if (core::PvPDisplay* d = pvpDisplay()) d->SetAIHP(static_cast<int>(_currentHP));
}

// Raises the maximum and also fills current health up to it, so damage taken before the call is
// undone.
void AIController::AddHP(int addHP) {
  hp += static_cast<float>(addHP);
  _currentHP = hp;
  ShowHealth();
}

// --- Set-up ------------------------------------------------------------------------------------

void AIController::Initialize() {
  core::GameManager* gm = core::GameManager::instance();
  const int s = readPref(world(), core::keys::PvPScore);
  const int k = s / kScorePerTier;
  // The clamp matters because level indexes the four rows of kCardRange below.
  const int level = gm ? std::clamp(gm->pvpLevel, 0, 3) : 0;
  dead_ = false;
  isStart = false;
  _isPlaying = false;
  // Starts from the base value in each match; otherwise the pet's extra health added below would
  // pile up from match to match.
  hp = baseHp;

  // 1. Trophy.
  if (s >= kScorePerTier && !arrObj_Trophy.empty()) {
    int n = 1;
    // The score widens the choice to the first n trophies: 1300 gives n = 2 and so index 0 or 1,
    // and from 3000 on it is 5. A second draw then decides whether the chosen one is shown or
    // hidden.
    if (s >= 1200) n = s < 1800 ? 2 : s < 2400 ? 3 : s < 3000 ? 4 : 5;
    const int index = n == 1 ? 0 : random().index(n);
    const bool shown = random().value() < 0.5f;
    if (static_cast<std::size_t>(index) < arrObj_Trophy.size())
      if (eng::GameObject* t = arrObj_Trophy[static_cast<std::size_t>(index)].get())
        t->setActive(shown);
  }
  // 2-3. Pets kept, and pet 2's heart.
  KeepPets(level);
  // Must follow KeepPets, which may just have hidden this pet; only a pet still active gives the
  // heart.
  if (arrPet.size() > 2)
    if (const Pet* p = arrPet[2].get(); p && p->gameObject().activeSelf()) AddHP(1);

  // 4. Devil power.
  const int tier = std::clamp(k, 0, 7);
  // Position inside the tier, 0 to 5. Score 1430 is tier 2 with 230 points left, so step 2, and
  // base is minDevilPower[2] + 2 * addDevilPower[2]. The draw below then adds up to a fifth.
  const int step = s % kScorePerTier / kScorePerStep;
  const float base = minDevilPower[static_cast<std::size_t>(tier)] +
                     addDevilPower[static_cast<std::size_t>(tier)] * static_cast<float>(step);
  devilPower = random().range(base, 1.2f * base);

  // 5. Armour and shield from the default cards.
  const auto& range = kCardRange[static_cast<std::size_t>(level)];
  // rangeInt includes both ends, hence the - 1: level 1 draws from cards 4 to 10. Both indexes are
  // used again in step 13 to find the matching passives.
  const int index = random().rangeInt(range[0], range[1] - 1);
  const int index2 = random().rangeInt(range[0], range[1] - 1);
  core::InventoryManager* inventory = core::InventoryManager::instance();
  if (inventory) {
    if (const core::Armor* a = clampedEntry(inventory->listArmorDefaultData, index, "armour"))
      armor = *a;
    if (const core::Shield* sh = clampedEntry(inventory->listShieldDefaultData, index2, "shield"))
      shield = *sh;
  } else {
    eng::log::debug("opponent: no inventory; the default cards are used");
  }

  // 6. Behaviour.
  attackMaxDelay = random().range(random_AttackSpeed[0], random_AttackSpeed[1]);
  dashDistance = random().range(random_DashDistance[0], random_DashDistance[1]);
  dashDelay = random().range(random_DashTime[0], random_DashTime[1]);
  deffenseDistance = random().range(random_DeffenseDisatance[0], random_DeffenseDisatance[1]);

  // 7-11. Weapon.
  BuildWeapon(s, level);

  // 12. Fighter values.
  maxAttackCount = weapon.weapon_type == core::WEAPON_TYPE::SPEAR ? 2 : 1;
  // These fields repeat weapon values and must be refreshed after each BuildWeapon; SetWeaponAura
  // reads enchant from here, not from the weapon.
  attackPower = weapon.damage;
  enchant = weapon.enchant;
  critical = weapon.critical;
  // Cleared before the passives are cast, so that a bonus from the last match does not carry over
  // while one from a cast below stays.
  buffDamage = 0;
  damageUpPerAttack = 0;
  originRange = attackRange;

  // 13. Passives, cast for the opponent.
  if (inventory) {
    const auto cast = [](const std::vector<std::unique_ptr<core::SkillData>>& assets, int i,
                         const char* what) {
      // Unlike the card lookup, an index past the end is not moved to the last entry: the passive
      // is skipped with a warning.
      if (i >= 0 && static_cast<std::size_t>(i) < assets.size() &&
          assets[static_cast<std::size_t>(i)])
        assets[static_cast<std::size_t>(i)]->CastByAI(0);
      else
        eng::log::warning("opponent: no {} passive asset {}; it casts nothing", what, i);
    };
    cast(inventory->arrShieldPassiveSkillData, index2, "shield");
    cast(inventory->arrArmorPassiveSkillData, index, "armour");
  }

  // 14. Health.
  _currentHP = hp;
  ShowHealth();
  arrBubbleCount = {0, 0, 0};
  arrSkillCurrentGage = {0, 0, 0};
  // 15-16. Aura, looks, walk-in, thresholds.
  SetWeaponAura();
  SetCharacterParts();
  if (eng::GameObject* body = ts_Body.get()) body->setActive(true);
  if (eng::GameObject* ragdoll = obj_Regdoll.get()) ragdoll->setActive(false);
  if (eng::Collider* c = col.get()) c->setEnabled(true);
  // A walk-in still running from an earlier set-up has to end first, or two sequences would run
  // side by side.
  stopSequence(walkIn_);
  walkIn_ = startSequence(WalkIn());
  // Needs the armour chosen in step 5, because its grade bounds the thresholds.
  for (int slot = 0; slot < kSkillSlots; ++slot)
    SetSkillMaxStack(slot);
  for (const eng::Handle<Pet>& h : arrPet)
    if (Pet* p = h.get()) {
      p->SetTarget(*this);
      p->ResetPosition();
    }
}

// b is the number of pets to keep: 0 or 1 at level 0, 1 to 3 at level 1, 2 to 5 at level 2. From
// level 3 on nothing is hidden. A short pet list is left as it is, with a warning.
void AIController::KeepPets(int level) {
  if (level >= 3) return;
  int b = 5;
  if (level == 0) b = random().rangeInt(0, 1);
  if (level == 1) b = random().rangeInt(1, 3);
  if (level == 2) b = random().rangeInt(2, 5);
  if (b > 4 || arrPet.size() < kPetCount) {
    if (arrPet.size() < kPetCount && b <= 4)
      eng::log::warning("opponent: {} pets instead of {}; none is hidden", arrPet.size(),
                        kPetCount);
    return;
  }
  for (int hidden = 0; hidden < kPetCount - b; ++hidden) {
    // Rebuilt on each pass because the pass before hid one pet; this way no pet is drawn twice.
    // The loop ends early when no active pet is left.
    std::vector<Pet*> shown;
    for (const eng::Handle<Pet>& h : arrPet)
      if (Pet* p = h.get(); p && p->gameObject().activeSelf()) shown.push_back(p);
    if (shown.empty()) break;
    shown[static_cast<std::size_t>(random().index(static_cast<int>(shown.size())))]
        ->gameObject()
        .setActive(false);
  }
}

// Fills a local weapon and assigns it as a whole at the end. The order counts: grade decides the
// enchant range and the final item level, type decides the damage bounds, and level and grade
// together scale damage and critical.
void AIController::BuildWeapon(int s, int level) {
  const core::DataManager* data = core::DataManager::instance();
  const core::GameManager* gm = core::GameManager::instance();
  const int k = s / kScorePerTier;
  core::Weapon w;
  // One level per 100 points, starting at 1: score 1430 gives 15, and 3600 or more stays at 36. An
  // epic weapon replaces this value below.
  w.itemLevel = s < kWeaponLevelScoreEnd ? s / kScorePerStep + 1 : kMaxWeaponLevel;
  w.weapon_type = static_cast<core::WEAPON_TYPE>(random().rangeInt(0, 2));

  const int maxScore = core::GameManager::kPvPMaxScore;
  // j and wide set the enchant range. Score 1430 has k = 2, so level 1 gives j = 3 and a draw from
  // 24 to 32, and level 2 gives j = 4 and 32 to 56. At the top score the range is 16 * j to 16 * j
  // + 50 and wide is not used.
  int j = k;
  int wide = 8;
  switch (level) {
    case 0:
      w.grade = core::ITEM_GRADE::LEGENDARY;
      break;
    case 1:
      w.grade = random().value() < 0.5f ? core::ITEM_GRADE::LEGENDARY : core::ITEM_GRADE::HELL;
      j = k + 1;
      break;
    case 2:
      w.grade = core::ITEM_GRADE::HELL;
      j = k + 2;
      wide = 24;
      break;
    default:
      w.grade = core::ITEM_GRADE::EPIC;
      j = k + 4;
      wide = 24;
      break;
  }
  w.enchant = s < maxScore ? random().rangeInt(8 * j, 8 * j + wide)
                           : random().rangeInt(16 * j, 16 * j + 50);
  if (w.grade == core::ITEM_GRADE::EPIC) {
    const int towers = gm ? std::max(1, gm->maxTowerCount) : 1;
    // Limited by the tower count, with at least one tower assumed, so that h is a valid tower
    // index. The level is the last of that tower's six: h = 2 gives 18.
    const int h = std::clamp(k, 0, towers - 1);
    w.itemLevel = 6 * h + 6;
    core::InventoryManager* inventory = core::InventoryManager::instance();
    if (inventory && !inventory->arrEpicWeaponDefaultData.empty()) {
      const auto& epics = inventory->arrEpicWeaponDefaultData;
      std::size_t e = static_cast<std::size_t>(h);
      if (e >= epics.size()) {
        eng::log::warning("opponent: no epic default weapon {}; {} is used", h, epics.size() - 1);
        e = epics.size() - 1;
      }
      // Replaces the type drawn above, so the skill and damage bounds chosen below fit the epic
      // weapon.
      w.weapon_type = epics[e].type;
    }
  } else {
    w.itemLevel = std::clamp(w.itemLevel, 1, kMaxPlainWeaponLevel);
  }
  // The buff skill of its type; an epic weapon casts its kind instead.
  w.swordSkill = core::SWORD_SKILL::NONE;
  w.spearSkill = core::SPEAR_SKILL::NONE;
  w.clawSkill = core::CLAW_SKILL::NONE;
  // Damage bounds per level used when there is no DataManager.
  float lo = 3, hi = 4.5f;
  switch (w.weapon_type) {
    case core::WEAPON_TYPE::SWORD:
      w.swordSkill = core::SWORD_SKILL::SWORD_BUFF_1;
      if (data) lo = data->WEAPON_MIN_DAMAGE_SWORD, hi = data->WEAPON_MAX_DAMAGE_SWORD;
      break;
    case core::WEAPON_TYPE::SPEAR:
      w.spearSkill = core::SPEAR_SKILL::SPEAR_BUFF_1;
      if (data) lo = data->WEAPON_MIN_DAMAGE_SPEAR, hi = data->WEAPON_MAX_DAMAGE_SPEAR;
      break;
    case core::WEAPON_TYPE::CLAW:
      w.clawSkill = core::CLAW_SKILL::CLAW_BUFF_1;
      if (data) lo = data->WEAPON_MIN_DAMAGE_CLAW, hi = data->WEAPON_MAX_DAMAGE_CLAW;
      break;
  }
  float f = 1;
  if (data && !data->WEAPON_DAMAGE_GRADE_FACTOR.empty()) {
    const int last = static_cast<int>(data->WEAPON_DAMAGE_GRADE_FACTOR.size()) - 1;
    // Grades above 3 share the factor of grade 3, and a shorter table gives its last entry instead
    // of being read past its end.
    f = data->WEAPON_DAMAGE_GRADE_FACTOR[static_cast<std::size_t>(
        std::clamp(static_cast<int>(w.grade), 0, std::min(3, last)))];
  }
  const float towerFactor = data ? data->WEAPON_TOWER_FACTOR : 1.5f;
  // The integer division makes steps of six levels: 1 to 6 give exponent 0, 7 to 12 give 1. Level
  // 15 with factor 1.5 gives 1.5^2 = 2.25, so bounds of 3 and 4.5 with f = 1 become 101.2 and
  // 151.9 below.
  const float p = std::pow(towerFactor, static_cast<float>((w.itemLevel - 1) / 6));
  const float level_ = static_cast<float>(w.itemLevel);
  w.minDamage = roundDamage(lo * level_ * f * p);
  w.maxDamage = roundDamage(hi * level_ * f * p);
  w.damage = roundDamage(random().range(w.minDamage, w.maxDamage));
  const auto g = static_cast<std::size_t>(std::clamp(static_cast<int>(w.grade), 0, 4));
  // The upper bound grows twice as fast per level as the lower one, so the spread widens: level 15
  // adds 0.0225 to the minimum and 0.045 to the maximum.
  w.minCritical = arrWeaponMinCriticalWithGrade[g] + 0.0015f * level_;
  w.maxCritical = 0.003f * level_ + arrWeaponMaxCriticalWithGrade[g];
  w.critical = random().range(w.minCritical, w.maxCritical);
  weapon = w;
}

void AIController::SetWeaponAura() {
  eng::ParticleSystem* aura = ps_WeaponAura.get();
  if (!aura) return;
  if (enchant < 10) {
    aura->stop(false);
    aura->setEnabled(false);
    return;
  }
  aura->setEnabled(true);
  // The colour changes every ten enchant levels: 10 to 19 is index 0, and from 130 on it stays at
  // 12. The rate below runs from 100 at enchant 10 through 550 at 25 to 1000 at 40 and above.
  aura->settings().startColor = display().WeaponAuraColor(std::min(enchant / 10 - 1, 12));
  aura->settings().rateOverTime = 100 + 900 * std::min((enchant - 10) / 30.0f, 1.0f);
  aura->play();
}

// Reads the chosen weapon, shield and armour, so it has to run after they are set. Missing
// renderers are skipped, and without an inventory the current sprites stay.
void AIController::SetCharacterParts() {
  const core::InventoryManager* inventory = core::InventoryManager::instance();
  if (!inventory) return;
  const core::ItemSprites& art = inventory->sprites;
  if (eng::SpriteRenderer* s = srWeapon.get()) s->setSprite(weapon.sprite(art));
  if (eng::SpriteRenderer* s = srShield.get()) s->setSprite(shield.sprite(art));
  if (eng::SpriteRenderer* s = srHead.get()) s->setSprite(armor.sprite_Head(art));
  if (eng::SpriteRenderer* s = srBody.get()) s->setSprite(armor.sprite_Body(art));
  if (eng::SpriteRenderer* s = srLegL.get()) s->setSprite(armor.sprite_Leg(art));
  if (eng::SpriteRenderer* s = srLegR.get()) s->setSprite(armor.sprite_Leg(art));
}

void AIController::SetSkillMaxStack(int skillNum) {
  // Armour of grade 0 or 1 gives a threshold of 1, grade 2 gives 1 or 2, and higher grades 1 to 3.
  // Decide draws again after each use of a skill, so the next wait can differ.
  int g = std::min(static_cast<int>(armor.grade), 3);
  if (g < 2) g = 1;
  const int threshold = random().rangeInt(1, g);
  if (skillNum == 0) random_DashSkillStack = threshold;
  if (skillNum == 1) random_DeffenseSkillStack = threshold;
  if (skillNum == 2) random_AttackSkillStack = threshold;
}

// --- Decisions -----------------------------------------------------------------------------------

void AIController::onUpdate() {
  Decide(time().deltaTime);
}

// Alternates between waiting, until delay reaches maxDelay, and playing, where the first rule that
// holds acts and the rest are skipped. The order of the branches is therefore their priority:
// dash, attack skill, defence skill, dash skill, guard, plain attack.
void AIController::Decide(float dt) {
  const core::GameManager* gm = core::GameManager::instance();
  if (!gm || !gm->isPvPMode || !isStart || dead_) return;
  const CharacterController* hero =
      dynamic_cast<const CharacterController*>(gm->playerController.get());
  const BattleFloor* f = floor();
  const CharacterController* front = f ? f->GetTarget() : nullptr;
  const float x = transform().position().x;
  // Without a front enemy no rule that needs the gap holds.
  const bool hasGap = front != nullptr;
  // Signed: positive when the target stands at a greater x than the opponent.
  const float gap = hasGap ? front->transform().position().x - x : 0;
  const bool near = hasGap && gap < kSkillGap;

  if (_isPlaying && hero && hero->IsLive()) {
    // Run before each action except the plain attack, which does not interrupt playing. It sends
    // the next frames into the waiting branch.
    const auto pause = [this] {
      delay = 0;
      _isPlaying = false;
    };
    if (dashTime > dashDelay && hasGap && gap > dashDistance) {
      pause();
      Click_Dash();
      dashTime = 0;
    } else if (arrBubbleCount[2] >= random_AttackSkillStack && near) {
      pause();
      Click_AttackSkill();
      SetSkillMaxStack(2);
    } else if (arrBubbleCount[1] >= random_DeffenseSkillStack && near) {
      pause();
      Click_DeffenseSkill();
      SetSkillMaxStack(1);
    } else if (arrBubbleCount[0] >= random_DashSkillStack && near) {
      pause();
      Click_DashSkill();
      SetSkillMaxStack(0);
    } else if (!isGuard && deffenseTime > maxDeffenseDelay && x < deffenseDistance && hasGap &&
               gap < kGuardGap) {
      pause();
      isGuard = true;
      SetBool("Guard", true);
      dashDistance = random().range(random_DashDistance[0], random_DashDistance[1]);
      maxDeffenseDelay = random().range(1.8f, 2.3f);
      Click_Deffense();
      deffenseTime = 0;
    } else if (attaciTime >= attackMaxDelay && !moveHandleSet_) {
      Click_Attack();
      attaciTime = 0;
    }
    // Grows only while playing, so waiting does not bring the next attack closer; dashTime and
    // deffenseTime below run in both phases.
    attaciTime += dt;
  } else {
    if (delay >= maxDelay) {
      delay = 0;
      _isPlaying = true;
    }
    delay += dt;
  }
  dashTime += dt;
  deffenseTime += dt;
}

// --- Small helpers
// ---------------------------------------------------------------------------------

void AIController::SetTrigger(std::string_view trigger) {
  if (eng::Animator* a = animator.get()) a->setTrigger(trigger);
}

void AIController::SetBool(std::string_view name, bool value) {
  if (eng::Animator* a = animator.get()) a->setBool(name, value);
}

bool AIController::InState(std::string_view state) const {
  const eng::Animator* a = animator.get();
  return a && a->currentStateName() == state;
}

// Without a body the velocity reads as zero, so callers need no test.
eng::Vec2 AIController::velocity() const {
  const eng::RigidBody* body = rb.get();
  return body ? body->velocity() : eng::Vec2{};
}

void AIController::SetVelocity(eng::Vec2 v) {
  if (eng::RigidBody* body = rb.get()) body->setVelocity(v);
}

// Jumps to the place at once, whereas MoveBody asks the physics body to move there. Without a body
// both set the transform and keep its z.
void AIController::PlaceBody(eng::Vec2 at) {
  if (eng::RigidBody* body = rb.get())
    body->teleport(at);
  else
    transform().setPosition(eng::Vec3{at, transform().position().z});
}

void AIController::MoveBody(eng::Vec2 to) {
  if (eng::RigidBody* body = rb.get())
    body->movePosition(to);
  else
    transform().setPosition(eng::Vec3{to, transform().position().z});
}

void AIController::Play(std::string_view clip) const {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

void AIController::PlayRandom(std::string_view group) const {
  if (core::SoundManager* s = core::SoundManager::instance()) s->PlayRandom(group, false);
}

float AIController::heroDashMoveTime() const {
  const core::GameManager* gm = core::GameManager::instance();
  const auto* hero =
      gm ? dynamic_cast<const PlayerController*>(gm->playerController.get()) : nullptr;
  // The fallback applies when there is no manager or its controller is not a PlayerController;
  // heroDashDistance works the same way.
  return hero ? hero->dashMoveTime : 3;
}

float AIController::heroDashDistance() const {
  const core::GameManager* gm = core::GameManager::instance();
  const auto* hero =
      gm ? dynamic_cast<const PlayerController*>(gm->playerController.get()) : nullptr;
  return hero ? hero->dashDistance : 4.6f;
}

eng::Animator* AIController::AttackEffectAnimator(AttackEffect effect) const {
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
      return ani_ClawAttack.get();
  }
  // Reached only for a value outside the enum. An unset handle can give null as well, so callers
  // must test the result.
  return nullptr;
}

}  // namespace hero
