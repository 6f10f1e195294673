// The boss-package offers: which one the lobby shows, its day and count-down, the taps that
// open its popup, the popup's values, choosing a package and the epic weapon it builds.
#include <gtest/gtest.h>

#include <array>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/WeaponTuningSource.h"
#include "core/restore/RestoreManager.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Format.h"
#include "helpers/UIFixture.h"
#include "ui/bosspackage/BossPackageOffer.h"

namespace {

using eng::DateTime;
using eng::TimeSpan;

// The end is exclusive: 23 h 59 min after the kill the offer lives, at exactly 24 h it is over.
// The minimum date stands for a boss that was never killed.
TEST(BossPackageOffer, ADayFromTheFirstKill) {
  const DateTime kill(2026, 1, 5, 12, 0, 0);
  EXPECT_TRUE(ui::IsOfferLive(kill.addMinutes(23 * 60 + 59), kill));
  EXPECT_FALSE(ui::IsOfferLive(kill.addSeconds(24 * 3600 + 1), kill));
  EXPECT_FALSE(ui::IsOfferLive(kill.addHours(24), kill));
  EXPECT_FALSE(ui::IsOfferLive(kill, DateTime::minValue())) << "a boss never killed";
}

// Offers 1 and 3 are both inside their day and 3 wins. Each purchase takes one out, so the choice
// falls back to 1 and then to none. The entries left at their default date must never be chosen.
TEST(BossPackageOffer, TheHighestLiveUnboughtOfferShows) {
  const DateTime now(2026, 1, 5, 12, 0, 0);
  std::array<DateTime, 5> opened{};
  opened[1] = now.addHours(-3);
  opened[3] = now.addHours(-1);
  std::array<bool, 5> bought{};
  EXPECT_EQ(ui::ShownOffer(now, opened, bought), 3);
  bought[3] = true;
  EXPECT_EQ(ui::ShownOffer(now, opened, bought), 1);
  bought[1] = true;
  EXPECT_EQ(ui::ShownOffer(now, opened, bought), std::nullopt);
}

// The text is 24 hours less the time since the kill: 23:59:30 later leaves 00:00:30. With the
// clock 5:03:02 before the kill the span is 29:03:02, and dropping the full day gives 05:03:02.
TEST(BossPackageOffer, CountdownTexts) {
  const DateTime kill(2026, 1, 5, 12, 0, 0);
  const std::pair<DateTime, const char*> cases[] = {
      {kill.addSeconds(1), "23:59:59"},
      {kill.addSeconds(23 * 3600 + 59 * 60 + 30), "00:00:30"},
      {kill.addHours(1).addSeconds(1), "22:59:59"},
      // A clock set back before the kill: only the hours below a day show.
      {kill.addHours(-5).addMinutes(-3).addSeconds(-2), "05:03:02"},
  };
  for (const auto& [now, text] : cases)
    EXPECT_EQ(ui::OfferCountdownText(ui::OfferSpan(now, kill)), text);
}

class BossPackages : public testutil::UIFixture {
 protected:
  BossPackages() { englishLobby({.inventory = true, .restore = true}); }
  // Stores the kill date that starts an offer's day. The tests call it before start(), so the
  // lobby comes up with the date already in the store.
  void openedAgo(int n, TimeSpan ago) {
    keys().set(core::keys::BossPackageTime(n), engine.world().now() - ago);
  }
  eng::GameObject& offer(int n) {
    return testutil::live(ui().arrObj_BossPackageButton[static_cast<std::size_t>(n)]);
  }
  std::string timeText(int n) {
    const eng::GameObject* o = offer(n).find("text_Time");
    const auto* text = o ? o->getComponent<eng::TextMesh>() : nullptr;
    // The placeholder equals none of the expected texts, so a lost label fails the comparison
    // instead of passing as a blank one.
    return text ? text->text() : "<no text>";
  }
  core::InventoryManager& inventory() { return testutil::live(core::InventoryManager::instance()); }
};

// Both offers are live, yet one button at most may be on. Marking package 3 as bought straight in
// the store shows that each call reads the purchases anew and moves on to offer 1. The backing
// image is on only together with an offer.
TEST_F(BossPackages, OneOfferAtATime) {
  openedAgo(1, TimeSpan::fromHours(3));
  openedAgo(3, TimeSpan::fromHours(1));
  start();
  ui().SetBossPackageButtons(true);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(offer(i).activeSelf(), i == 3) << i;
  EXPECT_TRUE(shown("image_BossPackageView"));
  prefs().setBool("BossPackageBuyed3", true);
  ui().SetBossPackageButtons(true);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(offer(i).activeSelf(), i == 1) << i;
  ui().SetBossPackageButtons(false);
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(offer(i).activeSelf()) << i;
  EXPECT_FALSE(shown("image_BossPackageView"));
}

TEST_F(BossPackages, TheCountdownEndsTheOffer) {
  // Opened 24 hours less 30 seconds ago, so half a minute is left.
  openedAgo(3, TimeSpan::fromHours(24) - TimeSpan::fromSeconds(30));
  start();
  ui().SetBossPackageButtons(true);
  EXPECT_EQ(timeText(3), "00:00:30");
  // The fake clock moves with the frames too.
  engine.advanceRealTime(28);
  engine.stepSeconds(1.05);
  EXPECT_TRUE(offer(3).activeSelf());
  engine.stepSeconds(1.05);
  EXPECT_FALSE(offer(3).activeSelf()) << "hidden within a second of its end";
  EXPECT_FALSE(shown("image_BossPackageView"));
}

TEST_F(BossPackages, AnOfferEndedWhileAwayHidesBeforeShowingATime) {
  openedAgo(2, TimeSpan::fromHours(25));
  start();
  // Switched on directly, past the lobby's own choice of offer. The button has to notice by itself
  // that 25 hours exceed the day and switch off within this call, as no frame is stepped.
  offer(2).setActive(true);
  EXPECT_FALSE(offer(2).activeSelf());
  EXPECT_EQ(timeText(2), "");
}

// The mouse messages are sent by hand. Only the release over the button opens the popup, and an
// open options panel swallows it. The selected number is what later tells the purchase which
// package is meant.
TEST_F(BossPackages, ATapOpensThePopupUnlessTheOptionsAreOpen) {
  openedAgo(3, TimeSpan::fromHours(2));
  start();
  ui().SetBossPackageButtons(true);
  object("panel_OptionMenu").setActive(true);
  offer(3).sendMessage("OnMouseUpAsButton");
  EXPECT_FALSE(shown("obj_BossPackage"));
  object("panel_OptionMenu").setActive(false);
  offer(3).sendMessage("OnMouseDown");
  EXPECT_FALSE(shown("obj_BossPackage")) << "a press alone opens nothing";
  offer(3).sendMessage("OnMouseUpAsButton");
  EXPECT_TRUE(shown("obj_BossPackage"));
  EXPECT_EQ(ui().selectedBossPackageNum, 3);
}

TEST_F(BossPackages, ThePopupShowsThePackage) {
  start();
  struct Row {
    const char *title, *name, *level, *damage, *critical;
  };
  // The level is 6 x (n + 1), and the top critical rate rises by 1.8 points per package, from
  // 12.4% to 19.6%. The names are language keys, looked up before the comparison.
  const Row rows[] = {
      {"Bone Knight Package", "SWORD_NAME_EPIC_T0", "Lv.6", "86", "12.4%"},
      {"Inferno Colossus Package", "SPEAR_NAME_EPIC_T1", "Lv.12", "151", "14.2%"},
      {"Storm Dragon Rider Package", "CLAW_NAME_EPIC_T2", "Lv.18", "194", "16.0%"},
      {"Crystal Titan Package", "SWORD_NAME_EPIC_T3", "Lv.24", "947", "17.8%"},
      {"Abyss Lord Package", "SPEAR_NAME_EPIC_T4", "Lv.30", "1166", "19.6%"},
  };
  core::JsonManager& json = testutil::live(core::JsonManager::instance());
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const Row& r = rows[n];
    // No kill date was stored, so the popup must fill in from the package number alone, without a
    // live offer.
    ui().ShowBossPackagePopup(n);
    EXPECT_TRUE(shown("obj_BossPackage"));
    for (int i = 0; i < 5; ++i)
      for (const char* group : {"arrObj_TopIcon", "arrObj_WeaponIcon", "arrObj_BossPackageReward"})
        EXPECT_EQ(shown(eng::format("{0}[{1}]", group, i)), i == n) << group << i;
    if (*r.title) {
      EXPECT_EQ(label("text_BossPackageTitle").text(), r.title);
    }
    EXPECT_EQ(label("text_BossPackageWeaponName").text(),
              json.GetLanguageText(core::lang::DataKey{r.name}));
    EXPECT_EQ(label("text_BossPackageWeaponLevel").text(),
              eng::format("<color=white>{0}</color> Epic", r.level));
    EXPECT_EQ(label("text_BossPackageWeaponMaxDmg").text(),
              eng::format("<color=white>MAX DMG</color> {0}", r.damage));
    EXPECT_EQ(label("text_BossPackageWeaponMaxCri").text(),
              eng::format("<color=white>MAX CRI</color> {0}", r.critical));
    // Skill texts are numbered from 1 and packages from 0, so package 0 shows EPIC_SKILL_1.
    EXPECT_EQ(label("text_BossPackageWeaponSkillName").text(),
              json.GetLanguageText(core::lang::Pattern("EPIC_SKILL_{0}"), n + 1));
  }
  // 5 is the first number past the end. The selection stays at 4, left by the last turn of the
  // loop.
  ui().ShowBossPackagePopup(5);
  EXPECT_EQ(ui().selectedBossPackageNum, 4) << "a package out of range changes nothing";
}

