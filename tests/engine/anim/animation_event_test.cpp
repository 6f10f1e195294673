#include <gtest/gtest.h>

#include <algorithm>

#include "AnimScene.h"

namespace {

using testutil::AnimScene;
using testutil::EventLog;
using Journal = std::vector<std::string>;

// A looping 1 s clip with an event of every argument kind; "Step" is given last but comes
// first in time, and two events share 0.5 s.
constexpr const char* kWalk = R"({
  "states": [ {"name": "walk", "clip": "walk"}, {"name": "other", "clip": "quiet"} ],
  "clips": [
    {"name": "walk", "length": 1, "loop": true, "events": [
       {"time": 0.5, "name": "Speed", "float": 1.5},
       {"time": 0.5, "name": "Count", "int": 7},
       {"time": 0.75, "name": "Say", "string": "boss_T3_swing"},
       {"time": 0, "name": "Step"} ]},
    {"name": "quiet", "length": 1}
  ]
})";

class AnimationEvents : public AnimScene {};

TEST_F(AnimationEvents, EachKindFiresOncePerPassInClipOrder) {
  auto& o = animated(kWalk);
  o.addComponent<EventLog>(journal);
  auto& a = anim(o);
  a.update(0.6f);
  EXPECT_EQ(journal, (Journal{"Fighter Step", "Fighter Speed 150", "Fighter Count 7"}));
  journal.clear();
  a.update(0.1f);  // 0.7: nothing is due
  EXPECT_TRUE(journal.empty());
  a.update(0.3f);  // 1.0: "Say", then the next pass begins with "Step"
  EXPECT_EQ(journal, (Journal{"Fighter Say boss_T3_swing", "Fighter Step"}));
  journal.clear();
  a.update(2.0f);  // two whole passes in one go
  EXPECT_EQ(journal.size(), 8u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Fighter Count 7"), 2);
}

TEST_F(AnimationEvents, FramesFireEachEventOnceWhateverTheFrameLength) {
  auto& o = animated(kWalk);
  o.addComponent<EventLog>(journal);
  te.step(120);  // two seconds in 1/60 s frames: the third pass has just begun
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Fighter Step"), 3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Fighter Speed 150"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Fighter Say boss_T3_swing"), 2);
  EXPECT_EQ(journal.size(), 9u);
}

TEST_F(AnimationEvents, EveryReceiverOnTheObjectIsCalledAndAMissingOneIsLoggedOnce) {
  eng::log::setLevel(eng::LogLevel::Debug);
  struct StepsOnly : eng::Component, eng::AnimationEventReceiver {
    int steps = 0;
    void bindAnimationEvents(eng::AnimationEventTable& t) override {
      t.on("Step", [this] { ++steps; });
      t.on("Speed", [this] { ++steps; });  // takes no argument: called all the same
    }
  };
  auto& o = animated(kWalk);
  auto& r = o.addComponent<StepsOnly>();
  auto& child = world().createObject("Child", &o);
  child.addComponent<EventLog>(journal);  // on another object: not a receiver of this animator
  anim(o).update(0.8f);
  EXPECT_EQ(r.steps, 2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(te.logs().count("animation event \"Count\" of clip \"walk\" has no receiver"), 1);
  EXPECT_EQ(te.logs().count("animation event \"Say\" of clip \"walk\" has no receiver"), 1);
  EXPECT_TRUE(te.logs().contains("has no receiver", eng::LogLevel::Debug));
  eng::log::setLevel(eng::LogLevel::Info);
}

TEST_F(AnimationEvents, AnOperationThatChangesStateEndsTheUpdate) {
  struct Switcher : eng::Component, eng::AnimationEventReceiver {
    int calls = 0;
    void bindAnimationEvents(eng::AnimationEventTable& t) override {
      t.onFloat("Speed", [this](float) {
        ++calls;
        gameObject().getComponent<eng::Animator>()->play("other");
      });
    }
  };
  auto& o = animated(kWalk);
  auto& s = o.addComponent<Switcher>();
  anim(o).update(3);
  EXPECT_EQ(s.calls, 1);
  EXPECT_TRUE(anim(o).isInState("other"));
}

TEST_F(AnimationEvents, ARiderAndItsMountEachHearTheirOwnAnimator) {
  auto& mount = animated(kWalk, "Mount");
  mount.addComponent<EventLog>(journal);
  auto& rider = world().createObject("Rider", &mount);
  rider.addComponent<eng::Animator>(testutil::controllerFrom(kWalk));
  rider.addComponent<EventLog>(journal);
  rider.getComponent<eng::Animator>()->update(0.5f);  // the rider starts half a pass ahead
  te.step(30);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Mount Step"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Mount Count 7"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rider Step"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rider Count 7"), 1);
}

}  // namespace
