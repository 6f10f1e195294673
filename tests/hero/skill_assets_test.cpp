#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/RigidBody.h"
#include "hero/SkillCaster.h"
#include "hero/helpers/HeroFixture.h"
#include "hero/helpers/StandInOpponent.h"
#include "hero/helpers/TargetDummy.h"
#include "hero/skills/ArmorSkills.h"
#include "hero/skills/PassiveSkillData.h"
#include "hero/skills/SkillAssets.h"
#include "hero/skills/SkillEffectPrefab.h"
#include "hero/skills/SkillTemplates.h"
#include "hero/skills/WeaponSkillData.h"

namespace {

using core::WEAPON_TYPE;
using hero::ArmorPassiveSkillData;
using hero::ShieldPassiveSkillData;
using testutil::live;
using testutil::placeDummy;
using testutil::StandInOpponent;
using testutil::TargetDummy;
using Armor = ArmorPassiveSkillData::ARMOR_PASSIVE_SKILL;
using Shield = ShieldPassiveSkillData::SHIELD_PASSIVE_SKILL;

// A weapon-skill effect for tests: its sequence starts when it is created, waits one frame and
// then notes what the cast handed it.
class ProbeEffect : public hero::SkillEffectPrefab {
 public:
  // The defaults of -1 differ from the values the tests pass, so a probe that has not looked yet,
  // or was handed nothing, cannot be mistaken for a good one.
  struct Seen {
    int bubbleCount = -1;
    float damageFactor = -1, destroyTime = -1, range = -1;
    bool isCastedAI = false;
  };
  Seen seen;
  bool initialized = false;
  bool initializedAI = false;
  void Initialize(bool castedAI) override {
    SkillEffectPrefab::Initialize(castedAI);
    initialized = true;
    initializedAI = castedAI;
  }

 protected:
  // Runs while the template creates the object, before the cast has a pointer through which to
  // hand its values over.
  void onCreate() override { startSequence(Look()); }

 private:
  eng::Sequence Look() {
    // Without this wait the copy below would read the fields as they were at creation, since the
    // cast fills them in afterwards.
    co_await eng::wait::nextFrame();
    seen = {bubbleCount, damageFactor, destroyTime, range, isCastedAI};
  }
};

// The passive templates by enumeration value, as the skill data fills them.
std::vector<std::string> templatesOf(std::initializer_list<const char*> passives) {
  std::vector<std::string> out;
  for (const char* p : passives)
    out.push_back(hero::passiveTemplateName(p));
  return out;
}
// The position in the list is the numeric value of the passive, so the order has to match the
// enumeration; swapping two entries would give a passive another one's template.
std::vector<std::string> armourTemplates() {
  return templatesOf({"SWORD_POWER_UP", "CLAW_POWER_UP", "SPEAR_POWER_UP", "ALL_POWER_UP",
                      "HEALTH_UP", "CRITICAL"});
}
// Follows the same rule for the shield enumeration: entries are found by position.
std::vector<std::string> shieldTemplates() {
  return templatesOf({"POWER_UP_PER_ATTACK", "SKULL_COLLECTOR", "SHIELD_PUSH", "CRITICAL"});
}

class SkillAssetTest : public testutil::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    // Each test casts the passives it looks at; the shipped cards' own stay out of its sums.
    configure = [this](core::GameManager&) {
      auto* inventory = world().findComponent<core::InventoryManager>(true);
      // The flag is read when the callback runs, not when it is stored, so a derived fixture can
      // still set it in its constructor.
      if (inventory && !keepCardPassives) {
        inventory->arrShieldPassiveSkillData.clear();
        inventory->arrArmorPassiveSkillData.clear();
      }
    };
    // Registered by name because the asset refers to its effect by a template string; the name
    // here and in probeAsset must stay equal.
    world().templates().add("ProbeEffect",
                            [](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                              eng::GameObject& o = w.createObject("ProbeEffect", p);
                              o.addComponent<ProbeEffect>();
                              return o;
                            });
    // The callback has to be assigned before this call. The halted line then keeps minions from
    // advancing or striking during a test, and the final step lets the new state settle.
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
    engine.step();
  }
  core::InventoryManager& inventory() {
    return live(inventory_ = core::InventoryManager::instance());
  }
  // Builds an asset whose damage factor of 5 serves as the fallback for names without a table of
  // their own. The destroy time of 2.5 and the range of 1.25 are repeated literally in the checks,
  // so change them together.
  hero::WeaponSkillData probeAsset(std::string name, bool relative, float distance) {
    hero::WeaponSkillData a(world());
    a.name = std::move(name);
    a.prefSkillEffect = "ProbeEffect";
    a.isPlayerPosition = relative;
    a.distanceFromPlayer = distance;
    a.damageFactor = 5;
    a.destroyTime = 2.5f;
    a.range = 1.25f;
    return a;
  }
  StandInOpponent& opponent() {
    // Created on first use and reused after that, so a test can call this repeatedly. Registering
    // it as the AI controller matters because CastByAI receives no caster argument.
    if (!opponent_.get()) {
      eng::GameObject& o = world().createObject("Opponent");
      o.transform().setPosition(eng::Vec2{-1, 3});
      opponent_ = &o.addComponent<StandInOpponent>();
      gm().aiController = opponent_.get();
    }
    return live(opponent_);
  }
  // Casts `armor` (or `shield`) passives for the hero as its set-up does, then fills health.
  void castForHero(core::SkillData& asset) { asset.Cast(0); }

  bool keepCardPassives = false;
  eng::Handle<core::InventoryManager> inventory_;
  eng::Handle<StandInOpponent> opponent_;
};