// The popup's figure and the granted weapon are computed by separate functions from the same tier
// data and tuning, and they must agree.
TEST_F(BossPackages, TheShownDamageIsTheMostTheGrantBuilds) {
  start();
  for (int n = 0; n < 5; ++n) {
    const core::WeaponData& t =
        inventory().arrEpicWeaponDefaultData.at(static_cast<std::size_t>(n));
    const int shownMax = ui::BossPackageMaxDamage(n, t, core::CurrentWeaponTuning());
    core::WorldDraws draws(engine.world().random());
    const core::Weapon built =
        core::MakeBossPackageWeapon(n, t, core::CurrentWeaponTuning(), draws);
    // The popup shows a whole number, so the built maximum is cut to an int as well. The rolled
    // damage may keep a fraction above it, hence the allowance of 1.
    EXPECT_EQ(shownMax, static_cast<int>(built.maxDamage)) << n;
    EXPECT_LE(built.damage, static_cast<float>(shownMax) + 1) << n;
  }
}

// The grant is called directly, without popup or purchase. The new weapon is appended, so back()
// is the one to inspect. Its level 18 and its 0.16 upper critical bound match the "Lv.18" and
// "16.0%" the popup shows for package 2.
TEST_F(BossPackages, AddEpicWeaponBuildsTheTierWeapon) {
  start();
  const std::size_t before = inventory().listItem.size();
  ui().AddEpicWeapon(2);
  ASSERT_EQ(inventory().listItem.size(), before + 1);
  const core::Weapon& w = *inventory().listItem.back();
  EXPECT_EQ(w.itemLevel, 18);
  EXPECT_EQ(w.name, "CLAW_NAME_EPIC_T2");
  EXPECT_EQ(w.grade, core::ITEM_GRADE::EPIC);
  EXPECT_FLOAT_EQ(w.minCritical, 0.08f);
  EXPECT_FLOAT_EQ(w.maxCritical, 0.16f);
  // The critical rate is rolled, so only its range can be checked.
  EXPECT_GE(w.critical, 0.08f);
  EXPECT_LE(w.critical, 0.16f);
  EXPECT_TRUE(prefs().getBool("BossPackageBuyed2", false));
  // A number outside the five packages adds no weapon.
  ui().AddEpicWeapon(9);
  EXPECT_EQ(inventory().listItem.size(), before + 1);
}

