// The lobby's rewarded-video buttons on a fake clock: the gold series, the cool-down and its
// label, the talent that shortens it, the first pet, "NoAds", damaged stored values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/interfaces/TalentValues.h"
#include "core/interfaces/TrackingPrompt.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "helpers/FakeAds.h"
#include "helpers/UIFixture.h"
#include "ui/lobby/UI_AdsButton.h"

namespace {

using eng::TimeSpan;
using ui::AD_REWARD;
using ui::UI_AdsButton;

// The spans are negative, as the time from the end of a cool-down is while it still runs, and the
// text drops the sign. Hours are written without padding and left out when zero, while minutes and
// seconds keep two digits: 4 min 9 s gives "04:09".
TEST(AdsButtonLabel, HoursShowOnlyWhenThereAreAny) {
  const std::pair<TimeSpan, const char*> cases[] = {
      {-(TimeSpan::fromHours(1) + TimeSpan::fromMinutes(5) + TimeSpan::fromSeconds(7)), "1:05:07"},
      {-(TimeSpan::fromMinutes(4) + TimeSpan::fromSeconds(9)), "04:09"},
      {-TimeSpan::fromSeconds(1), "00:01"},
      {-(TimeSpan::fromHours(2) + TimeSpan::fromSeconds(59)), "2:00:59"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI_AdsButton::CooltimeText(c.first), c.second);
}

// It is a component so that it can sit on a scene object, and it implements the talent interface
// the buttons read. Talents other than the cool-down one answer 0.
class FakeTalents : public eng::Component, public core::TalentValues {
 public:
  float adCooltimeDown = 0;
  float GetValue(core::TALENT t) const override {
    return t == core::TALENT::AD_COOLTIME_DOWN ? adCooltimeDown : 0;
  }
  int GetLevel(core::TALENT) const override { return 0; }
};

class AdsButtons : public testutil::UIFixture {
 protected:
  AdsButtons() {
    englishLobby({}, [this](eng::World& w) {
      talents = &w.createObject("TalentManager").addComponent<FakeTalents>();
    });
  }
  // The buttons exist only after start(), so the fakes are handed over here and not in the
  // constructor. The raw pointer is noted before the move, because the button owns the fake from
  // then on. The reward value is the index into `ads`, so it has to stay within 0 to 2.
  void SetUp() override {
    UIFixture::SetUp();
    start();
    ui().SetMainMenu(true);
    for (UI_AdsButton* b : engine.world().findComponents<UI_AdsButton>(true)) {
      auto fake = std::make_unique<testutil::FakeAds>();
      fake->videoReady = true;
      ads[static_cast<int>(b->reward)] = fake.get();
      b->SetAds(std::move(fake));
    }
  }
  UI_AdsButton& button(AD_REWARD r) {
    for (UI_AdsButton* b : engine.world().findComponents<UI_AdsButton>(true))
      if (b->reward == r) return *b;
    // A reference must be returned, so a missing button ends the run after the failure is
    // recorded.
    ADD_FAILURE() << "no video button";
    std::abort();
  }
  testutil::FakeAds& fake(AD_REWARD r) { return *ads[static_cast<int>(r)]; }
  // Presses the button and lets the video end with a reward.
  void watch(AD_REWARD r) {
    button(r).Click();
    ASSERT_TRUE(fake(r).finishVideo) << "no video shown";
    // The callback is moved out and the slot cleared before it runs. A later watch() then cannot
    // mistake a finished video for a new one, and a callback stored during the call would not be
    // wiped.
    auto done = std::move(fake(r).finishVideo);
    fake(r).finishVideo = nullptr;
    done(true);
  }
  std::string countdown(AD_REWARD r) { return testutil::live(button(r).text).text(); }
  bool usable(AD_REWARD r) { return testutil::live(button(r).button).interactable(); }
  int goldSkulls() { return keys().get(core::keys::GoldSkull); }
  // Moves the wall clock, then lets the count-down tick.
  void later(TimeSpan span) {
    // The clock is shifted in whole seconds. The step of slightly over a second then gives a
    // once-a-second tick time to run, and it counts towards the elapsed time as well.
    engine.clock().shiftWall(static_cast<std::int64_t>(span.totalSeconds()));
    engine.stepSeconds(1.05);
  }
  // Switches the lobby menu off and on: the buttons restore their state from the store.
  void reopenLobby() {
    ui().SetMainMenu(false);
    ui().SetMainMenu(true);
  }

  FakeTalents* talents = nullptr;
  // Not owned: each pointer is good only as long as its button keeps the fake it was given.
  testutil::FakeAds* ads[3] = {};
};

TEST_F(AdsButtons, TheGoldSeriesGrowsThenRestsThenStartsAgain) {
  const int start = goldSkulls();
  eng::GameObject* popup = &object("obj_Popup_GoldSkull");
  struct Step {
    int gain;
    const char* announced;  // the next reward, "" when the series ends
    int picture;
  };
  // Three videos make a series paying 5, 10 and 20. The first two announce the next reward with
  // its picture, and the third starts the three-hour rest, so its picture of -1 is not looked at.
  const Step steps[] = {{5, "x10", 0}, {10, "x20", 1}, {20, "", -1}};
  int total = 0;
  for (const Step& s : steps) {
    // Closed before each video, so that finding it open proves this very reward opened it.
    popup->setActive(false);
    watch(AD_REWARD::GOLD_SKULL);
    total += s.gain;
    EXPECT_EQ(goldSkulls(), start + total);
    if (*s.announced) {
      EXPECT_TRUE(popup->activeSelf());
      EXPECT_EQ(UIFixture::label("text_GoldSkullMessage").text(), s.announced);
      EXPECT_EQ(object("arrObj_GoldSkullImage[0]").activeSelf(), s.picture == 0);
      EXPECT_EQ(object("arrObj_GoldSkullImage[1]").activeSelf(), s.picture == 1);
      EXPECT_TRUE(usable(AD_REWARD::GOLD_SKULL)) << "no cool-down inside the series";
    } else {
      EXPECT_FALSE(popup->activeSelf());
      EXPECT_FALSE(usable(AD_REWARD::GOLD_SKULL));
      EXPECT_EQ(countdown(AD_REWARD::GOLD_SKULL), "3:00:00");
    }
  }
  // The third reward sets the series position back to 0, while the 35 skulls of the quest count
  // are 5 + 10 + 20.
  EXPECT_EQ(keys().get(core::keys::AD_Reward_GoldSkull_Count), 0);
  EXPECT_EQ(keys().get(core::keys::AD_Count), 3);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::GET_GOLDSKULL], 35);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::PLAY_GOLDSKULL_AD], 3);

  // 3:00:00 less 1:05:53 leaves 1:54:07, and the second stepped inside later() brings it to
  // 1:54:06.
  later(TimeSpan::fromMinutes(65) + TimeSpan::fromSeconds(53));
  EXPECT_EQ(countdown(AD_REWARD::GOLD_SKULL), "1:54:06");
  reopenLobby();  // the cool-down survives in the stored date
  EXPECT_FALSE(usable(AD_REWARD::GOLD_SKULL));
  // 115 minutes is more than the 1:54:06 left, so the rest runs out.
  later(TimeSpan::fromMinutes(115));
  EXPECT_TRUE(usable(AD_REWARD::GOLD_SKULL));
  EXPECT_EQ(countdown(AD_REWARD::GOLD_SKULL), "");
  watch(AD_REWARD::GOLD_SKULL);
  EXPECT_EQ(goldSkulls(), start + total + 5) << "the series starts again at 5";
  EXPECT_EQ(keys().get(core::keys::AD_Count), 3) << "the video count stops at 3";
}