// The game's own skill data as "Main" loads it.
class ShippedSkillAssetTest : public SkillAssetTest {
 protected:
  // Base and derived constructors run before SetUp, so the flag is already true when the set-up
  // callback looks at it and the loaded passives stay in the inventory.
  ShippedSkillAssetTest() { keepCardPassives = true; }
};

// --- The weapon-skill cast -------------------------------------------------------------------

TEST_F(SkillAssetTest, AWeaponSkillCreatesItsEffectWithTheCastsValues) {
  struct Case {
    const char* name;
    bool relative;
    float distance;
    int bubbles;
    float xFromHero;  // NAN: the floor's middle
    float factor;
  };
  // NaN marks the rows that expect the middle, since an ordinary number could be a real offset. It
  // compares unequal even to itself, which is why the check uses std::isnan.
  const float mid = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"SWORD_SKILL_ACTIVE1", true, 1.5f, 3, 1.5f, 3},  // first entry whatever the bubbles
      {"CLAW_SKILL_ACTIVE1", true, 0, 2, mid, 12},      // offset 0: the middle
      {"SPEAR_SKILL_ACTIVE1", false, 2, 3, mid, 0.8f},  // not by the player: the middle
      {"SWORD_SKILL_ACTIVE2", true, -0.5f, 2, -0.5f, 10},
      {"CLAW_SKILL_ACTIVE2", true, 1, 3, 1, 80},
      {"SPEAR_SKILL_ACTIVE2", true, 1, 1, 1, 3},
      {"CLAW_SKILL_ACTIVE2", true, 1, 5, 1, 80},  // beyond the table: its last entry
      {"SOMETHING_ELSE", true, 1, 2, 1, 5},       // the asset's own factor
  };
  for (const Case& c : cases) {
    hero::WeaponSkillData asset = probeAsset(c.name, c.relative, c.distance);
    // With SWORD_SKILL_ACTIVE2 and an offset of -0.5 the effect appears half a unit left of the
    // hero and carries factor 10, not the asset's own 5.
    hero::SkillEffectPrefab* effect = asset.CastFor(hero::heroCaster(), c.bubbles, false);
    ASSERT_NE(effect, nullptr) << c.name;
    auto* probe = dynamic_cast<ProbeEffect*>(effect);
    ASSERT_NE(probe, nullptr);
    const eng::Vec3 at = probe->transform().position();
    const eng::Vec3 heroAt = hero().transform().position();
    EXPECT_FLOAT_EQ(at.x, std::isnan(c.xFromHero) ? 0 : heroAt.x + c.xFromHero) << c.name;
    EXPECT_FLOAT_EQ(at.y, heroAt.y);
    EXPECT_TRUE(probe->initialized);
    EXPECT_FALSE(probe->initializedAI);
    // Takes the probe past its one-frame wait; before this step its record still holds the
    // defaults.
    engine.step();
    // The count is passed on as given, even where the factor lookup is limited: five bubbles
    // arrive as 5 while the factor stays at the last entry, 80.
    EXPECT_EQ(probe->seen.bubbleCount, c.bubbles) << c.name;
    EXPECT_FLOAT_EQ(probe->seen.damageFactor, c.factor) << c.name;
    EXPECT_FLOAT_EQ(probe->seen.destroyTime, 2.5f);
    EXPECT_FLOAT_EQ(probe->seen.range, 1.25f);
    EXPECT_FALSE(probe->seen.isCastedAI);
  }
  EXPECT_TRUE(live(hero().animator).isInState("hero_attack")) << "trigger SwordSkill";
}