TEST_F(BossPackages, BuyingAPackageGrantsItOnce) {
  openedAgo(2, TimeSpan::fromHours(1));
  start();
  ui().SetBossPackageButtons(true);
  ASSERT_TRUE(offer(2).activeSelf());
  const int gold = gm().goldSkullCount();
  const std::size_t items = inventory().listItem.size();
  ui().ShowBossPackagePopup(2);
  // No frame is stepped after the press, so the skulls, the weapon, the bought flag and the
  // closing of popup and cover must all be done when the click returns.
  button("button_BuyBossPackage").onClick().invoke();
  EXPECT_EQ(gm().goldSkullCount(), gold + 800);
  ASSERT_EQ(inventory().listItem.size(), items + 1);
  EXPECT_EQ(inventory().listItem.back()->name, "CLAW_NAME_EPIC_T2");
  EXPECT_TRUE(prefs().getBool("BossPackageBuyed2", false));
  EXPECT_FALSE(shown("obj_InApp_Loading"));
  EXPECT_FALSE(shown("obj_BossPackage"));
  EXPECT_FALSE(offer(2).activeSelf()) << "a bought package is not offered again";
  // A second choice (a stale popup) pays nothing.
  ui().ShowBossPackagePopup(2);
  button("button_BuyBossPackage").onClick().invoke();
  // Still compared with the first totals, so a second payment of 800 skulls or a second weapon
  // would show here.
  EXPECT_EQ(gm().goldSkullCount(), gold + 800);
  EXPECT_EQ(inventory().listItem.size(), items + 1);
  EXPECT_FALSE(shown("obj_InApp_Loading"));
}

// The cover is raised by hand to stand for a purchase in progress. A failure takes down only the
// cover, and the popup stays open for another try.
TEST_F(BossPackages, AFailedChoiceOnlyHidesTheCover) {
  start();
  ui().ShowBossPackagePopup(1);
  object("obj_InApp_Loading").setActive(true);
  ui().Callback_BuyBossPackage(false);
  EXPECT_FALSE(shown("obj_InApp_Loading"));
  EXPECT_TRUE(shown("obj_BossPackage"));
}

}  // namespace
