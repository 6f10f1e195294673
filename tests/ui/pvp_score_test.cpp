// The PvP match start from the lobby (fee, reachability, one start per tap), the scoring of a
// match and the result panel.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "engine/platform/Reachability.h"
#include "helpers/UIFixture.h"
#include "ui/pvp/UI_InGame_PvP.h"
#include "ui/pvp/UI_PvP.h"
#include "ui/pvp/UI_PvP_Result.h"

namespace {

using ui::UI_PvP_Result;

// Drives player-versus-player rating, fee, result and reward rules through the running game and
// reads the outcome from preference keys, currency counts and texts. PvPScoreTest starts the
// engine, then installs a games service that records reported scores and a switchable network
// state. PvPPanelTest builds on it and adds an inventory, so that claimed boxes can be counted.
// The flag isPvPScoreSaved ties the score tests together: while it is set, a further SetPvPScore
// changes nothing. The plain TEST cases check static text and number rules without an engine.
class RecordingGamesService : public core::GamesService {
 public:
  // Shared with the fixture: the engine may quit (and report a loss) after the fixture is gone.
  std::shared_ptr<std::vector<std::int64_t>> scores;
  int boardsShown = 0;
  bool signInWorks = false;
  bool signedIn = false;
  explicit RecordingGamesService(std::shared_ptr<std::vector<std::int64_t>> out)
      : scores(std::move(out)) {}
  void Activate() override {}
  // Answers before it returns, and sets signedIn before calling `done`, so a callback that asks
  // IsSignedIn() already sees the new state.
  void Authenticate(std::function<void(bool)> done) override {
    signedIn = signInWorks;
    if (done) done(signInWorks);
  }
  bool IsSignedIn() const override { return signedIn; }
  std::string UserId() const override { return {}; }
  // Keeps the score alone; the board name is ignored and the completion callback is not called.
  void ReportScore(std::int64_t score, std::string_view, std::function<void(bool)>) override {
    scores->push_back(score);
  }
  void ShowLeaderboardUI(std::string_view) override { ++boardsShown; }
};

class PvPScoreTest : public testutil::UIFixture {
 protected:
  void SetUp() override {
    testutil::UIFixture::SetUp();
    // The recorder goes in after start(), so a score reported during start-up does not reach the
    // vector that tests measure with size() and back().
    start();
    gm().setGamesService(std::make_unique<RecordingGamesService>(reportedScores));
    engine.world().setService<eng::Reachability>(&reachability);
  }
  // The world holds a plain pointer to `reachability`. Members of this class are destroyed before
  // the base fixture's engine, so the pointer is cleared here, while its target still exists.
  void TearDown() override { engine.world().setService<eng::Reachability>(nullptr); }
  int score() { return keys().get(core::keys::PvPScore); }
  // One match scored from `before`; a new match each time.
  int scoreMatch(int before, bool won) {
    // Without this reset the second match of a test would count as already scored and return 0.
    ui().isPvPScoreSaved = false;
    return ui().SetPvPScore(before, won);
  }
  // Steps by the world's clock rather than by a frame count. It covers at least `s` seconds and
  // may run over by part of a frame; it ends only if the steps move the clock forward.
  void stepSeconds(double s) {
    const double end = engine.world().time().time + s;
    while (engine.world().time().time < end)
      engine.step();
  }