TEST_F(SkillAssetTest, TheOpponentsCastUsesItsOwnPlaceAndSetsTheFlag) {
  StandInOpponent& ai = opponent();
  hero::WeaponSkillData asset = probeAsset("CLAW_SKILL_ACTIVE1", true, 1);
  // The opponent stands at (-1, 3), so an offset of 1 puts the effect at x = -1 + 1 = 0 and at
  // height 3, not at the hero's height.
  asset.CastByAI(2);
  auto* probe = world().findComponent<ProbeEffect>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->transform().position().x, 0);
  EXPECT_FLOAT_EQ(probe->transform().position().y, 3);
  EXPECT_TRUE(probe->initializedAI);
  EXPECT_EQ(ai.triggers, std::vector<std::string>{"SwordSkill"});
  engine.step();
  EXPECT_TRUE(probe->seen.isCastedAI);
}

TEST_F(SkillAssetTest, TheAttackSkillCastsTheWeaponsAssetAndWaitsItsPause) {
  core::Weapon* w = inventory().equipedWeapon();
  ASSERT_NE(w, nullptr);
  w->grade = core::ITEM_GRADE::HELL;
  w->swordSkill = core::SWORD_SKILL::SWORD_ACTIVE_1;
  // The hero holds a copy of the weapon, so the grade and skill have to be set on the inventory's
  // weapon before this assignment.
  hero().weapon = *w;
  auto asset = std::make_unique<hero::WeaponSkillData>(probeAsset("SWORD_SKILL_ACTIVE1", true, 1));
  asset->pauseTime = 1.5f;
  // Slot 1 is the one used for SWORD_ACTIVE_1. The pause has to be set beforehand, because
  // ownership moves to the inventory and the local pointer is empty afterwards.
  inventory().arrSwordSkillData.at(1) = std::move(asset);
  // Index 2 holds the bubbles of the attack skill.
  hero().arrBubbleCount[2] = 2;
  hero().Click_AttackSkill();
  // The effect appears some time after the click, so the test waits for it and measures the pause
  // from that moment, not from the click.
  ASSERT_TRUE(stepUntil([this] { return world().findComponent<ProbeEffect>() != nullptr; }, 1));
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 1.5, False, False)"));
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 0);
  EXPECT_TRUE(live(tower().obj_BlindWhite).activeSelf()) << "the attack skill's white freeze";
  const double cast = world().time().time;
  // The time factor drops to 0 for the pause and returns to 1 when it ends. The limit of 3 s
  // leaves room beyond the expected 1.5 s.
  ASSERT_TRUE(stepUntil([this] { return floor().TimeFactor() == 1; }, 3));
  EXPECT_NEAR(world().time().time - cast, 1.5, 0.03);
}

