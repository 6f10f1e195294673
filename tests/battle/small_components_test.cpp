// The small components put on enemy parts and effects: the enemy hit-box, the per-tower look of
// a part, and the timer that switches effects off (the laser among them).
#include <gtest/gtest.h>

#include "battle/EnemySkillObject.h"
#include "battle/SpriteRendererInitialize.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/LineRenderer.h"
#include "helpers/BattleFixture.h"
#include "hero/AutoDeactive.h"

namespace {

using testutil::StandInHero;

class SmallComponentsTest : public testutil::BattleFixture {
 protected:
  // Reads the position anew on each call, so a target worked out from it follows the hero if a
  // step has moved it.
  eng::Vec2 heroAt() { return hero().transform().position().xy(); }

  // A trigger box of an enemy's attack on the "Named" layer, away from the hero until moved.
  eng::GameObject& hitBox(eng::Vec2 at) {
    eng::GameObject& o = world().createObject("HitBox");
    o.setLayer(core::layers::named());
    o.transform().setPosition(at);
    // Kinematic, so the box does not fall and stays wherever teleport puts it; as a trigger it
    // reports an overlap without pushing the hero.
    o.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
    o.addComponent<eng::BoxCollider>(eng::Vec2{0.4f, 0.4f}).setTrigger(true);
    o.addComponent<battle::EnemySkillObject>();
    return o;
  }
};

TEST_F(SmallComponentsTest, TheHitBoxHitsTheHeroOncePerContact) {
  start();
  // Five units to the side is out of reach, so the first three steps must record no hit.
  eng::GameObject& box = hitBox({heroAt().x + 5, heroAt().y + 0.45f});
  engine.step(3);
  EXPECT_TRUE(hero().hits.empty());
  // Each entry into the hero is one normal hit of 1, however long the box stays.
  for (int entry = 1; entry <= 2; ++entry) {
    testutil::live(box.getComponent<eng::RigidBody>()).teleport({heroAt().x, heroAt().y + 0.45f});
    engine.step(10);
    // Ten steps inside the hero add exactly one hit: the list holds 1 after the first entry and 2
    // after the second.
    ASSERT_EQ(hero().hits.size(), static_cast<std::size_t>(entry));
    EXPECT_EQ(hero().hits.back(), std::make_pair(hero::HIT::NORMAL, 1.0f));
    testutil::live(box.getComponent<eng::RigidBody>())
        .teleport({heroAt().x + 5, heroAt().y + 0.45f});
    // The steps with the box away let the contact end. Without them the next teleport would not
    // count as a new entry and the second round would still see one hit.
    engine.step(3);
  }
}

TEST_F(SmallComponentsTest, TheHitBoxLeavesOtherPlayerTaggedObjectsAndUntaggedHeroesAlone) {
  start();
  // A "Player" tagged object without a hero on it, and the hero seen through an untagged part.
  eng::GameObject& other = world().createObject("PlayerTaggedProp");
  // Tag and layer are set as for a player, so what the prop lacks is the hero component.
  other.setTag("Player");
  other.setLayer(core::layers::player());
  other.transform().setPosition(eng::Vec2{3, -2});
  other.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
  other.addComponent<eng::BoxCollider>(eng::Vec2{0.5f, 0.5f});
  // Same centre as the prop, so the two boxes overlap; ten steps are as long as the hero test
  // gives a contact to become a hit.
  hitBox({3, -2});
  engine.step(10);
  EXPECT_TRUE(hero().hits.empty());
}

TEST(SpriteRendererInitializeIndex, ClampsToTheSpritesItHas) {
  struct Case {
    int tower, count, index;
  };
  // Each row is tower, sprite count, expected index. Tower 7 with 2 sprites gives 1, the last one;
  // tower -1 gives 0; a count of 0 gives -1, meaning there is no sprite to pick.
  const Case cases[] = {{0, 5, 0}, {3, 5, 3},  {4, 5, 4},  {5, 5, 4},
                        {7, 2, 1}, {-1, 5, 0}, {0, 0, -1}, {3, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(battle::SpriteRendererInitialize::SpriteIndex(c.tower, c.count), c.index)
        << c.tower << " of " << c.count;
}

TEST_F(SmallComponentsTest, APartTakesEachTowersLookOnInitialize) {
  start();
  eng::GameObject& part = world().createObject("Part");
  // The renderer goes on before the look, because the look is expected to hold it in sr as soon as
  // it is added, with no step or Initialize between.
  const auto& renderer = part.addComponent<eng::SpriteRenderer>();
  auto& look = part.addComponent<battle::SpriteRendererInitialize>();
  ASSERT_EQ(look.sr.get(), &renderer);
  for (int t = 0; t < 5; ++t)
    look.arrSprite.push_back(eng::Sprite("part_tower" + std::to_string(t)));
  for (int t = 0; t < 5; ++t) {
    gm().towerCount = t;
    part.broadcast("Initialize");
    EXPECT_EQ(renderer.sprite().name, "part_tower" + std::to_string(t));
  }
  // A tower the list does not reach keeps the last look; an empty list leaves the sprite.
  gm().towerCount = 9;
  // Tower 9 with five sprites clamps to index 4, hence part_tower4.
  look.Initialize();
  EXPECT_EQ(renderer.sprite().name, "part_tower4");
  // With no sprites the index is -1, so Initialize must return without indexing the list or
  // touching the renderer.
  look.arrSprite.clear();
  gm().towerCount = 0;
  look.Initialize();
  EXPECT_EQ(renderer.sprite().name, "part_tower4");
}

class AutoDeactiveTest : public SmallComponentsTest {
 protected:
  eng::GameObject& effect(float activeTime) {
    eng::GameObject& o = world().createObject("Effect");
    // Off from the start, so activeTime and the flags can be set before the switch-on that starts
    // the timer.
    o.setActive(false);
    auto& a = o.addComponent<hero::AutoDeactive>();
    a.activeTime = activeTime;
    return o;
  }
  eng::GameObject& laser(eng::Vec2 at) {
    eng::GameObject& o = world().createObject("Laser");
    o.setActive(false);
    o.transform().setPosition(at);
    auto& line = o.addComponent<eng::LineRenderer>();
    eng::GameObject& end = world().createObject("LaserEnd");
    // As the laser's only child, the end is what the test gets back with child(0).
    end.setParent(&o);
    auto& a = o.addComponent<hero::AutoDeactive>();
    a.activeTime = 0.5f;
    // Both parts must be set while the laser is still off: switching it on sets the width and the
    // end's scale at once.
    a.lr_Lazer = &line;
    a.ts_LazerEnd = &end;
    return o;
  }
};

TEST_F(AutoDeactiveTest, SwitchesOffActiveTimeAfterTheLatestSwitchOn) {
  start();
  eng::GameObject& o = effect(1);
  o.setActive(true);
  engine.stepSeconds(0.6);
  // Off and on again with no step between, so the switching itself has to drop the first schedule.
  o.setActive(false);
  o.setActive(true);
  engine.stepSeconds(0.6);  // 1.2 s after the first switch-on: the first schedule is gone
  EXPECT_TRUE(o.activeSelf());
  // Now 1.1 s after the second switch-on, past the active time of 1 s. With the flags at their
  // defaults the object goes off but is not destroyed.
  engine.stepSeconds(0.5);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(o.destroyed());
}

TEST_F(AutoDeactiveTest, TheFlagsChooseBetweenDestroyOffAndNothing) {
  struct Case {
    bool destroy, deactive;
    bool activeAfter, destroyedAfter;
  };
  // Destroy wins when both flags are set. In the destroyed rows activeAfter is not compared, since
  // the object may be gone.
  const Case cases[] = {{true, true, true, true},
                        {true, false, true, true},
                        {false, true, false, false},
                        {false, false, true, false}};
  start();
  for (const Case& c : cases) {
    eng::GameObject& o = effect(0.5f);
    auto& a = testutil::live(o.getComponent<hero::AutoDeactive>());
    a.isAutoDestroy = c.destroy;
    a.isAutoDeactive = c.deactive;
    // A handle instead of the reference, because the object may be freed during the steps and the
    // handle can still be asked whether it is alive.
    const eng::Handle<eng::GameObject> h = &o;
    o.setActive(true);
    engine.stepSeconds(0.7);
    // Gone and marked as destroyed both count. The order matters: h is followed only once it is
    // known to be alive.
    EXPECT_EQ(!h.alive() || h->destroyed(), c.destroyedAfter) << c.destroy << c.deactive;
    if (h.alive() && !c.destroyedAfter) {
      EXPECT_EQ(h->activeSelf(), c.activeAfter);
    }
  }
}

TEST_F(AutoDeactiveTest, TheLaserHitsAHeroInItsBeamOnceThenFadesAndGoesOff) {
  start();
  eng::GameObject& o = laser({heroAt().x, heroAt().y - 0.2f});
  auto& line = testutil::live(o.getComponent<eng::LineRenderer>());
  eng::GameObject& end = testutil::live(o.child(0));
  // No step follows before the checks, so the width, the end's scale and the hit must all come
  // from the switch-on itself.
  o.setActive(true);
  EXPECT_FLOAT_EQ(line.widthMultiplier(), hero::AutoDeactive::kLaserWidth);
  EXPECT_FLOAT_EQ(end.transform().localScale().x, 0.25f);
  ASSERT_EQ(hero().hits.size(), 1u);
  EXPECT_EQ(hero().hits[0], std::make_pair(hero::HIT::NORMAL, 1.0f));
  engine.stepSeconds(0.6);  // fading
  EXPECT_TRUE(o.activeSelf());
  EXPECT_LT(line.widthMultiplier(), hero::AutoDeactive::kLaserWidth);
  // 1.1 s in total: 0.5 s of active time, then the fade, after which the laser is off. The hit
  // count of 1 below shows that neither phase hits again.
  engine.stepSeconds(0.5);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_LT(line.widthMultiplier(), 1);
  EXPECT_LT(end.transform().localScale().x, 0.25f);
  EXPECT_EQ(hero().hits.size(), 1u);
}

TEST_F(AutoDeactiveTest, ALaserWithoutAHeroInItsBeamStillFadesAndGoesOff) {
  start();
  // Four units to the side keeps the hero out of the beam; the laser must run its full course
  // without a target.
  eng::GameObject& o = laser({heroAt().x + 4, heroAt().y});
  o.setActive(true);
  engine.stepSeconds(1.1);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_TRUE(hero().hits.empty());
}

// With a second argument of 0 nothing is taken. At 0.25 and a frame of 1/60 s an eighth goes, 10
// to 8.75. At 0.5 a long frame of 0.1 s ends at 0 and does not overshoot into negative values.
TEST(AutoDeactiveFade, StepsTowardZeroByTheFramesShare) {
  EXPECT_FLOAT_EQ(hero::AutoDeactive::FadeStep(10, 0, 1.0f / 60), 10);
  EXPECT_FLOAT_EQ(hero::AutoDeactive::FadeStep(10, 0.25f, 1.0f / 60), 10 - 10 * 0.125f);
  EXPECT_FLOAT_EQ(hero::AutoDeactive::FadeStep(10, 0.5f, 0.1f), 0);
}

}  // namespace
