/*
 * Runs one small fighter state machine through triggers, bools, ints, exit times, speed, time
 * scale, restarts and cloning, and checks that malformed definitions are turned down. Most tests
 * set parameters and then call update() by hand, because a transition is taken during an update
 * and not when the parameter changes. Where the engine's own frames matter, the tests use
 * te.step(), which advances 1/60 s a frame. The steps are chosen so that the expected normalised
 * time shows which state received the time.
 */
#include <gtest/gtest.h>

#include "AnimScene.h"

namespace {

using testutil::AnimScene;

// "loop" lasts 1 s, so in idle and walk normalised time equals seconds; "swing" lasts 0.5 s, so in
// the other states 0.1 s counts as 0.2. Several tests rely on these lengths. Attack and hit leave
// by exit time, walk and combo by condition alone.
constexpr const char* kFighter = R"({
  "parameters": [ {"name": "Attack", "type": "trigger"}, {"name": "Move", "type": "bool"},
                  {"name": "Combo", "type": "int", "default": 0},
                  {"name": "Hit", "type": "trigger"} ],
  "defaultState": "idle",
  "states": [
    {"name": "idle", "clip": "loop", "transitions": [
       {"to": "attack", "conditions": [{"param": "Attack"}]},
       {"to": "walk", "conditions": [{"param": "Move"}]},
       {"to": "combo", "conditions": [{"param": "Combo", "mode": "greater", "value": 2}]} ]},
    {"name": "walk", "clip": "loop", "transitions": [
       {"to": "idle", "conditions": [{"param": "Move", "mode": "ifNot"}]} ]},
    {"name": "attack", "clip": "swing", "transitions": [ {"to": "idle", "exitTime": 1} ]},
    {"name": "combo", "clip": "swing", "transitions": [
       {"to": "idle", "conditions": [{"param": "Combo", "mode": "equals", "value": 0}]} ]},
    {"name": "hit", "clip": "swing", "transitions": [ {"to": "idle", "exitTime": 0.5} ]}
  ],
  "anyState": [ {"to": "hit", "conditions": [{"param": "Hit"}]} ],
  "clips": [ {"name": "loop", "length": 1, "loop": true}, {"name": "swing", "length": 0.5} ]
})";

class Animators : public AnimScene {};

TEST_F(Animators, ATriggerWaitsUntilATransitionTakesItAndIsThenSpent) {
  auto& a = anim(animated(kFighter));
  // Walk has to be entered before the trigger is set: idle lists its attack transition first and
  // would take the trigger itself.
  a.setBool("Move", true);
  a.update(0.1f);
  ASSERT_TRUE(a.isInState("walk"));
  a.setTrigger("Attack");  // walk has no use for it: it stays set
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("walk"));
  a.setBool("Move", false);
  a.update(0.1f);  // walk -> idle at once, and idle, once time has passed in it, takes the trigger
  EXPECT_TRUE(a.isInState("attack")) << "the latched trigger is taken once idle can use it";
  // 0.6 s is longer than the 0.5 s swing, so exit time 1 is passed whatever part of the last step
  // attack has already used.
  a.update(0.6f);  // the swing ends and returns to idle
  EXPECT_TRUE(a.isInState("idle"));
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("idle")) << "the trigger was spent by the first attack";

  // Set and reset with no update between them, the trigger is gone before a transition can look at
  // it.
  a.setTrigger("Attack");
  a.resetTrigger("Attack");
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("idle"));
}

TEST_F(Animators, BoolAndIntConditions) {
  auto& a = anim(animated(kFighter));
  a.setInteger("Combo", 2);
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("idle")) << "2 is not greater than 2";
  a.setInteger("Combo", 3);
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("combo"));
  EXPECT_EQ(a.getInteger("Combo"), 3);
  a.setInteger("Combo", 1);
  // Ten lengths of the swing. A value of 1 meets neither "greater than 2" nor "equals 0", so this
  // also shows that the way in is not checked again to stay.
  a.update(5);
  EXPECT_TRUE(a.isInState("combo")) << "no exit time: it stays however long it plays";
  a.setInteger("Combo", 0);
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("idle"));
}

TEST_F(Animators, ExitTimeEndsTheStateAtItsPointAndCarriesTheRestOn) {
  auto& a = anim(animated(kFighter));
  a.setTrigger("Attack");
  a.update(0.01f);
  ASSERT_TRUE(a.isInState("attack"));
  // The 0.01 s that took the trigger already counts in attack: 0.01 + 0.48 = 0.49 s, which is 0.98
  // of the 0.5 s swing.
  a.update(0.48f);
  EXPECT_TRUE(a.isInState("attack"));
  EXPECT_NEAR(a.normalizedTime(), 0.98f, 1e-4f);
  // 0.49 + 0.03 = 0.52 s, so 0.02 s is left over after the swing, and in the 1 s loop that is 0.02
  // again.
  a.update(0.03f);
  EXPECT_TRUE(a.isInState("idle"));
  EXPECT_NEAR(a.normalizedTime(), 0.02f, 1e-4f) << "the time past the exit point goes on in idle";

  // The any-state transition interrupts; "hit" leaves at half its length.
  a.setTrigger("Hit");
  a.update(0.1f);
  ASSERT_TRUE(a.isInState("hit"));
  // The exit point lies at 0.5 * 0.5 = 0.25 s; 0.1 + 0.2 = 0.3 s passes it.
  a.update(0.2f);
  EXPECT_TRUE(a.isInState("idle"));
}

