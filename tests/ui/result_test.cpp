// The result of a climb: the skull multiplier, the button groups, the chest and key icons, the
// interstitial after a death, the rewarded video that parks the multiplied skulls, and the
// continue group of a save floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/items/ChestCode.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "helpers/FakeAds.h"
#include "helpers/UIFixture.h"
#include "ui/ingame/ResultAds.h"
#include "ui/ingame/ResultRules.h"
#include "ui/ingame/UI_InGame.h"

namespace {

using namespace core::chest;

// Checks the screen shown at the end of a climb, first its plain rules and then the timed sequence
// in a running game. The Result fixture swaps in an ad service that the tests steer by hand. A
// typical test fills runResult, calls ShowResult and steps the engine until title, buttons, chest
// icons and key have appeared. It then reads the screen, the preferences and the ad counters. A
// death can put an interstitial ahead of the title, and a rewarded video stores the multiplied
// skulls under a key.
TEST(ResultRules, MultiplierByDraw) {
  // Draws below 0.1 give 4, below 0.4 give 3, and the rest give 2. The pairs 0.0999 and 0.1, and
  // 0.39 and 0.4, pin both edges.
  const std::pair<float, int> cases[] = {{0.0f, 4},  {0.05f, 4}, {0.0999f, 4}, {0.1f, 3},
                                         {0.39f, 3}, {0.4f, 2},  {0.99f, 2}};
  for (const auto& [v, multiplier] : cases)
    EXPECT_EQ(ui::SkullMultiplier(v), multiplier) << "v = " << v;
}

TEST(ResultRules, EveryCodeRangeHasItsPicture) {
  const auto icons = ui::DefaultChestIcons();
  // Each range runs up to the code just before the next base, so kHighBase - 1 is still a plain
  // chest while HighChest(0) already has the next picture.
  const std::pair<int, std::string_view> cases[] = {
      {kArmorBox, "icon_armor"},
      {kShieldBox, "icon_shield"},
      {0, "chest"},
      {29, "chest"},
      {kHighBase - 1, "chest"},
      {HighChest(0), "icon_chest_high"},
      {kBossBase - 1, "icon_chest_high"},
      {BossChest(29), "chest_gold"},
      {kWeaponBoxBase - 1, "chest_gold"},
      {WeaponBox(5), "icon_sword"},
      {HighWeaponBox(5), "chest_sword"},
      {-3, ""},  // no range holds it: the template's picture stays
  };
  for (const auto& [code, sprite] : cases)
    EXPECT_EQ(ui::ChestIconSprite(icons, code), sprite) << "code " << code;
}

using testutil::FakeAds;

class Result : public testutil::UIFixture {
 protected:
  // Titles and button texts are compared in English, so the language is chosen before SetUp starts
  // the game.
  Result() { englishLobby({}); }
  void SetUp() override {
    UIFixture::SetUp();
    start();
    auto fake = std::make_unique<FakeAds>();
    // The screen takes ownership in the next line, so the plain pointer is saved first. It is
    // valid only as long as the screen keeps this object.
    ads = fake.get();
    screen().SetAds(std::move(fake));
  }
  ui::UI_InGame& screen() { return testutil::live(ui().inGame()); }
  // The whole sequence, icons included.
  void showResult(bool isComplete, int key, std::vector<int> chests = {}, int skulls = 10) {
    // ShowResult reads the chests and skulls from runResult, so both are filled in before the
    // call.
    gm().runResult.listResultChestNum = std::move(chests);
    gm().runResult.resultSkullCount = skulls;
    ui().ShowResult(isComplete, key);
    // Each chest adds 0.2 seconds to the sequence: eleven chests need 1.2 + 2.2 = 3.4 seconds.
    engine.stepSeconds(1.2 + 0.2 * static_cast<double>(gm().runResult.listResultChestNum.size()));
  }
  int keysOf(const char* key) { return prefs().getInt(key, 0); }
  FakeAds* ads = nullptr;
};

TEST_F(Result, TheRunScreenStartsWithTheResultHidden) {
  EXPECT_FALSE(shown("obj_Result"));
  // The handle used by the code and the object found by name must be the same one, or later checks
  // would look at a different panel.
  EXPECT_EQ(ui().ingame.obj_Result.get(), &object("obj_Result"));
  for (const char* hidden : {"text_ResultTitle", "button_ResultOK", "button_ResultAD"})
    EXPECT_FALSE(object(hidden).activeSelf()) << hidden;
}

TEST_F(Result, GroupsByFloorCountAndOutcome) {
  struct Case {
    const char* what;
    bool isComplete;
    int floorCount;
    bool continueGroup;
    const char* title;
  };
  // Floor 110 still offers to go on, while 111 lies past the top and ends the climb although it
  // was completed. A death ends it on whichever floor it comes.
  const Case cases[] = {
      {"a save floor below the top", true, 110, true, "Tower Cleared!"},
      {"past the top floor", true, 111, false, "Tower Cleared!"},
      {"a death", false, 50, false, "You Died"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm().floorCount = c.floorCount;
    showResult(c.isComplete, 0);
    EXPECT_TRUE(shown("obj_Result"));
    EXPECT_EQ(shown("obj_ContinueButtons"), c.continueGroup);
    EXPECT_EQ(shown("obj_EndButtons"), !c.continueGroup);
    EXPECT_EQ(label("text_ResultTitle").text(), c.title);
    EXPECT_FALSE(button("button_Pause").isInteractable());
  }
}

TEST_F(Result, ElevenChestsThenTheKey) {
  gm().floorCount = 111;
  // Read before the result, because the key is added to what the player already has.
  const int keys = gm().key();
  const std::vector<int> chests = {
      0,         1, 2, HighChest(3), BossChest(4), WeaponBox(1), HighWeaponBox(1), kShieldBox,
      kArmorBox, 5, 6};
  showResult(true, 1, chests);
  const std::vector<eng::GameObject*> icons = screen().ChestIcons();
  ASSERT_EQ(icons.size(), 12u);
  // Five icons to a row: x starts at -200 and grows by 100, y starts at -150 and drops by 200. The
  // key at index 11 is in column 1 of row 2, so it stands at (-100, -550).
  const std::pair<float, float> at[] = {{-200, -150}, {-100, -150}, {0, -150},    {100, -150},
                                        {200, -150},  {-200, -350}, {-100, -350}, {0, -350},
                                        {100, -350},  {200, -350},  {-200, -550}, {-100, -550}};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const eng::Vec2 p =
        testutil::live(icons[i]->getComponent<eng::ui::RectTransform>()).anchoredPosition();
    EXPECT_EQ(p.x, at[i].first) << "icon " << i;
    EXPECT_EQ(p.y, at[i].second) << "icon " << i;
  }
  EXPECT_EQ(testutil::live(icons[3]->getComponent<eng::ui::Image>()).sprite().name,
            "icon_chest_high");
  EXPECT_EQ(testutil::live(icons[11]->getComponent<eng::ui::Image>()).sprite().name, "key");
  EXPECT_EQ(gm().key(), keys + 1);
  EXPECT_EQ(keysOf("RewardKeyByFloor"), 1);
}

TEST_F(Result, NoKeyAfterADeath) {
  const int keys = gm().key();
  // A key is passed in, but a death drops it: two chest icons appear, no key icon, and neither
  // count moves.
  showResult(false, 1, {0, 1});
  EXPECT_EQ(screen().ChestIcons().size(), 2u);
  EXPECT_EQ(gm().key(), keys);
  EXPECT_EQ(keysOf("RewardKeyByFloor"), 0);
}

TEST_F(Result, ADeathWithoutSkullsHidesTheVideo) {
  showResult(false, 0, {}, 0);
  // The factor is drawn at random, so only its "x" is checked. Its product with 0 skulls is 0
  // whatever was drawn.
  EXPECT_TRUE(label("text_ResultSkullFactor").text().starts_with("x"));
  EXPECT_EQ(label("text_ResultSkullFactorResult").text(), "0");
  EXPECT_FALSE(shown("button_ResultAD"));
  EXPECT_TRUE(shown("button_ResultOK"));
  EXPECT_EQ(label("text_ResultSkull").text(), "Leave");
}

TEST_F(Result, TheMultipliedSkullsShowOnBothGroups) {
  // Completing floor 19 leads to the continue group, whose texts have the suffix "_Continue".
  gm().floorCount = 19;
  showResult(true, 0, {}, 25);
  // The draw is random, so the factor is worked out from the product: 50, 75 or 100 skulls mean 2,
  // 3 or 4.
  const int multiplier = screen().adWithSkullCount / 25;
  ASSERT_GE(multiplier, 2);
  ASSERT_LE(multiplier, 4);
  for (const char* suffix : {"", "_Continue"}) {
    EXPECT_EQ(label(std::string("text_ResultSkullFactor") + suffix).text(),
              "x" + std::to_string(multiplier));
    EXPECT_EQ(label(std::string("text_ResultSkullFactorResult") + suffix).text(),
              std::to_string(25 * multiplier));
  }
  EXPECT_TRUE(shown("button_ResultAD_Continue"));
}

TEST_F(Result, AnInterstitialOnlyAfterADeathOnceTheTutorialIsDone) {
  struct Case {
    const char* what;
    bool isComplete, tutorial2, noAds;
    int shows;
  };
  const Case cases[] = {
      {"a death after the tutorial", false, true, false, 1},
      {"a completed climb", true, true, false, 0},
      {"before tutorial 2", false, false, false, 0},
      {"with NoAds", false, true, true, 0},
  };
  ads->interstitialReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one ad object, so its counter starts again for each of them.
    ads->interstitialsShown = 0;
    prefs().setBool("Tutorial2", c.tutorial2);
    prefs().setBool("NoAds", c.noAds);
    showResult(c.isComplete, 0);
    EXPECT_EQ(ads->interstitialsShown, c.shows);
    // Drops the close callback, so that none is carried over into the next case.
    ads->closeInterstitial = nullptr;
  }
}

