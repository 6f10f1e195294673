// Named object pools: lending order, instance names, exhausted and unknown pools, taking back by
// name, and the life timer of pooled objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PoolManager.h"
#include "core/PoolObjectAutoDeactivate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace {

using core::Pool;
using core::PoolData;
using core::PoolManager;
using core::PoolObjectAutoDeactivate;

// Notes the messages and hooks a pooled instance receives.
class Probe : public eng::Component {
 public:
  // The journal is shared with the fixture, so probes on different instances write into one list
  // and the order between them can be checked.
  explicit Probe(std::shared_ptr<std::vector<std::string>> journal)
      : journal_(std::move(journal)) {}
  void onMessage(std::string_view m) override {
    journal_->push_back(name() + ":" + std::string(m));
  }

 protected:
  // Records the pool name as it stands when the hook runs, which shows whether the pool filled it
  // in beforehand; "-" marks an object without a life timer.
  void onCreate() override {
    const auto* life = gameObject().getComponent<PoolObjectAutoDeactivate>();
    journal_->push_back(name() + ":create " + (life ? life->poolName : std::string("-")));
  }
  void onEnable() override { journal_->push_back(name() + ":enable"); }
  void onDisable() override { journal_->push_back(name() + ":disable"); }

 private:
  std::shared_ptr<std::vector<std::string>> journal_;
};

// Registers two templates and builds a scene around a PoolManager. "Splash" is a bare object,
// while "Timed" carries the life timer and a Probe. The templates are added in the constructor
// because the manager makes its instances while build() loads the scene.
class PoolManagerTest : public ::testing::Test {
 protected:
  PoolManagerTest() {
    engine.world().templates().add("Splash",
                                   [](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
                                     return w.createObject("Splash", parent);
                                   });
    // Captures the fixture itself, so lifeTime is read when an instance is made; a test has to set
    // it before calling build().
    engine.world().templates().add(
        "Timed", [this](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
          eng::GameObject& o = w.createObject("Timed", parent);
          o.addComponent<PoolObjectAutoDeactivate>().lifeTime = lifeTime;
          o.addComponent<Probe>(journal);
          return o;
        });
  }
  PoolManager& build(std::vector<Pool> pools) {
    // The pool list is copied into the scene function, because the engine keeps that function and
    // runs it at load time.
    engine.addScene(1, "Main", [pools](eng::World& w) {
      // Gives tests a parent that lies outside the manager.
      eng::GameObject& floor = w.createObject("Floor");
      (void)floor;
      w.createObject("PoolManager").addComponent<PoolManager>(PoolData{pools});
    });
    engine.loadSceneNow(1);
    return testutil::live(PoolManager::instance());
  }
  // Turns a null result into text, so a failed lend shows up as a mismatch of names and not as a
  // crash.
  static std::string nameOf(eng::Transform* t) { return t ? t->gameObject().name() : "none"; }

  float lifeTime = 0;
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  // Declared last and therefore destroyed first: the journal and lifeTime, which the "Timed"
  // template uses, are still there while the engine is torn down.
  eng::testing::TestEngine engine;
};

TEST_F(PoolManagerTest, BuildsSwitchedOffInstancesNamedAfterThePool) {
  PoolManager& pools = build({{"Blood", "Splash", 3}, {"Kill_Effect", "Splash", 2}});
  ASSERT_EQ(pools.dic.size(), 2u);
  std::vector<std::string> names;
  // A pool is a sequence of instance names with handles, in creation order. The stored name must
  // equal the object's own name, since objects are taken back by name.
  for (const auto& [name, handle] : pools.dic.at("Blood")) {
    names.push_back(name);
    eng::GameObject* object = handle.get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), name);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->parent(), &pools.gameObject());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Blood[0]", "Blood[1]", "Blood[2]"}));
  // Numbering starts at 0, so the last of two instances is [1].
  EXPECT_EQ(pools.dic.at("Kill_Effect").back().first, "Kill_Effect[1]");
}

TEST_F(PoolManagerTest, LendsTheFirstFreeInstanceInCreationOrder) {
  PoolManager& pools = build({{"Blood", "Splash", 3}});
  EXPECT_EQ(nameOf(pools.ActivateObject("Blood", nullptr)), "Blood[0]");
  EXPECT_EQ(nameOf(pools.ActivateObject("Blood", nullptr)), "Blood[1]");
  EXPECT_EQ(nameOf(pools.ActivateObject("Blood", nullptr)), "Blood[2]");
  // Frees the middle instance while its neighbours stay out. The next request must find it again,
  // which shows that lending looks for a free instance and does not just move on through the list.
  pools.DeactivateObject("Blood", "Blood[1]");
  EXPECT_EQ(nameOf(pools.ActivateObject("Blood", nullptr)), "Blood[1]");
}