// --- Passives ----------------------------------------------------------------------------------

TEST_F(SkillAssetTest, PowerUpsMatchTheWeaponTypeByNameAndSetTheFactor) {
  // Expected is the hero's factor after the cast. A sword bonus together with the bonus for every
  // weapon gives 0.2 and not 0.4, because the passive assigns the factor instead of adding to it.
  struct Case {
    std::vector<Armor> list;
    WEAPON_TYPE weapon;
    float expected;
  };
  const Case cases[] = {
      {{Armor::SWORD_POWER_UP}, WEAPON_TYPE::SPEAR, 0},
      {{Armor::SPEAR_POWER_UP}, WEAPON_TYPE::SPEAR, 0.2f},
      {{Armor::CLAW_POWER_UP}, WEAPON_TYPE::CLAW, 0.2f},
      {{Armor::CLAW_POWER_UP}, WEAPON_TYPE::SWORD, 0},
      {{Armor::ALL_POWER_UP}, WEAPON_TYPE::CLAW, 0.2f},
      {{Armor::SWORD_POWER_UP, Armor::ALL_POWER_UP}, WEAPON_TYPE::SWORD, 0.2f},  // not summed
      {{}, WEAPON_TYPE::SWORD, 0},
  };
  for (const Case& c : cases) {
    // A passive that does not match leaves the factor alone, so without this reset a row expecting
    // 0 would see the 0.2 of the row before.
    hero().damageUpByWeaponType = 0;
    hero().weapon.weapon_type = c.weapon;
    ArmorPassiveSkillData asset(world());
    asset.name = "test armour";
    asset.listPassive = c.list;
    asset.damageUp = 0.2f;
    asset.arrPrefSkillEffect = armourTemplates();
    asset.Cast(0);
    EXPECT_FLOAT_EQ(hero().damageUpByWeaponType, c.expected)
        << c.list.size() << " passives, weapon " << static_cast<int>(c.weapon);
  }
}

TEST_F(SkillAssetTest, HealthAndCriticalPassivesAddAndAPassiveListedTwiceActsTwice) {
  // Card 0's assets are replaced by one that lists each passive twice.
  auto armour = std::make_unique<ArmorPassiveSkillData>(world());
  armour->name = "double";
  armour->listPassive = {Armor::HEALTH_UP, Armor::HEALTH_UP, Armor::CRITICAL};
  armour->healthUp = 2;
  armour->criticalUp = 0.05f;
  armour->arrPrefSkillEffect = armourTemplates();
  const int card = hero().armor.num;
  // The fixture emptied the list, so it has to grow until the worn card's number is a valid index.
  // Slots added below it stay null.
  inventory().arrArmorPassiveSkillData.resize(static_cast<std::size_t>(card) + 1);
  inventory().arrArmorPassiveSkillData[static_cast<std::size_t>(card)] = std::move(armour);
  const float base = hero().baseHp;
  climbFrom(0);  // a new set-up casts the passives again
  // Two health passives of 2 each add up to 4 above the base.
  EXPECT_FLOAT_EQ(hero().hp, base + 4);
  EXPECT_FLOAT_EQ(hero().currentHP(), base + 4) << "the floor starts with the raised health";
  // The talent scales the weapon's own rate first and the passive's 0.05 is added after that, so
  // the talent does not enlarge the passive's share.
  const float weaponCritical =
      hero().weapon.critical * (1 + talents().GetValue(core::TALENT::ATTACK_CRITICAL_RATE_UP));
  EXPECT_FLOAT_EQ(hero().critical, weaponCritical + 0.05f);
}

