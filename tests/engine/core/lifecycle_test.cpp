/*
 * Checks when components get their hooks and how objects live, nest, copy and die. Most tests put
 * recorders on objects, change something, step the engine and compare the shared journal with an
 * expected list. Active objects get create and enable at once, while start and update wait for a
 * step; a step runs the due starts before the updates, and destroyed objects go at its end. Many
 * tests clear the journal after their setup, so that only the hooks of the change itself remain.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/testing/Harness.h"

using eng::GameObject;
using eng::World;
using testutil::Journal;
using testutil::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  eng::testing::TestEngine t;
  // Destroyed before the engine above, but each recorder holds its own share of the journal, so
  // hooks run during teardown still have a list to write to.
  Journal j = testutil::makeJournal();
};

TEST_F(Lifecycle, SceneCreatesEverythingBeforeAnyStartAndStartsBeforeFirstUpdate) {
  t.addScene(1, "Main", [this](World& w) {
    auto& a = w.createObject("a");
    a.addComponent<Recorder>(j);
    auto& b = w.createObject("b", &a);
    b.addComponent<Recorder>(j);
  });
  // The event comes after the whole scene has been created and enabled, but before any start.
  t.world().sceneLoaded.add([this](int index) { j->push_back("loaded:" + std::to_string(index)); });
  t.loadSceneNow(1);
  EXPECT_EQ(*j, (Lines{"a:create", "a:enable", "b:create", "b:enable", "loaded:1"}));
  t.step();
  EXPECT_EQ(*j, (Lines{"a:create", "a:enable", "b:create", "b:enable", "loaded:1", "a:start",
                       "b:start", "a:update", "b:update"}));
}

TEST_F(Lifecycle, SwitchingOnRunsCreateAndEnableBeforeReturning) {
  auto& o = t.world().createObject("o");
  o.setActive(false);
  o.addComponent<Recorder>(j);
  EXPECT_TRUE(j->empty()) << "an object created inactive is not created yet";
  o.setActive(true);
  EXPECT_EQ(*j, (Lines{"o:create", "o:enable"}));
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(*j, (Lines{"o:create", "o:enable", "o:disable", "o:enable"}));
  t.step();
  EXPECT_EQ(j->back(), "o:update");
  // The object was enabled twice before the first step, yet starts once.
  EXPECT_EQ(std::count(j->begin(), j->end(), "o:start"), 1);
}

TEST_F(Lifecycle, ParentActivityGovernsChildren) {
  auto& parent = t.world().createObject("p");
  auto& child = t.world().createObject("c", &parent);
  child.addComponent<Recorder>(j);
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  child.setActive(false);
  // The child is off by its own flag by now, so its parent coming back writes nothing: the only
  // disable is the one from the parent going off.
  parent.setActive(true);
  EXPECT_EQ(*j, (Lines{"c:create", "c:enable", "c:disable"})) << "child still switched off itself";
  child.setActive(true);
  EXPECT_EQ(j->back(), "c:enable");
}

TEST_F(Lifecycle, ComponentDisabledBeforeStartStartsWhenEnabled) {
  auto& o = t.world().createObject("o");
  auto& r = o.addComponent<Recorder>(j);
  // Switched off before the first step, while the start is still pending; the start is put off,
  // not lost.
  r.setEnabled(false);
  t.step(2);
  EXPECT_FALSE(r.started());
  EXPECT_EQ(r.updates, 0);
  r.setEnabled(true);
  // One step is enough for both the start and the first update.
  t.step();
  EXPECT_TRUE(r.started());
  EXPECT_EQ(r.updates, 1);
}

// Adds a child object and destroys another during its update: neither takes effect mid-list.
class Spawner : public eng::Component {
 public:
  Journal j;
  // A handle, since the object may be gone by the time it is used; get() then gives null.
  eng::Handle<GameObject> victim;
  explicit Spawner(Journal journal) : j(std::move(journal)) {}

 protected:
  void onUpdate() override {
    // Acts in the first frame only, so a second step neither spawns nor destroys again.
    if (time().frameCount != 1) return;
    auto& spawned = world().createObject("spawned");
    spawned.addComponent<Recorder>(j);
    if (GameObject* v = victim.get()) world().destroy(*v);
  }
};

TEST_F(Lifecycle, AddAndDestroyDuringAFrameAreDeferred) {
  // Created before the victim, so its update runs first: the victim is already marked for
  // destruction when its own update comes, and still gets it.
  auto& s = t.world().createObject("spawner").addComponent<Spawner>(j);
  auto& victim = t.world().createObject("victim");
  victim.addComponent<Recorder>(j);
  s.victim = &victim;
  // Drops the victim's create and enable lines.
  j->clear();
  t.step();
  // The spawned one is created at once, starts next frame; the victim still updated this frame.
  EXPECT_EQ(*j, (Lines{"victim:start", "spawned:create", "spawned:enable", "victim:update",
                       "victim:disable", "victim:destroy"}));
  EXPECT_FALSE(s.victim.alive()) << "destroyed at the flush point";
  // The spawned object gets its start and its first update in this step.
  t.step();
  EXPECT_EQ(j->back(), "spawned:update");
}

TEST_F(Lifecycle, DestroyAfterScaledSeconds) {
  auto& o = t.world().createObject("o");
  eng::Handle<GameObject> h = &o;
  t.world().destroy(o, 0.5f);
  // The delay of 0.5 s is 30 steps, so the object must outlive 29 and go with the next.
  t.step(29);
  EXPECT_TRUE(h.alive());
  t.step(1);
  EXPECT_FALSE(h.alive());
}

TEST_F(Lifecycle, ReparentKeepsWorldTransform) {
  auto& a = t.world().createObject("a");
  a.transform().setPosition(eng::Vec3{10, 0, 0});
  a.transform().setLocalScale({2, 2, 1});
  auto& b = t.world().createObject("b");
  b.transform().setPosition(eng::Vec3{12, 4, 0});
  // The world position stays, so the local one is worked out from the parent: x is (12 - 10) / 2 =
  // 1. The local scale becomes a half, which the parent's 2 brings back to 1.
  b.setParent(&a);
  EXPECT_FLOAT_EQ(b.transform().position().x, 12);
  EXPECT_FLOAT_EQ(b.transform().position().y, 4);
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(b.transform().lossyScale().x, 1);
  a.transform().setPosition(eng::Vec3{0, 0, 0});
  // The local x of 1 times the parent's scale of 2, from the parent's new position 0.
  EXPECT_FLOAT_EQ(b.transform().position().x, 2) << "children follow their parent";
  EXPECT_EQ(a.child(0), &b);
  EXPECT_EQ(a.find("b"), &b);
}

TEST_F(Lifecycle, LookupsAcrossTheTree) {
  auto& root = t.world().createObject("root");
  auto& mid = t.world().createObject("mid", &root);
  auto& leaf = t.world().createObject("leaf", &mid);
  auto& r = leaf.addComponent<Recorder>(j);
  mid.setActive(false);
  // The search leaves out inactive objects unless the argument asks for them; the leaf is inactive
  // through `mid`.
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &r);
  // The search upwards begins with the object itself.
  EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &r);
  EXPECT_EQ(t.world().find("root/mid/leaf"), nullptr) << "inactive objects are not found";
  mid.setActive(true);
  EXPECT_EQ(t.world().find("root/mid/leaf"), &leaf);
  // A bare name finds an object at any depth, while a name with slashes is followed as a path.
  EXPECT_EQ(t.world().find("leaf"), &leaf);
  EXPECT_TRUE(eng::isExactly<Recorder>(r));
}

TEST_F(Lifecycle, BroadcastReachesActiveDescendantsOnly) {
  auto& root = t.world().createObject("root");
  root.addComponent<Recorder>(j);
  auto& off = t.world().createObject("off", &root);
  off.addComponent<Recorder>(j);
  off.setActive(false);
  j->clear();
  root.broadcast("Initialize");
  EXPECT_EQ(*j, (Lines{"root:msg:Initialize"}));
  // With true the message also reaches inactive objects. The child comes after the root, so its
  // line is the last.
  root.broadcast("SetSkull", true);
  EXPECT_EQ(j->back(), "off:msg:SetSkull");
}

TEST_F(Lifecycle, HandlesTellWhetherTheTargetStillExists) {
  auto& o = t.world().createObject("o");
  auto& r = o.addComponent<Recorder>(j);
  eng::Handle<GameObject> ho = &o;
  // A handle to the base class follows a component, which goes together with its object.
  eng::Handle<eng::Component> hc = &r;
  t.world().destroy(o);
  EXPECT_TRUE(ho.alive()) << "still there until the flush";
  t.step();
  EXPECT_FALSE(ho.alive());
  EXPECT_FALSE(hc.alive());
  auto& reused = t.world().createObject("new");
  EXPECT_FALSE(ho.alive()) << "a reused slot has a new generation";
  (void)reused;
}

TEST_F(Lifecycle, QuitHooksThenTeardown) {
  t.world().createObject("o").addComponent<Recorder>(j);
  t.step();
  j->clear();
  // Every hook here comes from the shutdown itself, with quit ahead of the disable and destroy of
  // the teardown.
  t.engine().shutdown();
  EXPECT_EQ(*j, (Lines{"o:quit", "o:disable", "o:destroy"}));
}

TEST_F(Lifecycle, TemplatesBuildWholeTreesBeforeHooks) {
  t.world().templates().add("Pair", [this](World& w, GameObject* parent) -> GameObject& {
    auto& a = w.createObject("pa", parent);
    a.addComponent<Recorder>(j);
    auto& b = w.createObject("pb", &a);
    b.addComponent<Recorder>(j);
    // Noted as the last act of the builder. It comes first in the journal, because hooks are held
    // back until the whole tree stands; a component's create can therefore rely on its children
    // being there.
    j->push_back("built");
    return a;
  });
  GameObject* made = t.world().instantiate("Pair", nullptr, eng::Vec3{3, 4, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(*j, (Lines{"built", "pa:create", "pa:enable", "pb:create", "pb:enable"}));
  EXPECT_FLOAT_EQ(made->transform().position().x, 3);
  // An unknown name gives null and a log line, so callers must check the result.
  EXPECT_EQ(t.world().instantiate("Nope"), nullptr);
  EXPECT_TRUE(t.logs().contains("no template named \"Nope\""));
}

TEST_F(Lifecycle, CloneCopiesCurrentFieldValues) {
  auto& o = t.world().createObject("orig");
  o.setTag("Monster");
  auto& r = o.addComponent<Recorder>(j);
  // A value no step has produced, so finding 7 in the copy shows that the current state was taken
  // and not a fresh component.
  r.updates = 7;
  t.world().createObject("kid", &o);
  GameObject& copy = t.world().clone(o);
  EXPECT_EQ(copy.tag(), "Monster");
  ASSERT_NE(copy.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(copy.getComponent<Recorder>()->updates, 7);
  EXPECT_NE(copy.getComponent<Recorder>(), &r);
  EXPECT_EQ(copy.childCount(), 1u);
}

TEST_F(Lifecycle, SceneLoadReplacesAllButKeptObjects) {
  t.addScene(0, "Boot", [this](World& w) {
    auto& keep = w.createObject("keeper");
    keep.addComponent<Recorder>(j);
    w.keepAcrossScenes(keep);
    w.createObject("boot-only").addComponent<Recorder>(j);
  });
  t.addScene(1, "Main", [this](World& w) { w.createObject("main").addComponent<Recorder>(j); });
  t.loadSceneNow(0);
  t.step();
  // The keeper's first update has been noted by now, so it would write again only if the switch
  // disabled or destroyed it.
  j->clear();
  ASSERT_TRUE(t.world().loadScene("Main"));
  t.step();
  // The old scene is torn down before the new one is built, and the new object has no start yet:
  // that waits for a later step.
  EXPECT_EQ(*j, (Lines{"boot-only:disable", "boot-only:destroy", "main:create", "main:enable"}));
  EXPECT_NE(t.world().find("keeper"), nullptr);
  EXPECT_EQ(t.world().sceneIndex(), 1);
  EXPECT_EQ(t.world().sceneName(), "Main");
  // No scene has this index, so the request is refused.
  EXPECT_FALSE(t.world().loadScene(9));
}

TEST_F(Lifecycle, AsyncSceneLoadReportsProgress) {
  t.addScene(1, "Main", [](World& w) { w.createObject("main"); });
  auto op = t.world().loadSceneAsync(1);
  ASSERT_TRUE(op);
  EXPECT_FLOAT_EQ(op->progress(), 0);
  t.step();
  // 0.9 means loaded and waiting for activation; the operation is done only once the scene has
  // been switched in.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // Must be cleared before the next step, which would otherwise activate the scene. While it is
  // false, steps pass without finishing the load.
  op->allowSceneActivation = false;
  t.step(3);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  t.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(t.world().find("main"), nullptr);
}

}  // namespace

namespace {

// Frames pass without calling the empty hooks of parts that have none of their own; every hook
// someone wrote still runs every frame, also one inherited from a class between.
class LateOnly : public eng::Component {
 public:
  int late = 0;

 protected:
  void onLateUpdate() override { ++late; }
};
class Counting : public eng::Component {
 public:
  int updates = 0;

 protected:
  void onUpdate() override { ++updates; }
};
// Has no hook of its own, but must be called for the one it inherits.
class CountingChild : public Counting {};
class Plain : public eng::Component {};

TEST_F(Lifecycle, EveryOwnUpdateHookRunsEveryFrame) {
  auto& o = t.world().createObject("o");
  auto& late = o.addComponent<LateOnly>();
  auto& counting = o.addComponent<Counting>();
  auto& child = o.addComponent<CountingChild>();
  o.addComponent<Plain>();
  t.step(5);
  EXPECT_EQ(late.late, 5);
  EXPECT_EQ(counting.updates, 5);
  EXPECT_EQ(child.updates, 5);
  o.setActive(false);
  // Steps while the object is off count nothing, so the totals below are 5 + 3 = 8.
  t.step(2);
  o.setActive(true);
  t.step(3);
  EXPECT_EQ(late.late, 8);
  EXPECT_EQ(child.updates, 8);
}

}  // namespace
