/*
 * Checks sign-in and score keeping of a games service built from settings and a preference store.
 * The calls build on each other: Activate comes first, then Authenticate, and a score reported
 * before sign-in is refused through its callback and not kept.
 */
#include <gtest/gtest.h>

#include "core/LocalGamesService.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace {

using core::GamesServiceSettings;
using core::LocalGamesService;

TEST(LocalGamesService, SignInFollowsTheSettings) {
  eng::MemoryPrefStore store;
  struct Case {
    bool succeeds;
    std::string user;
    bool activate;
    bool signedIn;
  };
  // Sign-in needs the success flag, a user name and an earlier Activate; each failing row lacks
  // just one of them.
  const Case cases[] = {
      {true, "p1", true, true},
      {false, "p1", true, false},
      {true, "", true, false},
      {true, "p1", false, false},  // not activated first
  };
  for (const Case& c : cases) {
    LocalGamesService service({c.succeeds, c.user, "board"}, store);
    if (c.activate) service.Activate();
    // Starts empty, so a callback that never runs fails the comparison even where false is
    // expected.
    std::optional<bool> reported;
    service.Authenticate([&](bool ok) { reported = ok; });
    EXPECT_EQ(reported, c.signedIn);
    EXPECT_EQ(service.IsSignedIn(), c.signedIn);
    EXPECT_EQ(service.UserId(), c.signedIn ? c.user : "");
  }
}

TEST(LocalGamesService, LeaderboardKeepsTheBestScore) {
  eng::MemoryPrefStore store;
  LocalGamesService service({}, store);
  bool ok = true;
  service.ReportScore(500, "board", [&](bool r) { ok = r; });
  EXPECT_FALSE(ok) << "not signed in";
  EXPECT_FALSE(service.BestScore("board").has_value());

  service.Activate();
  service.Authenticate(nullptr);
  for (std::int64_t score : {500, 300, 900, 10})
    service.ReportScore(score, "board", nullptr);
  EXPECT_EQ(service.BestScore("board"), 900);
  EXPECT_FALSE(service.BestScore("other").has_value());
  // A first score below zero must be kept, which would fail if a missing best were treated as 0.
  service.ReportScore(-4, "other", nullptr);
  EXPECT_EQ(service.BestScore("other"), -4);
  // The score is passed as 64 bits but the best is held at the largest 32-bit int instead of
  // wrapping round.
  service.ReportScore(5'000'000'000, "other", nullptr);
  EXPECT_EQ(service.BestScore("other"), 2147483647);
}

TEST(LocalGamesService, SettingsFromTheDataFolder) {
  const GamesServiceSettings s = GamesServiceSettings::load();
  EXPECT_TRUE(s.signInSucceeds);
  EXPECT_EQ(s.userId, "local-player");
  EXPECT_EQ(s.leaderboardId, "pvp_score");
}

}  // namespace