TEST_F(SkillAssetTest, DamagePerAttackGrowsUntilItsCeilingInSinglePrecision) {
  ShieldPassiveSkillData asset(world());
  asset.name = "per attack";
  asset.listPassive = {Shield::POWER_UP_PER_ATTACK};
  asset.arrPrefSkillEffect = shieldTemplates();
  hero().damageUpPerAttack = 0;
  asset.Cast(0);
  // What the passive computes, step by step in floats: test before adding.
  float expected = 0;
  int hits = 0;
  for (int target : {50, 51, 100}) {
    // The hit count carries on between targets, so the checks fall after 50, 51 and 100 hits in
    // total, not after separate runs.
    for (; hits < target; ++hits) {
      hero().event_Attack.raise();
      // Kept in float with the test ahead of the addition. Fifty steps of 0.002 land just below
      // 0.1f, so the 51st hit still adds and the sum ends near 0.102. Double arithmetic, or a
      // clamp after adding, could give another end value.
      if (0.1f > expected) expected += 0.002f;
    }
    EXPECT_FLOAT_EQ(hero().damageUpPerAttack, expected) << target << " hits";
  }
  EXPECT_NEAR(hero().damageUpPerAttack, 0.102f, 1e-4f) << "stops near 0.102";
}

TEST_F(SkillAssetTest, TheGuardStrikeHitsTheFrontEnemyForHalfTheFinalDamage) {
  ShieldPassiveSkillData asset(world());
  asset.name = "push";
  asset.listPassive = {Shield::SHIELD_PUSH};
  asset.shieldPush = 0.5f;
  asset.arrPrefSkillEffect = shieldTemplates();
  asset.Cast(0);
  battle::Monster& front = *minions().front();
  // Small enough for the front minion to survive, so the health it loses equals the damage dealt.
  // The expected value has to be computed after this change.
  hero().attackPower = 0.01f;
  const float health = front.currentHP();
  const float expected = hero().finalDamage() * 0.5f;
  hero().event_Deffense.raise();
  EXPECT_NEAR(health - front.currentHP(), expected, 1e-6f);

  // A stand-in opponent strikes on its own floor, with its own damage; without a floor, nothing.
  StandInOpponent& ai = opponent();
  // The same asset is now also bound to the opponent, whose guard event is separate from the
  // hero's. Half of its damage of 0.002 gives the 0.001 expected below.
  asset.CastByAI(0);
  ai.damage = 0.002f;
  ai.floor = nullptr;
  const float before = front.currentHP();
  ai.event_Deffense.raise();
  EXPECT_FLOAT_EQ(front.currentHP(), before) << "no floor, no strike";
  ai.floor = hero::CurrentBattleFloor();
  ai.event_Deffense.raise();
  EXPECT_NEAR(before - front.currentHP(), 0.001f, 1e-6f);

  // A floor without a target: nothing (and nothing breaks).
  for (battle::Monster* m : minions())
    m->HitDamage(hero::HIT::MISS, 1e9f);
  // With the minions killed there is nobody to hit. The raise has no check after it; getting
  // through it is the test.
  hero().event_Deffense.raise();
}

TEST_F(SkillAssetTest, TheOpponentsPassivesChangeTheOpponent) {
  StandInOpponent& ai = opponent();
  // Set before the cast, because the claw bonus is matched against the weapon type at that moment.
  ai.weapon.weapon_type = WEAPON_TYPE::CLAW;
  ArmorPassiveSkillData asset(world());
  asset.name = "opponent";
  asset.listPassive = {Armor::CLAW_POWER_UP, Armor::HEALTH_UP};
  asset.arrPrefSkillEffect = armourTemplates();
  const float heroHp = hero().hp;
  const float heroFactor = hero().damageUpByWeaponType;
  ai.hp = 5;
  // The asset's amounts are left at their defaults, which the checks show to be 0.1 for damage and
  // 1 for health: 5 + 1 = 6.
  asset.CastByAI(0);
  EXPECT_FLOAT_EQ(ai.damageUpByWeaponType, 0.1f);
  EXPECT_FLOAT_EQ(ai.hp, 6);
  // The hero's values were taken before the cast and must be unchanged after it.
  EXPECT_FLOAT_EQ(hero().hp, heroHp);
  EXPECT_FLOAT_EQ(hero().damageUpByWeaponType, heroFactor);
}

