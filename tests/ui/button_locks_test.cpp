/*
 * Drives ButtonLocks through scripted calls and simulated frames, then compares the dash, guard
 * and attack buttons with the looks each case expects. Two clocks run side by side in these tests:
 * locks count real time, while cool-downs and their fills count floor time, so stopping the floor
 * freezes a fill but not a lock. One table plays its calls and has the final view checked, a
 * second looks at what a guard release starts, and a last test changes a cool-down's length. Many
 * waits end just before or just after a limit, since time moves only in whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/hud/ButtonLocks.h"

namespace {

using ui::ActionButton;
using ui::ButtonLocks;

// Both clocks move in steps of this length, about 0.017 s, which is why waits overshoot a limit a
// little, as 2.02 s does for a 2 s lock.
constexpr float kFrame = 1.0f / 60;

// Frames of `seconds` real time; the floor runs at timeScale × timeFactor.
void run(ButtonLocks& m, float seconds, float timeScale = 1, float timeFactor = 1) {
  // The 1e-4 slack absorbs float drift in t: after 30 additions for 0.5 s, t may land a hair under
  // 0.5, and without the slack one extra frame would run. The scales touch only the second
  // argument, the floor's time; the first gets the full frame.
  for (float t = 0; t < seconds - 1e-4f; t += kFrame)
    m.Update(kFrame, kFrame * timeScale * timeFactor);
}

// One button as a case expects it: usable (white) or not (grey), the overlay and its fill.
struct Expect {
  bool interactable;
  bool overlay;
  float fill = -1;  // -1: not checked
};

struct LockCase {
  std::string name;
  std::function<void(ButtonLocks&)> play;
  // The brace lists of the table depend on this order: dash, guard, attack, then skillButtonsOn,
  // then lockPending, which is left out where no timed lock is running at the end.
  Expect dash, guard, attack;
  bool skills;
  bool pending = false;
};

void check(const ButtonLocks& m, ActionButton b, const Expect& e, const std::string& what) {
  const ui::ActionButtonView& v = m.view(b);
  EXPECT_EQ(v.interactable, e.interactable) << what;
  EXPECT_FLOAT_EQ(v.tint, e.interactable ? 1.0f : 0.5f) << what << ": grey exactly when unusable";
  EXPECT_EQ(v.overlayShown, e.overlay) << what;
  // A negative fill skips the comparison. The tolerance leaves room for one frame of a 1.5 s
  // cool-down, which is 1/60 / 1.5, about 0.011.
  if (e.fill >= 0) {
    EXPECT_NEAR(v.fill, e.fill, 0.02f) << what;
  }
}

// The calls the hero makes, in the orders a climb makes them.
TEST(ButtonLocks, Table) {
  const Expect usable{true, false}, locked{false, false};
  const std::vector<LockCase> cases = {
      {"run start: locked for 2 s of real time",
       [](ButtonLocks& m) {
         // The arguments are: enable or lock, the seconds until the lock ends by itself, whether
         // to stop running cool-downs, and whether the end leaves attack locked. A lock with a
         // length counts as pending until it ends, and 1.9 s is still inside it.
         m.SetSkillButtonsEnable(false, 2, false, false);
         run(m, 1.9f);
       },
       locked, locked, locked, false, true},
      {"run start: the lock ends after 2 s",
       [](ButtonLocks& m) {
         m.SetSkillButtonsEnable(false, 2, false, false);
         run(m, 2.02f);
       },
       usable, usable, usable, true},
      {"run start at time scale 0: the lock still ends after 2 s",
       [](ButtonLocks& m) {
         m.SetSkillButtonsEnable(false, 2, false, false);
         run(m, 2.02f, 0);
       },
       usable, usable, usable, true},
      {"guard cool-down restarted mid-run hides the dash overlay; dash restores at its end",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         run(m, 0.2f);
         m.SetCooltimeDashButton();
         run(m, 0.1f);
         // The dash started at 0.2 s and this restart comes at 0.3 s. At 0.75 s the dash is past
         // its end, while the guard has run 0.45 of 1.5 s since the restart, a fill of 0.3;
         // counted from the first start it would be 0.5.
         m.SetCooltimeDeffenseButton();
         run(m, 0.45f);  // the dash's 0.5 s are over, the new guard's 1.5 s are not
       },
       usable,
       {false, true, 0.3f},
       usable,
       true},
      {"the dash overlay stays hidden while its cool-down runs on",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         m.SetCooltimeDashButton();
         m.SetCooltimeDeffenseButton();
         run(m, 0.2f);
       },
       {false, false},
       {false, true, 0.13f},
       usable,
       true},
      {"a cool-down ending under a pending lock stays grey at fill 1",
       [](ButtonLocks& m) {
         m.SetCooltimeDashButton();
         m.SetSkillButtonsEnable(false, 2, false, false);
         // The dash's 0.5 s run out half way through, but the lock has another second to go, so
         // the button cannot be restored yet and its overlay stays up, full.
         run(m, 1);
       },
       {false, true, 1},
       locked,
       locked,
       false,
       true},
      {"... and the lock's end restores it",
       [](ButtonLocks& m) {
         m.SetCooltimeDashButton();
         m.SetSkillButtonsEnable(false, 2, false, false);
         run(m, 2.02f);
       },
       usable, usable, usable, true},
      {"timeFactor 0 freezes the fills",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         run(m, 0.75f);
         run(m, 5, 1, 0);
       },
       usable,
       {false, true, 0.5f},
       usable,
       true},
      {"time scale 0 freezes the fills too",
       [](ButtonLocks& m) {
         m.SetCooltimeDashButton();
         run(m, 0.25f);
         run(m, 5, 0);
       },
       {false, true, 0.5f},
       usable,
       usable,
       true},
      {"the wall-hit lock ends as SetOnlyDeffenseButton",
       [](ButtonLocks& m) {
         // With the last argument true the lock ends with attack still locked, so skillButtonsOn
         // stays false although nothing is pending any more.
         m.SetSkillButtonsEnable(false, 0.5f, false, true);
         run(m, 0.52f);
       },
       usable, usable, locked, false},
      {"the revival lock (false, 6.5, true, true) stops the cool-downs",
       [](ButtonLocks& m) {
         m.SetCooltimeDashButton();
         m.SetCooltimeDeffenseButton();
         m.SetSkillButtonsEnable(false, 6.5f, true, true);
       },
       locked, locked, locked, false, true},
      {"the revival lock ends after 6.5 s with only dash and guard",
       [](ButtonLocks& m) {
         m.SetCooltimeDashButton();
         m.SetSkillButtonsEnable(false, 6.5f, true, true);
         run(m, 6.4f);
         // Checked inside the play because the table sees only the final state: the lock must
         // still hold at 6.4 s and be over at 6.52 s.
         EXPECT_TRUE(m.lockPending());
         run(m, 0.12f);
       },
       usable, usable, locked, false},
      {"unlock now replaces a pending lock",
       [](ButtonLocks& m) {
         m.SetSkillButtonsEnable(false, 2, false, false);
         run(m, 0.5f);
         m.SetSkillButtonsEnable(true, 0, false, false);
         run(m, 3);
       },
       usable, usable, usable, true},
      {"a lock until a later call never ends by itself",
       [](ButtonLocks& m) {
         // A length of 0 sets no timer, so the buttons are locked without a lock being pending.
         m.SetSkillButtonsEnable(false, 0, false, false);
         run(m, 10);
       },
       locked, locked, locked, false},
      {"unlock now leaves a running cool-down alone",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         m.SetSkillButtonsEnable(true, 0, false, false);
       },
       usable,
       {false, true, 0},
       usable,
       true},
      {"a lock with resetCooltime hides the overlays",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         run(m, 0.3f);
         m.SetSkillButtonsEnable(false, 0, true, false);
       },
       locked, locked, locked, false},
      {"SetOnlyDeffenseButton cancels a pending lock",
       [](ButtonLocks& m) {
         m.SetSkillButtonsEnable(false, 2, false, false);
         m.SetOnlyDeffenseButton();
         // This runs past the old 2 s end. Were that timer still alive, it would unlock attack
         // too, since its last argument was false.
         run(m, 3);
       },
       usable, usable, locked, false},
  };
  for (const LockCase& c : cases) {
    ButtonLocks m;
    c.play(m);
    check(m, ActionButton::Dash, c.dash, c.name + " / dash");
    check(m, ActionButton::Deffense, c.guard, c.name + " / guard");
    check(m, ActionButton::Attack, c.attack, c.name + " / attack");
    EXPECT_FALSE(m.view(ActionButton::Attack).overlayShown) << c.name;
    EXPECT_EQ(m.skillButtonsOn(), c.skills) << c.name;
    EXPECT_EQ(m.lockPending(), c.pending) << c.name;
  }
}

// The guard button's hold: which releases start the guard cool-down.
TEST(ButtonLocks, GuardReleases) {
  struct GuardCase {
    std::string name;
    std::function<void(ButtonLocks&)> play;
    bool startsCooldown;
  };
  const std::vector<GuardCase> cases = {
      {"released idle", [](ButtonLocks& m) { EXPECT_TRUE(m.GuardDown()); }, true},
      {"pressed while locked",
       [](ButtonLocks& m) {
         m.SetSkillButtonsEnable(false, 2, false, false);
         EXPECT_FALSE(m.GuardDown());
         // The button is usable again by the time of the release, yet no cool-down starts: the
         // press came during the lock, and that decides.
         m.SetSkillButtonsEnable(true, 0, false, false);
       },
       false},
      {"a blocked hit started the cool-down during the hold",
       [](ButtonLocks& m) {
         m.GuardDown();
         m.SetCooltimeDeffenseButton();
         run(m, 0.5f);
       },
       false},
      {"the cool-down ended during the hold",
       [](ButtonLocks& m) {
         m.GuardDown();
         m.SetCooltimeDeffenseButton();
         // 1.6 s outlasts the guard's 1.5 s, so nothing is running at the release; the mark the
         // cool-down left still keeps it from starting another.
         run(m, 1.6f);
       },
       false},
      {"a usable press clears the mark of an ended cool-down",
       [](ButtonLocks& m) {
         m.SetCooltimeDeffenseButton();
         run(m, 1.6f);
         EXPECT_TRUE(m.isClickInCooltime);
         EXPECT_TRUE(m.GuardDown());
       },
       true},
  };
  for (const GuardCase& c : cases) {
    ButtonLocks m;
    c.play(m);
    const bool started = m.GuardUp();
    EXPECT_EQ(started, c.startsCooldown) << c.name;
    // Rows that start nothing have no length to measure. The others must be grey at 1.45 s and
    // usable at 1.52 s.
    if (!started) continue;
    EXPECT_TRUE(m.cooldownRunning(ActionButton::Deffense)) << c.name;
    run(m, 1.45f);
    EXPECT_FALSE(m.view(ActionButton::Deffense).interactable) << c.name << ": 1.5 s";
    run(m, 0.07f);
    EXPECT_TRUE(m.view(ActionButton::Deffense).interactable) << c.name << ": 1.5 s";
  }
}

TEST(ButtonLocks, CooldownLengthsAreTheFields) {
  ButtonLocks m;
  m.dashCooltime = 1;
  m.SetCooltimeDashButton();
  run(m, 0.5f);
  EXPECT_NEAR(m.view(ActionButton::Dash).fill, 0.5f, 0.02f);
  // Half speed floor: the remaining half second of floor time takes a second.
  run(m, 0.9f, 1, 0.5f);
  EXPECT_TRUE(m.cooldownRunning(ActionButton::Dash));
  // The floor had reached 0.5 + 0.9 × 0.5 = 0.95 s; this adds 0.075 s and crosses the 1 s set
  // above.
  run(m, 0.15f, 1, 0.5f);
  EXPECT_FALSE(m.cooldownRunning(ActionButton::Dash));
}

}  // namespace