TEST_F(PoolManagerTest, AnExhaustedPoolGivesNoneAndSaysSo) {
  PoolManager& pools = build({{"Blood", "Splash", 3}});
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(pools.ActivateObject("Blood", nullptr), nullptr);
  // Uses the overload with a position; with all three instances out it must give null as well, so
  // callers have to check the result.
  EXPECT_EQ(pools.ActivateObject("Blood", {1, 2, 3}, nullptr), nullptr);
  EXPECT_TRUE(engine.logs().contains("Blood pool is empty.", eng::LogLevel::Error));
  EXPECT_EQ(pools.dic.at("Blood").size(), 3u);  // it never grows
}

TEST_F(PoolManagerTest, AnUnknownPoolGivesNone) {
  PoolManager& pools = build({{"Blood", "Splash", 1}});
  EXPECT_EQ(pools.ActivateObject("Sparks", nullptr), nullptr);
  EXPECT_TRUE(engine.logs().contains("Sparks pool is not created.", eng::LogLevel::Error));
  // Giving back to a pool that does not exist has no result to check; these two calls just have to
  // return without failing.
  pools.DeactivateObject("Sparks", "Sparks[0]");
  pools.DeactivateAllObjects("Sparks");
}

TEST_F(PoolManagerTest, LendingPlacesAndParentsTheInstance) {
  PoolManager& pools = build({{"Blood", "Splash", 2}});
  eng::GameObject* floor = engine.world().find("Floor");
  // The floor is moved away from the origin so that world and local positions differ. The position
  // passed in is a world position: x = 1 under a parent at x = 10 gives a local x of -9.
  floor->transform().setPosition({10, 0, 0});
  eng::Transform* t = pools.ActivateObject("Blood", {1, 2, 3}, &floor->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->gameObject().parent(), floor);
  EXPECT_TRUE(t->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(t->position().x, 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, -9);

  // Taking an instance back does not destroy it, so t can still be read. It is switched off and
  // returns under the manager, and no longer depends on the life of the borrowed parent.
  pools.DeactivateObject("Blood", "Blood[0]");
  EXPECT_EQ(t->gameObject().parent(), &pools.gameObject());
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(PoolManagerTest, AnInstanceUnderASwitchedOffParentIsFreeAndLentLive) {
  PoolManager& pools = build({{"Blood", "Splash", 1}});
  eng::GameObject* floor = engine.world().find("Floor");
  eng::Transform* t = pools.ActivateObject("Blood", &floor->transform());
  // Only the parent is switched off here. The instance was never given back, yet it is inactive in
  // the hierarchy, and that is what makes the pool regard it as free.
  floor->setActive(false);
  // Lent again without a parent, it must not stay under the switched-off floor: it would be
  // invisible and still count as free, so the next caller would be handed it too.
  EXPECT_EQ(pools.ActivateObject("Blood", nullptr), t);
  EXPECT_TRUE(t->gameObject().activeInHierarchy());
  EXPECT_EQ(t->gameObject().parent(), &pools.gameObject());
  // The one instance is now really in use, so a second request finds nothing.
  EXPECT_EQ(pools.ActivateObject("Blood", nullptr), nullptr);
}

TEST_F(PoolManagerTest, TakingBackByAnUnknownNameChangesNothing) {
  PoolManager& pools = build({{"Blood", "Splash", 2}});
  eng::Transform* lent = pools.ActivateObject("Blood", nullptr);
  // One name is past the end of the pool and the next belongs to another pool. Neither matches an
  // instance here, so the lent one must stay out.
  pools.DeactivateObject("Blood", "Blood[5]");
  pools.DeactivateObject("Blood", "Kill_Effect[0]");
  EXPECT_TRUE(lent->gameObject().activeSelf());
  pools.DeactivateAllObjects("Blood");
  EXPECT_FALSE(lent->gameObject().activeSelf());
}

TEST_F(PoolManagerTest, InstancesKnowTheirPoolBeforeTheirFirstHook) {
  build({{"Skull", "Timed", 2}});
  // The template names its object "Timed", yet the first entry already reads "Skull[0]" and knows
  // its pool, so the hooks run after the pool has set both. Each instance is enabled once and then
  // put away before the next is made, and ResetVelocity reaches it before the disable hook.
  EXPECT_EQ(*journal, (std::vector<std::string>{"Skull[0]:create Skull", "Skull[0]:enable",
                                                "Skull[0]:ResetVelocity", "Skull[0]:disable",
                                                "Skull[1]:create Skull", "Skull[1]:enable",
                                                "Skull[1]:ResetVelocity", "Skull[1]:disable"}));
}

TEST_F(PoolManagerTest, TheLifeTimerHandsTheObjectBackInScaledTime) {
  lifeTime = 1;
  PoolManager& pools = build({{"Skull", "Timed", 1}});
  eng::GameObject* floor = engine.world().find("Floor");
  eng::Transform* t = pools.ActivateObject("Skull", &floor->transform());
  ASSERT_NE(t, nullptr);
  // Drops the entries from building and lending, so that the journal compared below holds just the
  // return.
  journal->clear();
  // The life of 1 s is counted in scaled time: 0.9 s pass, then 5 s at scale 0 add nothing, and a
  // further 0.2 s bring the total to 1.1 s.
  engine.stepSeconds(0.9);
  EXPECT_TRUE(t->gameObject().activeSelf());
  engine.world().setTimeScale(0);
  engine.stepSeconds(5);
  EXPECT_TRUE(t->gameObject().activeSelf());  // paused time holds it out
  engine.world().setTimeScale(1);
  engine.stepSeconds(0.2);
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(t->gameObject().parent(), &pools.gameObject());
  // A return by the timer sends the same message and hook, in the same order, as putting an
  // instance away during the build.
  EXPECT_EQ(*journal, (std::vector<std::string>{"Skull[0]:ResetVelocity", "Skull[0]:disable"}));
  EXPECT_EQ(pools.ActivateObject("Skull", nullptr), t);
}

TEST_F(PoolManagerTest, AutoDeactiveRestartsTheTimerAndDeactiveReturnsAtOnce) {
  lifeTime = 1;
  PoolManager& pools = build({{"Skull", "Timed", 2}});
  eng::Transform* a = pools.ActivateObject("Skull", nullptr);
  eng::Transform* b = pools.ActivateObject("Skull", nullptr);
  auto* lifeA = a->gameObject().getComponent<PoolObjectAutoDeactivate>();
  engine.stepSeconds(0.5);
  // Called 0.5 s after lending, this sets a new end at 2.5 s for a, while b keeps its end at 1 s.
  // The check at 1.5 s therefore finds a out and b back, and the one at 2.6 s finds both back.
  lifeA->AutoDeactive(2);
  engine.stepSeconds(1);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  engine.stepSeconds(1.1);
  EXPECT_FALSE(a->gameObject().activeSelf());

  // Both instances are free again and a comes first in the pool, so lifeA still belongs to the
  // object being lent.
  EXPECT_EQ(pools.ActivateObject("Skull", nullptr), a);
  lifeA->AutoDeactive(0);  // stays out until returned
  // Three seconds are well past the normal life of 1 s, so the timer started by lending must have
  // been cancelled.
  engine.stepSeconds(3);
  EXPECT_TRUE(a->gameObject().activeSelf());
  lifeA->Deactive();
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(PoolManagerTest, ALaterPoolOfTheSameNameReplacesTheEarlier) {
  // The two entries differ in size and template, so the outcomes can be told apart: a merged pool
  // would hold three instances, and the earlier one would lend an object without a timer.
  PoolManager& pools = build({{"Blood", "Splash", 1}, {"Blood", "Timed", 2}});
  ASSERT_EQ(pools.dic.at("Blood").size(), 2u);
  eng::Transform* t = pools.ActivateObject("Blood", nullptr);
  EXPECT_NE(t->gameObject().getComponent<PoolObjectAutoDeactivate>(), nullptr);
}

TEST_F(PoolManagerTest, AMissingTemplateLeavesThePoolEmpty) {
  PoolManager& pools = build({{"Monster", "NoSuchTemplate", 110}, {"Blood", "Splash", 1}});
  // The pool keeps its entry although nothing could be made for it. That is why lending reports it
  // as empty and not as never created.
  EXPECT_TRUE(pools.dic.at("Monster").empty());
  EXPECT_EQ(pools.ActivateObject("Monster", nullptr), nullptr);
  EXPECT_TRUE(engine.logs().contains("Monster pool is empty.", eng::LogLevel::Error));
  // A pool that could not be filled must not stop the pools listed after it from being built.
  EXPECT_NE(pools.ActivateObject("Blood", nullptr), nullptr);
}

TEST_F(PoolManagerTest, OnlyATemplateStillToComeIsMissingQuietly) {
  // The log level is shared by the whole process. It is lowered so that the debug line gets
  // through, and put back after the build so that other tests are not affected.
  const eng::LogLevel level = eng::log::level();
  eng::log::setLevel(eng::LogLevel::Debug);
  Pool later{"GoldSkull", "GoldSkull", 30};
  // This flag alone decides how loudly a missing template is reported: debug for a pool that
  // expects its template later, a warning for the other.
  later.templateLater = true;
  PoolManager& pools = build({later, {"Monster", "NoSuchTemplate", 1}});
  eng::log::setLevel(level);
  EXPECT_TRUE(pools.dic.at("GoldSkull").empty());
  EXPECT_TRUE(engine.logs().contains("GoldSkull pool: template \"GoldSkull\" comes later",
                                     eng::LogLevel::Debug));
  EXPECT_FALSE(engine.logs().contains("GoldSkull pool", eng::LogLevel::Warning));
  EXPECT_TRUE(engine.logs().contains("Monster pool: no template named \"NoSuchTemplate\"",
                                     eng::LogLevel::Warning));
}

TEST_F(PoolManagerTest, WithoutDataNoPoolIsBuilt) {
  engine.addScene(1, "Main",
                  [](eng::World& w) { w.createObject("PoolManager").addComponent<PoolManager>(); });
  engine.loadSceneNow(1);
  EXPECT_TRUE(testutil::live(PoolManager::instance()).dic.empty());
  EXPECT_EQ(testutil::live(PoolManager::instance()).ActivateObject("Blood", nullptr), nullptr);
}

TEST(PoolData, ReadsEntriesAndSkipsMalformedOnes) {
  eng::testing::LogCapture logs;
  const PoolData data = PoolData::fromJson(eng::Json::parse(R"({"pools": [
    {"name": "Blood", "template": "Splash", "count": 3},
    {"name": "Neg", "template": "Splash", "count": -4},
    {"name": "Half", "template": "Splash", "count": 1.5},
    {"template": "Splash", "count": 1},
    {"name": "NoTemplate", "count": 1},
    {"name": "Later", "template": "Gold", "count": 2, "templateLater": true},
    {"name": "Unsure", "template": "Gold", "count": 2, "templateLater": "yes"},
    7
  ]})"));
  // Three of the eight entries are kept: "Blood", "Neg" with its count raised from -4 to 0, and
  // "Later". The other five lack a name or template, have a fractional count, have a flag that is
  // not a boolean, or are no object at all, which matches the five log lines counted below.
  ASSERT_EQ(data.listPool.size(), 3u);
  EXPECT_EQ(data.listPool[0].name, "Blood");
  EXPECT_EQ(data.listPool[0].obj, "Splash");
  EXPECT_EQ(data.listPool[0].count, 3);
  EXPECT_FALSE(data.listPool[0].templateLater);
  EXPECT_EQ(data.listPool[1].count, 0);
  EXPECT_TRUE(data.listPool[2].templateLater);
  EXPECT_EQ(logs.count("pool list: entry"), 5);
  EXPECT_TRUE(PoolData::fromJson(eng::Json::object()).listPool.empty());
}

TEST(PoolData, TheShippedListHoldsEveryPoolSizedForTheBusiestClimb) {
  const std::optional<PoolData> data = PoolData::load();
  ASSERT_TRUE(data);
  std::map<std::string, int> sizes;
  // A repeated name overwrites the earlier size, just as a later pool replaces an earlier one of
  // the same name.
  for (const Pool& p : data->listPool)
    sizes[p.name] = p.count;
  // These are least sizes. A pool never grows, so one that is too small gives its callers null
  // during play.
  const std::pair<const char*, int> needed[] = {
      {"Blood", 1},         {"Chest", 5},     {"DamageEffect", 1},
      {"DustExplosion", 1}, {"GoldSkull", 1}, {"Kill_Effect", 1},
      {"Monster", 110},     {"Monster2", 30}, {"Skull", 1}};
  for (const auto& [name, least] : needed) {
    // Has to come before the size check, because the subscript there would quietly insert a
    // missing name with size 0.
    ASSERT_TRUE(sizes.count(name)) << name;
    EXPECT_GE(sizes[name], least) << name;
  }
}

}  // namespace