TEST_F(Result, AnInterstitialHoldsTheResultUntilClosed) {
  prefs().setBool("Tutorial2", true);
  ads->interstitialReady = true;
  ui().ShowResult(false, 0);
  engine.stepSeconds(1.5);
  EXPECT_EQ(ads->interstitialsShown, 1);
  EXPECT_FALSE(object("text_ResultTitle").activeSelf()) << "the ad holds the title back";
  // Plays the part of the player closing the ad; the title follows within 0.3 seconds instead of
  // waiting for the time limit.
  ads->closeInterstitial();
  engine.stepSeconds(0.3);
  EXPECT_TRUE(object("text_ResultTitle").activeSelf());
}

TEST_F(Result, AnInterstitialThatNeverClosesHoldsTheResultTwoSeconds) {
  prefs().setBool("Tutorial2", true);
  ads->interstitialReady = true;
  ui().ShowResult(false, 0);
  // Nothing closes the ad here. The title is still hidden at 2.0 seconds and out by 2.5, so a lost
  // close callback cannot block the result for good.
  engine.stepSeconds(2.0);
  EXPECT_FALSE(object("text_ResultTitle").activeSelf());
  engine.stepSeconds(0.5);
  EXPECT_TRUE(object("text_ResultTitle").activeSelf());
}