  // Must stay declared above `reported`: members are initialised in declaration order, and the
  // reference binds to the vector created here.
  std::shared_ptr<std::vector<std::int64_t>> reportedScores =
      std::make_shared<std::vector<std::int64_t>>();
  std::vector<std::int64_t>& reported = *reportedScores;
  eng::FixedReachability reachability{true};
};

TEST_F(PvPScoreTest, WinsInARowEarnAStreakBonusFromTheThird) {
  int s = 100;
  // A win earns 10 to 15 points plus the bonus. The third win in a row adds 5, giving 15 to 20,
  // and the fourth adds 10, giving 20 to 25.
  for (const int bonus : {0, 0, 5, 10}) {
    const int change = scoreMatch(s, true);
    EXPECT_GE(change, 10 + bonus);
    EXPECT_LE(change, 15 + bonus);
    // The new sum is the next match's `before`, since SetPvPScore works from the rating it is
    // handed.
    s += change;
    EXPECT_EQ(score(), s);
  }
  EXPECT_EQ(keys().get(core::keys::PvPWinning), 4);
  EXPECT_EQ(reported.back(), s);
  // A loss ends the streak.
  const int loss = scoreMatch(s, false);
  EXPECT_GE(loss, -12);
  EXPECT_LE(loss, -10);
  EXPECT_EQ(keys().get(core::keys::PvPWinning), 0);
}

TEST_F(PvPScoreTest, ALossBelowZeroStoresZeroKeepsTheStreakAndReportsTheSum) {
  // A streak is put in place first, so that a reset to 0 would show.
  keys().set(core::keys::PvPWinning, 3);
  const int r = scoreMatch(5, false);
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(keys().get(core::keys::PvPWinning), 3);
  ASSERT_EQ(reported.size(), 1u);
  // A loss costs 10 to 12, so 5 + r lies between -7 and -5. The stored rating is cut to 0, while
  // the games service receives the uncut sum.
  EXPECT_EQ(reported[0], 5 + r);
  EXPECT_LT(reported[0], 0);
}

TEST_F(PvPScoreTest, AWinAtTheCapStoresTheCap) {
  // A win of at least 10 would pass 3000, so the returned change is cut to the 5 points that still
  // fit.
  EXPECT_EQ(scoreMatch(2995, true), 5);
  EXPECT_EQ(score(), 3000);
  // scoreMatch has cleared the saved flag, so this 0 comes from the cap and not from the
  // one-score-per-match rule.
  EXPECT_EQ(scoreMatch(3000, true), 0);
  EXPECT_EQ(score(), 3000);
}

TEST_F(PvPScoreTest, TheMilestoneFollowsTheFiftiesReachedAndNeverGoesDown) {
  keys().set(core::keys::SendPvPPoint, 100);
  scoreMatch(149, true);  // 159..164
  // The milestone is the highest multiple of 50 reached: 159 to 164 gives 150.
  EXPECT_EQ(keys().get(core::keys::SendPvPPoint), 150);
  // The loss leaves 148 to 150. At 148 the multiple of 50 would be 100, yet the stored milestone
  // holds at 150.
  scoreMatch(160, false);
  EXPECT_EQ(keys().get(core::keys::SendPvPPoint), 150);
  // A milestone already ahead of the rating is not pulled back by a win that ends far below it.
  keys().set(core::keys::SendPvPPoint, 500);
  scoreMatch(200, true);
  EXPECT_EQ(keys().get(core::keys::SendPvPPoint), 500);
}

TEST_F(PvPScoreTest, AMatchIsScoredOnce) {
  // The flag is cleared by hand once; scoreMatch would clear it again before the second call and
  // hide the rule under test.
  ui().isPvPScoreSaved = false;
  EXPECT_NE(ui().SetPvPScore(100, true), 0);
  const int after = score();
  EXPECT_EQ(ui().SetPvPScore(after, false), 0);
  EXPECT_EQ(score(), after);
}

TEST_F(PvPScoreTest, LeavingTheTowerMidMatchStoresALoss) {
  keys().set(core::keys::PvPScore, 300);
  // Setting the mode directly stands for a running match, so leaving costs 10 to 12 points: 300
  // becomes 288 to 290.
  gm().isPvPMode = true;
  ui().Click_ExitTower();
  EXPECT_GE(score(), 288);
  EXPECT_LE(score(), 290);
}

TEST_F(PvPScoreTest, QuittingMidMatchStoresALoss) {
  keys().set(core::keys::PvPScore, 300);
  gm().isPvPMode = true;
  // Shutting the engine down takes the quit path while the fixture is alive, so the stored rating
  // can still be read.
  engine.engine().shutdown();
  EXPECT_GE(score(), 288);
  EXPECT_LE(score(), 290);
}

TEST_F(PvPScoreTest, OfflineNothingStartsAndNothingIsPaid) {
  reachability.set(false);
  // Two tries make the fee 100, which 500 skulls cover, so the missing network is the one thing
  // that stops the start.
  keys().set(core::keys::PvP_TRY_COUNT, 2);
  gm().setSkullCount(500);
  ui().Click_PvP();
  // The tap marks the start as pending at once. The offline outcome comes later, and within 5.5
  // seconds the mark is gone again.
  EXPECT_TRUE(ui().isPvPStarting());
  stepSeconds(5.5);
  EXPECT_FALSE(ui().isPvPStarting());
  EXPECT_FALSE(gm().isPvPMode);
  EXPECT_EQ(gm().skullCount(), 500);
  EXPECT_EQ(keys().get(core::keys::PvP_TRY_COUNT), 2);
  EXPECT_TRUE(shown("panel_Popup"));
}

TEST_F(PvPScoreTest, ASecondTapWhileTheMatchIsFoundPaysOnce) {
  keys().set(core::keys::PvP_TRY_COUNT, 2);
  gm().setSkullCount(500);
  ui().Click_PvP();
  // Half a second is well inside the search, so the second tap meets a start that is still
  // pending.
  stepSeconds(0.5);
  ui().Click_PvP();
  stepSeconds(5);
  EXPECT_TRUE(gm().isPvPMode);
  // Paying the same fee twice would leave 300, and the try count below would have risen by two.
  EXPECT_EQ(gm().skullCount(), 400) << "the fee for two tries today: 2 x 50";
  EXPECT_EQ(keys().get(core::keys::PvP_TRY_COUNT), 3);
}

TEST_F(PvPScoreTest, TheFeeGrowsWithTheTriesUpToItsCeiling) {
  // The fee is 50 per try with a ceiling of 500: 10 tries reach it exactly, and 11 tries would
  // cost 550 but stay at 500.
  for (const auto& [tries, fee] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 50}, {10, 500}, {11, 500}}) {
    keys().set(core::keys::PvP_TRY_COUNT, tries);
    EXPECT_EQ(ui().PvPPrice(), fee) << tries << " tries";
  }
}

