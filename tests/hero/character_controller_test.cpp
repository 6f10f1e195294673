// The fighter base: start-up, pause and resume, and the floating damage number.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "hero/CharacterController.h"
#include "testutil/Live.h"

namespace {

class Fighter : public hero::CharacterController {
 public:
  // Counts the calls, so a test can see how many of the start signals reached the fighter.
  int initialized = 0;
  void Initialize() override { ++initialized; }
  void Attack() override {}
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
};

class FighterBase : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  void SetUp() override {
    // Registered before the scene is loaded, because the pool in that scene names this template as
    // the source of its objects.
    te.world().templates().add("DamageEffect",
                               [](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
                                 eng::GameObject& o = w.createObject("DamageEffect", parent);
                                 w.createObject("Text", &o).addComponent<eng::TextMesh>();
                                 return o;
                               });
    te.addScene(kMain, "Main", [this](eng::World& w) {
      core::PoolData pools;
      // A pool of one object: a second number cannot be shown until the first is given back, which
      // the tests use to produce an empty pool.
      pools.listPool = {{"DamageEffect", "DamageEffect", 1}};
      w.createObject("PoolManager").addComponent<core::PoolManager>(pools);
      gm = &w.createObject("GameManager").addComponent<core::GameManager>();
      eng::GameObject& o = w.createObject("Fighter");
      o.transform().setPosition({2, 3, 0});
      auto& rb = o.addComponent<eng::RigidBody>();
      // Without gravity the body's velocity changes only through the test and the fighter, so it
      // can be compared exactly after several steps.
      rb.setGravityScale(0);
      Fighter& created = o.addComponent<Fighter>();
      created.rb = &rb;
      created.moveSpeed = 1.5f;
      fighter = &created;
    });
    // The scene builder above runs during this call and fills gm and fighter; the step after it
    // lets the new components start.
    te.loadSceneNow(kMain);
    te.step();
  }

  Fighter& f() { return testutil::live(fighter); }
  eng::RigidBody& body() { return testutil::live(f().rb); }
  // The pool holds a single object, so its front entry is the number, whether it is shown or not.
  eng::GameObject& number() {
    const auto& pool = testutil::live(core::PoolManager::instance()).dic.at("DamageEffect");
    return testutil::live(pool.front().second);
  }
  eng::TextMesh& text() {
    eng::TextMesh* t = number().getComponentInChildren<eng::TextMesh>(true);
    if (!t) std::abort();
    return *t;
  }
  // Must follow each shown number before the next one, or the pool is empty and ShowDamageText
  // shows nothing.
  void giveBack() { testutil::live(core::PoolManager::instance()).DeactivateAllObjects("DamageEffect"); }

  eng::testing::TestEngine te;
  // Declared after the engine it is built from, and so destroyed before it.
  eng::PhysicsWorld physics{te.engine()};
  eng::Handle<core::GameManager> gm;
  eng::Handle<Fighter> fighter;
};

TEST_F(FighterBase, BeginCopiesTheSpeedAndFollowsBothStartEvents) {
  EXPECT_FLOAT_EQ(f().targetMoveSpeed, 1.5f);
  testutil::live(gm).event_GameStart.raise();
  testutil::live(gm).event_PvPGameStart.raise();
  // One call for each of the two events. The broadcast below finds the method by its name and adds
  // the third.
  EXPECT_EQ(f().initialized, 2);
  f().gameObject().broadcast("Initialize");
  EXPECT_EQ(f().initialized, 3);
}

TEST_F(FighterBase, ResumeRestoresTheVelocityOfTheFirstPause) {
  body().setVelocity({-1.25f, 0.5f});
  f().Pause();
  EXPECT_TRUE(f().isPause);
  EXPECT_EQ(body().velocity(), (eng::Vec2{0, 0}));
  // The body already stands still at this point; saving its velocity again would make Resume
  // restore zero. A single Resume ends both pauses.
  f().Pause();  // nested: the first pause's velocity is kept
  te.step(10);
  f().Resume();
  EXPECT_FALSE(f().isPause);
  EXPECT_FLOAT_EQ(body().velocity().x, -1.25f);
  EXPECT_FLOAT_EQ(body().velocity().y, 0.5f);
}

TEST_F(FighterBase, ResumeWithoutPauseRestoresZeroAndAnAnimatorIsFrozenWithTheFighter) {
  body().setVelocity({3, 0});
  // Nothing was saved, so the saved velocity is still zero and replaces the 3 that the body had.
  f().Resume();
  EXPECT_EQ(body().velocity(), (eng::Vec2{0, 0}));
  auto& animator = f().gameObject().addComponent<eng::Animator>();
  f().animator = &animator;
  f().Pause();
  EXPECT_FLOAT_EQ(animator.speed(), 0);
  f().Resume();
  EXPECT_FLOAT_EQ(animator.speed(), 1);
}

TEST_F(FighterBase, DamageNumbers) {
  struct Case {
    float damage;
    bool critical;
    const char* text;
  };
  // The largest integer not above the damage, with thousands separators; below 1 "0", so a
  // hit that landed never shows an empty label.
  const Case cases[] = {
      {12345.9f, false, "12,345"}, {999.99f, true, "999"}, {0.7f, false, "0"}, {1, true, "1"}};
  for (const Case& c : cases) {
    f().ShowDamageText(c.damage, c.critical);
    ASSERT_TRUE(number().activeSelf());
    EXPECT_EQ(text().text(), c.text) << c.damage;
    EXPECT_FLOAT_EQ(text().fontSize(), c.critical ? 5.5f : 3);
    EXPECT_EQ(text().color(), c.critical ? eng::Color(1, 165.0f / 255, 0, 1) : eng::Color::white());
    // The fighter stands at (2, 3), so the number appears 1 to 1.5 above it and up to half a unit
    // to either side. The place varies within that box, hence ranges and not exact values.
    const eng::Vec3 at = number().transform().position();
    EXPECT_GE(at.y, 4);
    EXPECT_LT(at.y, 4.5f);
    EXPECT_GE(at.x, 1.5f);
    EXPECT_LT(at.x, 2.5f);
    giveBack();
  }
}

TEST_F(FighterBase, NewerNumbersDrawOverOlderOnesAndTheOrderWraps) {
  // The sorting order runs from 500 to 599 over a hundred numbers, and the next one starts again
  // at 500.
  for (int i = 0; i < 100; ++i) {
    f().ShowDamageText(5, false);
    EXPECT_EQ(text().sortingOrder(), 500 + i);
    giveBack();
  }
  // This number is not given back at first, so the call after it meets an empty pool. Had that
  // call used up an order, the last check would read 502 and not 501.
  f().ShowDamageText(5, false);
  EXPECT_EQ(text().sortingOrder(), 500);
  // An empty pool shows nothing and does not advance the order.
  f().ShowDamageText(5, false);
  giveBack();
  f().ShowDamageText(5, false);
  EXPECT_EQ(text().sortingOrder(), 501);
}

TEST_F(FighterBase, NoNumberWhenThePlayerTurnedThemOff) {
  // Set after the fighter has started, so the setting has to be read each time a number is due.
  // The pooled object then stays inactive.
  core::Prefs(te.prefs()).set(core::keys::Show_Damage, false);
  f().ShowDamageText(5, false);
  EXPECT_FALSE(number().activeSelf());
}

}  // namespace