TEST_F(Result, NoInterstitialReadyAsksForOne) {
  prefs().setBool("Tutorial2", true);
  showResult(false, 0);
  EXPECT_EQ(ads->interstitialsShown, 0);
  // With none ready, one is requested and the result goes on without waiting for it.
  EXPECT_EQ(ads->interstitialLoads, 1);
  EXPECT_TRUE(object("text_ResultTitle").activeSelf());
}

TEST_F(Result, TheVideoButtonBranches) {
  showResult(false, 0, {}, 30);
  // With 30 skulls this is 60, 90 or 120, depending on the draw.
  const int parked = screen().adWithSkullCount;
  ASSERT_GT(parked, 0);

  // Not ready: a load and the loading sign, nothing else.
  screen().Click_ResultButton(true);
  EXPECT_EQ(ads->videoLoads, 1);
  EXPECT_EQ(ads->videosShown, 0);
  EXPECT_TRUE(shown("obj_AD_Loading"));
  EXPECT_EQ(keysOf("AD_Count"), 0);

  // Ready: each show counts, up to 3; no reward leaves the screen as it is.
  ads->videoReady = true;
  // Four videos end without a reward. All four are shown, but the stored count stops at 3 and no
  // skulls are parked.
  for (int i = 0; i < 4; ++i) {
    screen().Click_ResultButton(true);
    ads->finishVideo(false);
  }
  EXPECT_EQ(ads->videosShown, 4);
  EXPECT_EQ(keysOf("AD_Count"), 3);
  EXPECT_EQ(keysOf("AD_Result_SkullCount"), 0);
  EXPECT_TRUE(shown("obj_Result"));

  // A reward parks the skulls and leaves for the lobby.
  eng::Handle<ui::UIManager> before = &ui();
  screen().Click_ResultButton(true);
  ads->finishVideo(true);
  EXPECT_EQ(keysOf("AD_Result_SkullCount"), parked);
  // The reload needs steps to take effect; after it the old UIManager is gone.
  engine.step(2);
  EXPECT_FALSE(before.alive()) << "scene Main was loaded again";
}