// --- The shipped data and bad data -----------------------------------------------------------

TEST_F(ShippedSkillAssetTest, TheShippedAssetsFillTheInventory) {
  EXPECT_EQ(inventory().arrSwordSkillData.size(), 3u);
  EXPECT_EQ(inventory().arrSpearSkillData.size(), 3u);
  EXPECT_EQ(inventory().arrClawSkillData.size(), 3u);
  EXPECT_EQ(inventory().arrEpicSkillData.size(), 5u);
  EXPECT_NE(inventory().godSkillData, nullptr);
  ASSERT_EQ(inventory().arrShieldPassiveSkillData.size(), 12u);
  ASSERT_EQ(inventory().arrArmorPassiveSkillData.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_NE(inventory().arrShieldPassiveSkillData[i], nullptr) << i;
    EXPECT_NE(inventory().arrArmorPassiveSkillData[i], nullptr) << i;
  }
  // Slot 11 is the last of the twelve cards. The list holds a base type, so a cast is needed to
  // reach the passives, and a null result here would mean the wrong class was loaded.
  auto* hell = dynamic_cast<ArmorPassiveSkillData*>(inventory().arrArmorPassiveSkillData[11].get());
  ASSERT_NE(hell, nullptr);
  EXPECT_GE(hell->listPassive.size(), 3u) << "passives grow with grade";
}

TEST_F(ShippedSkillAssetTest, ABadAssetIsLoggedWithFileAndFieldAndCastsNothing) {
  // Each row breaks a file in one place: an unknown class, an unknown passive name, text where a
  // number belongs, and a template that is not registered. The field is the path that the warning
  // has to contain.
  struct Case {
    const char* file;
    const char* json;
    const char* field;  // in the warning
  };
  const Case cases[] = {
      {"skills/armor", R"({"cards":[{"class":"Nope","name":"A"}]})", "cards[0].class"},
      {"skills/armor",
       R"({"cards":[{"class":"ArmorPassiveSkillData","name":"A","listPassive":["FLY"]}]})",
       "cards[0].listPassive"},
      {"skills/shield",
       R"({"cards":[{"class":"ShieldPassiveSkillData","name":"S","powerUp":"x"}]})",
       "cards[0].powerUp"},
      {"skills/weapon",
       R"({"sword":[{"class":"EffectSkillData","name":"W","prefSkillEffect":"NoSuchEffect"}],
           "spear":[],"claw":[],"epic":[],"god":{"class":"EffectSkillData","name":"G"}})",
       "sword[0].prefSkillEffect"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    // The sink refers to the local list of warnings and ignores other levels. Collecting anew for
    // each row keeps one row's messages out of the next.
    const int sink = eng::log::addSink([&](const eng::LogLine& line) {
      if (line.level == eng::LogLevel::Warning) warnings.push_back(line.text);
    });
    EXPECT_FALSE(hero::LoadSkillFile(world(), inventory(), c.file, eng::Json::parse(c.json)))
        << c.field;
    // Removed before the ASSERT below, which leaves the test on failure; a sink still registered
    // then would write to a list that no longer exists.
    eng::log::removeSink(sink);
    ASSERT_FALSE(warnings.empty()) << c.field;
    EXPECT_NE(warnings[0].find(c.file), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
  }
  // The left-out assets are holes: their casts do nothing, the rest of the game goes on.
  EXPECT_EQ(inventory().arrSwordSkillData.at(0), nullptr);
  EXPECT_EQ(inventory().arrShieldPassiveSkillData.at(0), nullptr);
  hero().arrBubbleCount[2] = 1;
  // A new set-up casts the passives again, this time across the null slots, and the hero has to
  // come through it alive.
  climbFrom(0);
  EXPECT_TRUE(hero().IsLive());
}

