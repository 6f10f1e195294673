/*
 * Follows the hero's entry onto a floor: an optional wait, the walk-in from the left, the arrival
 * that updates the counters, and the line's first attack a second later. The tests start a climb,
 * then step in short stretches on either side of an expected moment, reading positions, flags and
 * the display's journal. Top floors and new save floors delay the walk, and later floors also move
 * the camera. What a start sets up, such as health, pets and trophies, is checked here too, as is
 * the shield's effect on a push.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "hero/helpers/HeroFixture.h"

namespace {

using hero::PlayerController;
using testutil::live;

// Adds the expected length of the walk-in and a lookup of the frame at which a display call came,
// so that arrival can be checked to the exact frame.
class FloorEntryTest : public testutil::HeroFixture {
 protected:
  // Frames the walk-in takes from x -4: it closes in on x -1.5 by clamp(2 x frame time) of the
  // remaining way each frame, from the frame of the entry on, until x >= -2.4.
  static int walkInFrames() {
    const float dt = 1.0f / 60;
    float x = PlayerController::kEntryX;
    const float target = x + PlayerController::kWalkInDistance;
    int frames = 0;
    while (x < PlayerController::kWalkInStopX) {
      // Each frame covers 1/30 of the way left, so the steps shrink: -4 goes to -3.9167, then to
      // about -3.836. After 30 frames x is about -2.404, just short of -2.4, and frame 31 passes
      // it, so the result is 31.
      x += (target - x) * eng::clamp01(2 * dt);
      ++frames;
    }
    return frames;
  }
  std::uint64_t frameOf(std::string_view call) const {
    // display() is not const, hence the cast; the journal is only read. The text is matched as a
    // prefix and the first match counts, with 0 standing for no such call.
    const auto calls = const_cast<FloorEntryTest*>(this)->display().named(call);
    return calls.empty() ? 0 : calls.front().frame;
  }
};

TEST_F(FloorEntryTest, TheWalkInEndsOnTheLineAndTheLineAttacksOneSecondLater) {
  start();
  // Taken before GameStart, because the first step of the walk-in is made inside that call.
  const std::uint64_t entry = world().time().frameCount;
  gm().GameStart(0);
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 1.5, True, False)"));
  // One step has been made already: 2.5 / 30 is 0.0833.
  EXPECT_FLOAT_EQ(hero().transform().position().x, PlayerController::kEntryX + 0.0833333f);
  ASSERT_TRUE(stepUntil([this] { return !display().named("SetFloorCount").empty(); }, 5));
  const int n = walkInFrames();
  EXPECT_EQ(frameOf("SetFloorCount"), entry + static_cast<std::uint64_t>(n));
  EXPECT_EQ(frameOf("SetEnemyCount(True)"), entry + static_cast<std::uint64_t>(n));
  EXPECT_GE(hero().transform().position().x, PlayerController::kWalkInStopX);
  EXPECT_FALSE(floor().isEnemyAttacking);
  EXPECT_TRUE(hero().isWallCollision);

  // 0.98 s and then three frames of 1/60 s come to about 1.03 s, so the two checks close in on the
  // one-second wait from both sides.
  engine.stepSeconds(0.98);
  EXPECT_FALSE(floor().isEnemyAttacking);
  engine.step(3);
  EXPECT_TRUE(floor().isEnemyAttacking) << "StartTurn: SetMonsterAttack 1 s after arriving";
  EXPECT_FALSE(hero().isWallCollision);
  EXPECT_TRUE(live(floor().col_Wall).enabled());
  EXPECT_FALSE(hero().isEnteringFloor());
}

TEST_F(FloorEntryTest, TheTopFloorLocksTheButtonsLongerAndWaitsTwoSeconds) {
  for (const bool bossEnable : {true, false}) {
    SCOPED_TRACE(bossEnable ? "with the boss" : "boss on cool-down");
    // Both cases share one test, so the time scale is put back and the scene loaded again. That
    // also builds a new display, and without its empty journal the second pass would find the
    // calls of the first.
    TearDown();
    start();  // a fresh scene "Main", as after every climb
    // The manager is built when the scene loads, so its values can only be set after start().
    gm().isBossEnable = bossEnable;
    // The development start is the one that begins on the top floor's own object.
    gm().input_Floor = "111";
    gm().Debug_GameStart();
    ASSERT_TRUE(floor().isTop);
    EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 3.5, True, False)"));
    // Comparing with bossEnable covers both passes: the call must be there with the boss and
    // absent without it.
    EXPECT_EQ(display().has("SetBossRenderTexture(True)"), bossEnable);
    EXPECT_EQ(!display().named("ShowCutScene(True, BOSS").empty(), bossEnable);
    // The stops at 1.95 s and about 2.05 s lie on either side of the two-second wait.
    engine.stepSeconds(1.95);
    EXPECT_FLOAT_EQ(hero().transform().position().x, PlayerController::kEntryX);
    engine.stepSeconds(0.1);
    EXPECT_GT(hero().transform().position().x, PlayerController::kEntryX) << "walking in";
    ASSERT_TRUE(stepUntil([this] { return !display().named("SetFloorCount").empty(); }, 3));
    EXPECT_TRUE(display().named("SetEnemyCount(True)").empty()) << "no enemy icons for a boss";
  }
}

TEST_F(FloorEntryTest, ANewSaveFloorPreviewsItsElitesWithDisplayOnlyCopies) {
  start();
  // GameStart is called directly because climbFrom would step on until the entry is over, and the
  // preview would be gone.
  gm().GameStart(19);
  ASSERT_TRUE(floor().isSaveFloor);
  ASSERT_FALSE(floor().listNamed.empty());
  EXPECT_EQ(display().named("SetNamedRenderTexture(True").size(), 1u);
  EXPECT_TRUE(display().has("ShowCutScene(True, , )"));
  std::vector<eng::GameObject*> copies;
  for (const auto& root : world().roots())
    if (root->name().find("(preview)") != std::string::npos) copies.push_back(root.get());
  // The display has three places, so five elites would give three copies and a single elite one.
  ASSERT_EQ(copies.size(), std::min<std::size_t>(3, floor().listNamed.size()));
  for (eng::GameObject* copy : copies) {
    // A copy must not fight, move or be hit, so it may hold no controller, body or collider, but
    // it needs a sprite to be seen.
    EXPECT_TRUE(copy->getComponentsInChildren<hero::CharacterController>(true).empty());
    EXPECT_TRUE(copy->getComponentsInChildren<eng::RigidBody>(true).empty());
    EXPECT_TRUE(copy->getComponentsInChildren<eng::Collider>(true).empty());
    EXPECT_FALSE(copy->getComponentsInChildren<eng::SpriteRenderer>(true).empty());
  }
  engine.stepSeconds(1.9);
  EXPECT_FLOAT_EQ(hero().transform().position().x, PlayerController::kEntryX);
  engine.stepSeconds(1.2);
  // Counted again by name, since the plain pointers in copies no longer point to anything once the
  // objects are destroyed.
  std::size_t left = 0;
  for (const auto& root : world().roots())
    if (root->name().find("(preview)") != std::string::npos) ++left;
  EXPECT_EQ(left, 0u) << "the copies go after 3 s";
}

TEST_F(FloorEntryTest, ASaveFloorReachedBeforeShowsNoPreview) {
  start();
  // Floor 19 stores 20 when cleared, so 20 is the lowest value that marks it as reached.
  prefs().set(core::keys::LastFloorCount, 20);
  gm().GameStart(19);
  EXPECT_TRUE(display().named("SetNamedRenderTexture").empty());
  engine.step();
  EXPECT_GT(hero().transform().position().x, PlayerController::kEntryX) << "walks in at once";
}

TEST_F(FloorEntryTest, TheFirstFloorKeepsTheCameraAndLaterFloorsGlideIt) {
  start();
  const eng::Vec3 rest = camera().originPosInFloor;
  climbFrom(0);
  EXPECT_EQ(camera().originPosInFloor, rest);
  hero().StartTurn();
  // StartTurn sets the line attacking, so the stop has to come after it.
  floor().StopMonsterAttack();
  // The next floor's entry, as the cleared floor starts it.
  ASSERT_TRUE(gm().NextFloor());
  hero().startSequence(hero().SetFloorStartPosition(false));
  // Read after NextFloor, so this is the height of the new floor.
  const float y = floor().transform().position().y;
  EXPECT_FLOAT_EQ(camera().originPosInFloor.y, y + 0.8f);
  EXPECT_FLOAT_EQ(camera().originPosInFloor.x, 0);
  EXPECT_FLOAT_EQ(camera().originPosInFloor.z, -100);
  engine.stepSeconds(5.1);
  // An exact comparison: the glide has to end on its target, not merely close to it.
  EXPECT_EQ(camera().transform().position(), camera().originPosInFloor);
}

TEST_F(FloorEntryTest, InitializeTakesTheEquipmentAndSumsTheMaximumHealth) {
  // A pet that gives one point of health and records who owns it and how often its position was
  // reset; its other calls do nothing.
  class HealthPet : public hero::HeroPet {
   public:
    int resets = 0;
    const hero::CharacterController* owner = nullptr;
    void SetTarget(hero::CharacterController& o) override { owner = &o; }
    void ResetPosition() override { ++resets; }
    float HealthBonus() const override { return 1; }
    void SetTrigger(std::string_view) override {}
    void SetAttackEnable(bool) override {}
  };
  start();
  auto& pet = world().createObject("Pet2").addComponent<HealthPet>();
  // The pet joins before GameStart, which is where its bonus is added and its owner set.
  hero().arrPet.emplace_back(&pet);
  const core::Weapon* equipped = testutil::live(core::InventoryManager::instance()).equipedWeapon();
  ASSERT_NE(equipped, nullptr);
  talents().values[core::TALENT::ATTACK_CRITICAL_RATE_UP] = 1;
  gm().GameStart(0);
  EXPECT_FLOAT_EQ(hero().attackPower, equipped->damage);
  // With the talent at 1 the weapon's rate counts twice, so 0.1 would become 0.2.
  EXPECT_FLOAT_EQ(hero().critical, equipped->critical * 2);
  EXPECT_EQ(hero().maxAttackCount, 1);
  EXPECT_FLOAT_EQ(hero().hp, hero().baseHp + 1);
  EXPECT_FLOAT_EQ(hero().currentHP(), hero().hp) << "filled after the bonuses";
  // The last call is the one that counts, as health may be shown more than once during a start.
  EXPECT_EQ(display().named("SetHP").back().what,
            eng::format("SetHP({0}, {1})", hero().baseHp + 1, hero().baseHp + 1));
  EXPECT_EQ(pet.owner, &hero());
  EXPECT_EQ(pet.resets, 1);
  // A second start (the same scene) does not add the bonus twice.
  gm().GameStart(0);
  EXPECT_FLOAT_EQ(hero().hp, hero().baseHp + 1);
}

TEST_F(FloorEntryTest, AWornTrophyFollowsThePreference) {
  start();
  prefs().set(core::keys::PvP_Equip_Num, 1);
  gm().GameStart(0);
  EXPECT_FALSE(live(hero().arrObj_Trophy[0]).activeSelf());
  EXPECT_TRUE(live(hero().arrObj_Trophy[1]).activeSelf());
  // The second trophy is still on from the first start, so its staying on shows that -1 changed
  // nothing.
  prefs().set(core::keys::PvP_Equip_Num, -1);
  gm().GameStart(0);
  EXPECT_TRUE(live(hero().arrObj_Trophy[1]).activeSelf()) << "-1 keeps them as they are";
}

TEST_F(FloorEntryTest, APushIsIgnoredWhileTheSummonedShieldStands) {
  start();
  climbFrom(0);
  floor().StopMonsterAttack();
  // Set away from the line, because a push that ends on the line would not show if the hero
  // already stood there.
  live(hero().rb).teleport({-1.5f, hero().transform().position().y});
  live(hero().ts_Shield).setActive(true);
  hero().Push(true, false, 1);
  engine.stepSeconds(0.4);
  EXPECT_NEAR(hero().transform().position().x, -1.5f, 0.01f);
  live(hero().ts_Shield).setActive(false);
  // The same push without the shield moves the hero, so it was the shield that held the first one.
  hero().Push(true, false, 1);
  engine.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(hero().transform().position().x, PlayerController::kLineX);
}

}  // namespace