TEST_F(PvPScoreTest, TheResultIsShownScoredAndPaidOnce) {
  keys().set(core::keys::PvPScore, 100);
  // Starting from zero makes the final count equal to what was paid, so a second payment would
  // show.
  gm().setGoldSkullCount(0);
  ui().ShowPvPResult(true);
  // The second call reports the opposite outcome. Had it counted, the change would not lie between
  // 10 and 15.
  ui().ShowPvPResult(false);
  stepSeconds(4);
  auto* panel = engine.world().findComponent<UI_PvP_Result>(true);
  ASSERT_NE(panel, nullptr);
  const int change = score() - 100;
  EXPECT_GE(change, 10);
  EXPECT_LE(change, 15);
  EXPECT_EQ(panel->paid, UI_PvP_Result::GoldFor(change));
  EXPECT_EQ(gm().goldSkullCount(), UI_PvP_Result::GoldFor(change));
  EXPECT_TRUE(panel->isButtonShown);
  EXPECT_EQ(panel->text_Score.text(), std::to_string(score()));
  // The remaining change is blanked once the count has ended.
  EXPECT_EQ(panel->text_GetScore.text(), "");
}

TEST(PvPResultRules, GoldFollowsTheChange) {
  // A loss pays a flat 5. From 0 upward the pay is the change held between 10 and 15, so 9 pays
  // 10, 14 pays 14 and 25 pays 15.
  for (const auto& [change, gold] : std::vector<std::pair<int, int>>{
           {-12, 5}, {-1, 5}, {0, 10}, {9, 10}, {10, 10}, {14, 14}, {15, 15}, {25, 15}})
    EXPECT_EQ(UI_PvP_Result::GoldFor(change), gold) << change;
}