// Two lengths are at work: the stored date is checked against the full 30 minutes to decide
// whether a count-down starts, and the count-down itself runs for 30 x 0.7 = 21 minutes. At 10
// minutes 21 - 10 = 11 remain. At 25 the check still passes but the 21 are over. At 31 the check
// already fails.
TEST_F(AdsButtons, TheTalentShortensTheCountDownButNotTheCheckThatStartsIt) {
  talents->adCooltimeDown = 0.3f;  // 30 minutes count 21
  struct Case {
    int minutesAgo;
    bool counting;
    const char* label;
  };
  const Case cases[] = {
      {10, true, "11:00"},
      {25, false, ""},  // started by the 30-minute check, ended at once
      {31, false, ""},
  };
  for (const Case& c : cases) {
    // The stored date is when the reward was granted, not when the rest ends. No frame runs
    // between reopening and the checks, so the restore alone must reach the final state.
    keys().set(core::keys::AD_Reward_AutoAttack,
               engine.world().now() - TimeSpan::fromMinutes(c.minutesAgo));
    reopenLobby();
    EXPECT_EQ(button(AD_REWARD::AUTO_ATTACK).isCoolingDown(), c.counting) << c.minutesAgo;
    EXPECT_EQ(usable(AD_REWARD::AUTO_ATTACK), !c.counting) << c.minutesAgo;
    EXPECT_EQ(countdown(AD_REWARD::AUTO_ATTACK), c.label) << c.minutesAgo;
  }
  // A fresh reward counts the reduced 21 minutes.
  watch(AD_REWARD::AUTO_ATTACK);
  EXPECT_EQ(countdown(AD_REWARD::AUTO_ATTACK), "21:00");
  later(TimeSpan::fromMinutes(21));
  EXPECT_TRUE(usable(AD_REWARD::AUTO_ATTACK));
}