TEST_F(Animators, SpeedZeroFreezesAndSpeedScales) {
  auto& a = anim(animated(kFighter));
  a.update(0.25f);
  a.setSpeed(0);
  // Set while frozen, the trigger has to survive both the direct update and the 30 frames, since
  // the attack below depends on it.
  a.setTrigger("Attack");
  a.update(1);
  te.step(30);
  EXPECT_TRUE(a.isInState("idle")) << "a paused animator takes no transition";
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f);
  a.setSpeed(2);
  a.update(0.1f);
  EXPECT_TRUE(a.isInState("attack"));
  EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-4f) << "0.1 s at speed 2 of a 0.5 s clip";
}

TEST_F(Animators, FramesAdvanceOnScaledTimeOrOnRealTimeForUi) {
  auto& game = anim(animated(kFighter, "Game"));
  auto& ui = anim(animated(kFighter, "Ui"));
  ui.setRealTime(true);
  te.step(1);  // onStart; the first update already advances
  // The clock stops after the first frame, when both animators are already in a state, so the
  // readings below are true starting points.
  world().setTimeScale(0);
  const float g = game.normalizedTime(), u = ui.normalizedTime();
  te.step(30);
  EXPECT_EQ(game.normalizedTime(), g);
  // 30 frames are 0.5 s of real time, which is half of the 1 s loop.
  EXPECT_NEAR(ui.normalizedTime(), u + 0.5f, 1e-4f);
}

TEST_F(Animators, PlayByNameAndStateQueries) {
  auto& a = anim(animated(kFighter));
  // No state has been entered before the first update or play(), so the name is empty.
  EXPECT_EQ(a.currentStateName(), "");
  // The second argument is a normalised start position: 0.5 is half way through, not half a
  // second.
  a.play("combo", 0.5f);
  EXPECT_TRUE(a.isInState("combo"));
  EXPECT_FALSE(a.isInState("idle"));
  EXPECT_EQ(a.currentStateName(), "combo");
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-6f);
  // An unknown name is logged and leaves the current state running.
  a.play("nowhere");
  EXPECT_TRUE(a.isInState("combo"));
  EXPECT_TRUE(te.logs().contains("animator has no state \"nowhere\""));
  a.setBool("Nothing", true);
  a.setBool("Nothing", true);
  // Move is a bool, so the integer is refused and the value stays false.
  a.setInteger("Move", 3);
  EXPECT_EQ(te.logs().count("no parameter \"Nothing\""), 1) << "warned once per name";
  EXPECT_TRUE(te.logs().contains("\"Move\" is of another kind"));
  EXPECT_FALSE(a.getBool("Move"));
}

TEST_F(Animators, SwitchingTheObjectOffAndOnRestartsButDisablingPauses) {
  auto& o = animated(kFighter);
  auto& a = anim(o);
  te.step(1);
  a.setBool("Move", true);
  te.step(20);
  ASSERT_TRUE(a.isInState("walk"));
  const float t = a.normalizedTime();

  a.setEnabled(false);
  te.step(20);
  a.setEnabled(true);
  // Disabling keeps both state and time, so the comparison below can be exact.
  EXPECT_TRUE(a.isInState("walk"));
  EXPECT_EQ(a.normalizedTime(), t) << "a disabled animator does not advance";

  // No frame runs between the two calls, so the reset comes from the switching itself.
  o.setActive(false);
  o.setActive(true);
  EXPECT_FALSE(a.getBool("Move")) << "parameters are back to their defaults";
  te.step(1);
  EXPECT_TRUE(a.isInState("idle"));
  // One frame into a fresh idle; without the restart, the 21 frames played earlier would show
  // here.
  EXPECT_NEAR(a.normalizedTime(), 1.0f / 60, 1e-4f);
}

TEST_F(Animators, ClonesShareTheDefinitionButNotTheState) {
  auto& o = animated(kFighter);
  anim(o).setBool("Move", true);
  // The original is now in walk with Move set, so a copy that took over its state or parameters
  // would not reach idle below.
  anim(o).update(0.1f);
  auto& copy = world().clone(o);
  EXPECT_EQ(anim(copy).controller(), anim(o).controller());
  EXPECT_FALSE(anim(copy).getBool("Move"));
  anim(copy).update(0.1f);
  EXPECT_TRUE(anim(copy).isInState("idle"));
}

TEST_F(Animators, MalformedDefinitionsAreRefusedWithTheReason) {
  // A definition to refuse and a piece of the log message that must explain why.
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"states": []})", "no states"},
      {R"({"states": [{"name": "a", "clip": "x"}]})", "no clip \"x\""},
      {R"({"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]})",
       "no such state"},
      {R"({"states": [{"name": "a", "transitions": [{"to": "a"}]}]})",
       "needs conditions or an exit time"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}],
           "states": [{"name": "a", "transitions": [
             {"to": "a", "conditions": [{"param": "T", "mode": "greater"}]}]}]})",
       "does not suit"},
      {R"({"states": [{"name": "a"}], "clips": [{"name": "c", "tracks": [
           {"property": "position", "keys": [{"time": 0, "value": 3}]}]}]})",
       "2 to 3 numbers"},
      {R"({"states": [{"name": "a"}], "clips": [{"name": "c", "tracks": [
           {"property": "wobble"}]}]})",
       "unknown property"},
      {R"({"states": [{"name": "a"}], "defaultState": "b"})", "default state \"b\""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a reason logged by an earlier one cannot satisfy this check.
    te.logs().clear();
    EXPECT_FALSE(eng::AnimatorController::fromJson(eng::Json::parse(c.json), "bad")) << c.json;
    EXPECT_TRUE(te.logs().contains(c.reason)) << c.reason;
  }
}

}  // namespace