TEST(PvPResultRules, TheCountRunsFromTheOldRatingToTheNewNeverBelowZero) {
  struct Case {
    int score, add;
    float t;
    const char* rating;
    const char* change;
  };
  // `t` runs from 0 to 1; the rating moves by add * t while the change shows what remains. With 13
  // at halfway, 106.5 reads "106" and 6.5 reads "+6". From 5 with -11, the halfway rating is held
  // at "0" and the rest reads "-6". A finished gain reads "+0", a finished loss plain "0".
  for (const Case c :
       {Case{100, 12, 0, "100", "+12"}, Case{100, 12, 0.5f, "106", "+6"},
        Case{100, 12, 1, "112", "+0"}, Case{5, -11, 0, "5", "-11"}, Case{5, -11, 0.5f, "0", "-6"},
        Case{5, -11, 1, "0", "0"}, Case{100, 13, 0.5f, "106", "+6"}}) {
    EXPECT_EQ(UI_PvP_Result::ScoreTextAt(c.score, c.add, c.t), c.rating) << c.score << c.t;
    EXPECT_EQ(UI_PvP_Result::GetScoreTextAt(c.add, c.t), c.change) << c.add << c.t;
  }
}

TEST_F(PvPScoreTest, AWinAtTheCapShowsWinAndPlusZeroAndPaysTen) {
  auto* panel = engine.world().findComponent<UI_PvP_Result>(true);
  ASSERT_NE(panel, nullptr);
  gm().setGoldSkullCount(0);
  // Bypasses SetPvPScore and hands the panel a change of 0 directly. Zero takes the win picture
  // and GoldFor(0) = 10, but no ornament, streak text or quest progress.
  panel->ShowResult(3000, 0);
  stepSeconds(3);
  EXPECT_TRUE(panel->isWinPicture);
  EXPECT_FALSE(panel->isOrnamentShown);
  EXPECT_EQ(panel->text_WinningStreaks.text(), "");
  EXPECT_EQ(gm().goldSkullCount(), 10);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::WIN_PVP], 0);
}

TEST(PvPMatchDisplay, AGaugeIsFullAtZeroAndAFractionOtherwise) {
  // Zero is a case of its own: the plain fraction 0/10 would give an empty gauge.
  EXPECT_FLOAT_EQ(ui::UI_InGame_PvP::GaugeFill(0, 10), 1);
  EXPECT_FLOAT_EQ(ui::UI_InGame_PvP::GaugeFill(1, 10), 0.1f);
  EXPECT_FLOAT_EQ(ui::UI_InGame_PvP::GaugeFill(9, 10), 0.9f);
}

}  // namespace

