/*
 * Checks how core::findInterface, core::findInterfaces and core::CachedInterface reach a component
 * through an interface it implements. A test puts neighbours with distinct values into the
 * engine's world and reads answer() to tell which one was found. The cached lookups also depend on
 * time, because a miss is kept for a while, so the order of asking, adding and stepping matters in
 * these tests.
 */
#include <gtest/gtest.h>

#include "core/interfaces/FindInterface.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

class Port {
 public:
  virtual ~Port() = default;
  virtual int answer() const = 0;
};

class Neighbour : public eng::Component, public Port {
 public:
  int value = 7;
  int answer() const override { return value; }
};

class Lookup : public ::testing::Test {
 protected:
  eng::testing::TestEngine te;
  eng::World& world() { return te.world(); }
  Neighbour& addNeighbour(int value) {
    auto& n = world().createObject("Neighbour").addComponent<Neighbour>();
    n.value = value;
    return n;
  }
};

TEST_F(Lookup, FindsTheFirstImplementerAndEveryImplementer) {
  EXPECT_EQ(core::findInterface<Port>(world()), nullptr);
  addNeighbour(1);
  addNeighbour(2);
  te.step();
  ASSERT_NE(core::findInterface<Port>(world()), nullptr);
  EXPECT_EQ(core::findInterface<Port>(world())->answer(), 1);
  EXPECT_EQ(core::findInterfaces<Port>(world()).size(), 2u);
}

TEST_F(Lookup, CachedLookupRemembersAMissForTwoSecondsOfFrames) {
  core::CachedInterface<Port> cached;
  EXPECT_EQ(cached.get(world()), nullptr);
  addNeighbour(3);
  te.step();
  EXPECT_EQ(cached.get(world()), nullptr) << "a miss is not scanned again at once";
  // At 60 frames a second 120 frames make two seconds, enough for the remembered miss to lapse.
  te.step(120);
  ASSERT_NE(cached.get(world()), nullptr) << "after the window the world is scanned again";
  EXPECT_EQ(cached.get(world())->answer(), 3);
}

TEST_F(Lookup, CachedLookupLetsGoOfADestroyedNeighbour) {
  Neighbour& first = addNeighbour(4);
  te.step();
  core::CachedInterface<Port> cached;
  ASSERT_NE(cached.get(world()), nullptr);
  // No long wait follows: unlike a miss, a hit whose object is gone leads to a new scan within a
  // single step.
  world().destroy(first.gameObject());
  addNeighbour(5);
  te.step();
  ASSERT_NE(cached.get(world()), nullptr);
  EXPECT_EQ(cached.get(world())->answer(), 5) << "the gone neighbour's pointer is never handed out";
}

TEST_F(Lookup, EveryCachedLookupOfATypeSharesWhatWasFoundAndTheMiss) {
  core::CachedInterface<Port> first;
  EXPECT_EQ(first.get(world()), nullptr);
  addNeighbour(6);
  te.step();
  // Created after the neighbour exists and not asked before, yet it misses, so the miss is kept
  // per interface type and not per CachedInterface.
  core::CachedInterface<Port> second;
  EXPECT_EQ(second.get(world()), nullptr) << "one miss stands for every asker";
  te.step(120);
  ASSERT_NE(second.get(world()), nullptr);
  ASSERT_NE(first.get(world()), nullptr);
  EXPECT_EQ(first.get(world()), second.get(world()));
}

TEST_F(Lookup, ASceneLoadForgetsTheSharedMiss) {
  te.addScene(1, "WithNeighbour", [](eng::World& w) {
    w.createObject("Neighbour").addComponent<Neighbour>().value = 8;
  });
  core::CachedInterface<Port> before;
  EXPECT_EQ(before.get(world()), nullptr);
  // No step follows the load, so it is the load itself that drops the miss, not elapsed frames.
  te.loadSceneNow(1);
  core::CachedInterface<Port> after;
  ASSERT_NE(after.get(world()), nullptr) << "the new scene's neighbour is found at once";
  EXPECT_EQ(after.get(world())->answer(), 8);
}

}  // namespace