TEST_F(Result, WithNoAdsTheVideoButtonParksAtOnce) {
  prefs().setBool("NoAds", true);
  showResult(false, 0, {}, 12);
  // NoAds skips the video but not its reward: 12 skulls park 24, 36 or 48 at once.
  screen().Click_ResultButton(true);
  EXPECT_EQ(ads->videosShown, 0);
  EXPECT_EQ(keysOf("AD_Result_SkullCount"), screen().adWithSkullCount);
  EXPECT_GT(keysOf("AD_Result_SkullCount"), 0);
}

TEST_F(Result, ContinueHidesThePanelAndFreesThePause) {
  // A real climb is started, so the last check can tell going on at floor 19 from starting again.
  gm().GameStart(19);
  engine.step();
  showResult(true, 1, {0, 1, 2});
  EXPECT_FALSE(button("button_Pause").isInteractable());
  ASSERT_TRUE(shown("obj_ContinueButtons"));
  button("button_ResultContinue").onClick().invoke();
  engine.step();
  EXPECT_FALSE(shown("obj_Result"));
  // The icons are removed on continue, so the next result begins with an empty panel.
  EXPECT_TRUE(screen().ChestIcons().empty());
  EXPECT_TRUE(button("button_Pause").isInteractable());
  EXPECT_EQ(gm().floorCount, 19) << "the climb goes on; it does not start again";
}

TEST_F(Result, AnEarlyContinueStillGrantsTheKey) {
  gm().GameStart(19);
  engine.step();
  const int keys = gm().key();
  gm().runResult.listResultChestNum = {0, 1, 2};
  ui().ShowResult(true, 1);
  // Three chests make the sequence 1.2 + 0.6 = 1.8 seconds long, so the tap at 0.5 comes well
  // before its end.
  engine.stepSeconds(0.5);
  button("button_ResultContinue").onClick().invoke();
  // Brings the total to 2.0 seconds, past the point where the full sequence would have ended. The
  // key must be granted by then, without icons being added to the closed panel.
  engine.stepSeconds(1.5);
  EXPECT_EQ(gm().key(), keys + 1);
  EXPECT_TRUE(screen().ChestIcons().empty()) << "no icons on the closed panel";
  EXPECT_FALSE(shown("obj_Result"));
}

}  // namespace