// --- The summoned demon --------------------------------------------------------------------------

TEST_F(SkillAssetTest, TheDemonKillsTheLineItTouchesNotBossesOrChestsAndGoesAt5s) {
  floor().StopMonsterAttack();
  const float y = hero().transform().position().y + 10;  // away from the floor's own line
  live(hero().rb).teleport({hero::PlayerController::kLineX, y});
  engine.step();
  // Dies tells whether the demon may kill a dummy with this tag: ordinary and named monsters fall,
  // bosses and chests stay.
  struct Stub {
    const char* tag;
    bool dies;
  };
  const Stub stubs[] = {{"Monster", true}, {"Named", true}, {"Boss", false}, {"Chest", false}};
  std::vector<TargetDummy*> dummies;
  float x = 0;
  for (const Stub& s : stubs) {
    TargetDummy& d = placeDummy(world(), s.tag, {x, y}, 50, std::string(s.tag) != "Monster");
    d.gameObject().setTag(s.tag);
    auto& body = d.gameObject().addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    // Without gravity the dynamic bodies stay at the height of the demon's path. They stand at x =
    // 0, 0.6, 1.2 and 1.8.
    body.setGravityScale(0);
    dummies.push_back(&d);
    x += 0.6f;
  }
  eng::GameObject* demon =
      world().instantiate(hero::kSummonDemonTemplate, nullptr, hero().transform().position());
  ASSERT_NE(demon, nullptr);
  // The demon removes itself, after which the raw pointer must not be used; the handle can still
  // be asked whether the object is alive.
  const eng::Handle<eng::GameObject> handle = demon;
  const double start = world().time().time;
  engine.step();
  // Although created at the hero's position, the demon is near x = -2.5 after one step, to the
  // left of the four dummies.
  EXPECT_NEAR(demon->transform().position().x, -2.5f, 0.05f);
  EXPECT_TRUE(played("summon_demon"));
  // Waits up to 6 s so that a demon leaving late fails the time check below with its actual
  // duration.
  ASSERT_TRUE(stepUntil([&] { return !handle.alive(); }, 6));
  EXPECT_NEAR(world().time().time - start, 5, 0.05);
  for (std::size_t i = 0; i < dummies.size(); ++i) {
    EXPECT_EQ(!dummies[i]->IsLive(), stubs[i].dies) << stubs[i].tag;
    if (stubs[i].dies) {
      // One hit of 50, the dummy's whole health, so touching the demon over several frames must
      // not add further hits.
      ASSERT_EQ(dummies[i]->hits.size(), 1u) << stubs[i].tag;
      EXPECT_EQ(dummies[i]->hits[0], std::make_pair(hero::HIT::MISS, 50.0f));
    }
  }
}

TEST_F(SkillAssetTest, TheHerosEffectTemplatesExist) {
  for (const std::string* name :
       {&hero().pref_SummonDemon, &hero().pref_RedBomb, &hero().pref_Ability_Common,
        &hero().pref_Rebirth, &hero().pref_DemonizationExplosion, &hero().pref_Undemonization}) {
    // Checked with ASSERT so that an unset name stops the test here and does not appear as a
    // missing template.
    ASSERT_FALSE(name->empty());
    EXPECT_TRUE(world().templates().has(*name)) << *name;
  }
  // The flashes remove themselves, also those the hero leaves in place (revival, demon's end).
  const eng::Handle<eng::GameObject> flash = world().instantiate(hero().pref_Undemonization);
  ASSERT_TRUE(flash.alive());
  // By 3.2 s the flash must have gone without anyone else destroying it.
  engine.stepSeconds(3.2);
  EXPECT_FALSE(flash.alive());
}

}  // namespace