namespace {

using ui::UI_PvP;
using ui::UI_PvP_Reward_Icon;

using testutil::live;

class PvPPanelTest : public PvPScoreTest {
 protected:
  PvPPanelTest() {
    // The earlier hook is copied before being replaced, so the new one can run it first and then
    // add the inventory. The constructor does this because SetUp calls start().
    const auto base = addDisplay;
    addDisplay = [base](eng::World& w) {
      base(w);
      w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    };
  }
  UI_PvP& panel() {
    auto* p = engine.world().findComponent<UI_PvP>(true);
    if (!p) {
      ADD_FAILURE() << "no PvP panel";
      // ADD_FAILURE records the failure but does not leave the function, and there is no object to
      // return a reference to.
      std::abort();
    }
    return *p;
  }
};

TEST_F(PvPPanelTest, WithNoTriesTodayTheFeeIsZeroAndPlayIsOpenWithoutSkulls) {
  gm().setSkullCount(0);
  keys().set(core::keys::PvP_TRY_COUNT, 0);
  panel().Show();
  EXPECT_TRUE(panel().startUsable);
  EXPECT_EQ(panel().text_Price.text(), "0");
  keys().set(core::keys::PvP_TRY_COUNT, 1);
  // Show() works out the fee again: one try costs 50, which 0 skulls cannot pay, so the start
  // closes.
  panel().Show();
  EXPECT_FALSE(panel().startUsable);
  EXPECT_EQ(panel().text_Price.text(), "50");
}

TEST_F(PvPPanelTest, TheLeaderboardIsShownAndAgainAfterASignIn) {
  // A reference cast throws if another service is installed, so the test cannot go on with the
  // wrong object.
  auto& service = dynamic_cast<RecordingGamesService&>(*gm().gamesService());
  service.signInWorks = false;
  service.signedIn = false;
  panel().Click_ShowLeaderboard();
  EXPECT_EQ(service.boardsShown, 1);
  // With a sign-in that succeeds, one tap opens the board twice, taking the total from 1 to 3.
  service.signInWorks = true;
  service.signedIn = false;
  panel().Click_ShowLeaderboard();
  EXPECT_EQ(service.boardsShown, 3) << "once after the sign-in, once at once";
}

TEST(PvPRewardIcon, CountsFromAThousandShowInThousands) {
  // Whole thousands are kept and the rest is dropped, so 1500 reads as 1k.
  EXPECT_EQ(UI_PvP_Reward_Icon::CountText(1500), "x1k");
  EXPECT_EQ(UI_PvP_Reward_Icon::CountText(999), "x999");
  EXPECT_EQ(UI_PvP_Reward_Icon::CountText(3000), "x3k");
}

TEST(PvPRewardIcon, EveryOneOfABoxMessageBecomesTheCount) {
  EXPECT_EQ(UI_PvP::BoxMessage("You got 1 shield box!", 3), "You got 3 shield box!");
  EXPECT_EQ(UI_PvP::BoxMessage("1 box, 1 more", 3), "3 box, 3 more");
  EXPECT_EQ(UI_PvP::BoxMessage("You got 1 box!", 1), "You got 1 box!");
}

TEST_F(PvPPanelTest, TheTrackHoldsThirtyRewardsWithTheTrophiesEverySixHundred) {
  ASSERT_EQ(panel().arrRewards.size(), 30u);
  int big = 0, shieldThree = 0;
  for (std::size_t i = 0; i < 30; ++i) {
    // Index i stands for the rating 100 * (i + 1). Index 5 is 600, the first of five costumes, and
    // index 29 is 3000.
    const int r = 100 * static_cast<int>(i + 1);
    EXPECT_EQ(panel().arrRewards[i].type == core::REWARD_TYPE::COSTUME, r % 600 == 0) << r;
    big += panel().arrRewards[i].count >= 1000 ? 1 : 0;
    shieldThree +=
        panel().arrRewards[i].type == core::REWARD_TYPE::SHIELD && panel().arrRewards[i].count == 3
            ? 1
            : 0;
  }
  EXPECT_GE(big, 1);
  // One single reward holds three shield boxes; the claim test below relies on it being at index
  // 2.
  EXPECT_EQ(shieldThree, 1);
}

TEST_F(PvPPanelTest, AClaimGrantsOnceAndOnlyFromTheRatingUp) {
  keys().set(core::keys::PvPScore, 350);
  panel().Show();
  // Reward 3 (300) is the three shield boxes.
  ASSERT_EQ(panel().arrRewards[2].type, core::REWARD_TYPE::SHIELD);
  EXPECT_TRUE(panel().arrIcons[2].interactable);
  EXPECT_FALSE(panel().arrIcons[3].interactable) << "400 is beyond the rating";
  // Counted before the claim, so the test does not depend on what the inventory starts with.
  const int chests = live(core::InventoryManager::instance()).GetChestCount();
  panel().Click_Reward(2);
  EXPECT_TRUE(keys().get(core::keys::PvP_Reward(300)));
  EXPECT_EQ(live(core::InventoryManager::instance()).GetChestCount(), chests + 3);
  // The message text is checked only when the text manager exists. BoxMessage turns the 1 into 3,
  // so no 1 may remain.
  if (core::JsonManager::instance()) {
    EXPECT_EQ(panel().lastMessage.find('1'), std::string::npos);
    EXPECT_NE(panel().lastMessage.find('3'), std::string::npos);
  }
  EXPECT_FALSE(panel().arrIcons[2].interactable);
  EXPECT_TRUE(panel().arrIcons[2].isChecked);
  panel().Click_Reward(2);
  EXPECT_EQ(live(core::InventoryManager::instance()).GetChestCount(), chests + 3)
      << "a second claim grants nothing";
  panel().Click_Reward(3);
  EXPECT_FALSE(keys().get(core::keys::PvP_Reward(400)));
}

}  // namespace