// Owning pet 0 takes away the auto-attack button only. The weapon-box button is the control that
// shows the menu is open.
TEST_F(AdsButtons, TheAutoAttackButtonHidesForTheFirstPetsOwner) {
  keys().set(core::keys::Pet(0), true);
  reopenLobby();
  EXPECT_FALSE(button(AD_REWARD::AUTO_ATTACK).gameObject().activeSelf());
  EXPECT_TRUE(button(AD_REWARD::WEAPON_BOX).gameObject().activeSelf());
}

TEST_F(AdsButtons, WithNoAdsEveryPressGrantsAtOnceAndStillRests) {
  keys().set(core::keys::NoAds, true);
  // Taken before the press. No frame is stepped in between, so the stored dates can be compared
  // for exact equality.
  const eng::DateTime now = engine.world().now();
  button(AD_REWARD::AUTO_ATTACK).Click();
  EXPECT_EQ(fake(AD_REWARD::AUTO_ATTACK).videosShown, 0);
  EXPECT_TRUE(gm().isAuto);
  // One press stores two dates: the end of the ten minutes of auto attack, and the moment of the
  // grant from which the 30-minute rest is counted.
  EXPECT_EQ(gm().autoTime, now + TimeSpan::fromMinutes(10));
  EXPECT_EQ(keys().get(core::keys::Auto), now + TimeSpan::fromMinutes(10));
  EXPECT_EQ(keys().get(core::keys::AD_Reward_AutoAttack), now);
  EXPECT_FALSE(usable(AD_REWARD::AUTO_ATTACK));
  EXPECT_EQ(countdown(AD_REWARD::AUTO_ATTACK), "30:00");

  button(AD_REWARD::WEAPON_BOX).Click();
  EXPECT_EQ(keys().get(core::keys::AD_Reward_Box), now);
  EXPECT_EQ(countdown(AD_REWARD::WEAPON_BOX), "1:00:00");
  EXPECT_EQ(quests().counts[core::QUEST_LIST::PLYA_WEAPON_AD], 1);
  EXPECT_EQ(keys().get(core::keys::AD_Count), 0) << "no video was shown";
}

// Text that is no date is written past the typed key. The series position 7 lies beyond the three
// steps, so the next video pays the first reward of 5 and leaves the position at 1.
TEST_F(AdsButtons, DamagedStoredValuesReadAsAFreshStart) {
  prefs().setString("AD_Reward_Box", "not a date");
  keys().set(core::keys::AD_Reward_GoldSkull_Count, 7);
  reopenLobby();
  EXPECT_TRUE(usable(AD_REWARD::WEAPON_BOX)) << "an unparsable date reads as never";
  EXPECT_EQ(countdown(AD_REWARD::WEAPON_BOX), "");
  const int start = goldSkulls();
  watch(AD_REWARD::GOLD_SKULL);
  EXPECT_EQ(goldSkulls(), start + 5);
  EXPECT_EQ(keys().get(core::keys::AD_Reward_GoldSkull_Count), 1);
}

TEST_F(AdsButtons, WithoutAVideoThePlayerIsToldToWaitAndNothingIsGranted) {
  fake(AD_REWARD::GOLD_SKULL).videoReady = false;
  const int start = goldSkulls();
  button(AD_REWARD::GOLD_SKULL).Click();
  // A press without a ready video asks the ad source for one load and opens the popup instead of
  // granting.
  EXPECT_EQ(fake(AD_REWARD::GOLD_SKULL).videoLoads, 1);
  EXPECT_TRUE(object("panel_Popup").activeSelf());
  EXPECT_EQ(goldSkulls(), start);
  // A video that ends without its reward grants nothing either.
  fake(AD_REWARD::GOLD_SKULL).videoReady = true;
  button(AD_REWARD::GOLD_SKULL).Click();
  fake(AD_REWARD::GOLD_SKULL).finishVideo(false);
  EXPECT_EQ(goldSkulls(), start);
}

// The prompt returns true to say that it is on screen, and the press must then stop before a video
// is shown. The recorded list also proves that it was asked exactly once, with index 1.
TEST_F(AdsButtons, APrePromptOnScreenTakesThePress) {
  struct ShowingPrompt : core::TrackingPrompt {
    std::vector<int> asked;
    bool OnActivePopup(int index) override {
      asked.push_back(index);
      return true;
    }
  };
  auto& prompt = engine.world().createObject("IDFA_2").addComponent<ShowingPrompt>();
  gm().IDFA_2 = &prompt;
  button(AD_REWARD::GOLD_SKULL).Click();
  EXPECT_EQ(prompt.asked, std::vector<int>{1});
  EXPECT_EQ(fake(AD_REWARD::GOLD_SKULL).videosShown, 0);
}

}  // namespace
