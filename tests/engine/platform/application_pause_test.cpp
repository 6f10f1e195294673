// What the world hears as applicationPaused from the platform's window and background notices.
#include "engine/platform/ApplicationPause.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"

namespace eng::platform {
namespace {

using N = PlatformNotice;

// Sends each case's notices to a new ApplicationPause and compares the calls to applicationPaused
// by value, order and number. Lost focus, minimising, hiding and the background are separate
// causes; only going from none to some, or back to none, is announced.
TEST(ApplicationPause, OnlyTheFirstCauseAndTheLastOneGoneAreHeard) {
  struct Case {
    const char* name;
    std::vector<N> notices;
    std::vector<bool> heard;
  };
  // In the second case FocusLost announces true, Minimised adds a silent second cause, Restored
  // leaves the focus still missing, and FocusGained removes the last cause and announces false.
  const Case cases[] = {
      {"focus lost and back", {N::FocusLost, N::FocusGained}, {true, false}},
      {"minimising also takes the focus",
       {N::FocusLost, N::Minimised, N::Restored, N::FocusGained},
       {true, false}},
      {"restored but still without focus", {N::Minimised, N::FocusLost, N::Restored}, {true}},
      {"hidden and shown", {N::WindowHidden, N::WindowShown}, {true, false}},
      {"background and foreground", {N::EnteredBackground, N::EnteredForeground}, {true, false}},
      {"the system's two background notices count once",
       {N::EnteredBackground, N::EnteredBackground, N::EnteredForeground, N::EnteredForeground},
       {true, false}},
      {"back in front while minimised stays paused",
       {N::EnteredBackground, N::Minimised, N::EnteredForeground, N::Restored},
       {true, false}},
      {"notices of a running window say nothing",
       {N::FocusGained, N::WindowShown, N::Restored},
       {}},
  };
  for (const Case& c : cases) {
    testing::TestEngine t;
    std::vector<bool> heard;
    t.world().applicationPaused.add([&](bool paused) { heard.push_back(paused); });
    ApplicationPause pause;
    for (N n : c.notices)
      pause.note(t.world(), n);
    EXPECT_EQ(heard, c.heard) << c.name;
    // The empty check comes first because back() on an empty vector is undefined; with nothing
    // announced, paused must be false.
    EXPECT_EQ(pause.paused(), !heard.empty() && heard.back()) << c.name;
  }
}

// suspended is narrower than paused: losing the focus alone pauses but does not suspend, while
// being minimised, hidden or in the background does both.
TEST(ApplicationPause, OnlyAWindowOffScreenStandsStill) {
  struct Case {
    const char* name;
    std::vector<N> notices;
    bool suspended;
  };
  const Case cases[] = {
      {"running", {}, false},
      {"without focus it runs on", {N::FocusLost}, false},
      {"minimised", {N::FocusLost, N::Minimised}, true},
      {"restored but without focus", {N::Minimised, N::FocusLost, N::Restored}, false},
      {"hidden", {N::WindowHidden}, true},
      {"shown again", {N::WindowHidden, N::WindowShown}, false},
      {"in the background", {N::EnteredBackground}, true},
      {"in front but still minimised",
       {N::Minimised, N::EnteredBackground, N::EnteredForeground},
       true},
  };
  for (const Case& c : cases) {
    testing::TestEngine t;
    ApplicationPause pause;
    for (N n : c.notices)
      pause.note(t.world(), n);
    // Only the state after the last notice counts, so a case may end with causes still standing.
    EXPECT_EQ(pause.suspended(), c.suspended) << c.name;
  }
}

}  // namespace
}  // namespace eng::platform
