// The heads-up display on scene "Main" with the game flow's test parts: what each operation
// shows, by table where the cases differ only in their values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "helpers/LayoutChecks.h"
#include "helpers/UIFixture.h"
#include "ui/Screen.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/UI_Button.h"
#include "ui/hud/UI_SkillButton.h"

namespace {

// Adds the text tables and an icon pool to the lobby of the base fixture. The pool is built while
// the scene starts, so its size has to be chosen before start().
class Hud : public testutil::UIFixture {
 protected:
  // The English texts and pool "GoldSkull" (poolIcons copies), as "Main" has them.
  Hud() {
    engine.world().device().language = "en";
    // Runs during start() and reads poolIcons only then, through the captured this; that is what
    // lets a test set the size after the constructor has run.
    configure = [this](core::GameManager& g) {
      g.world().createObject("JsonManager").addComponent<core::JsonManager>();
      core::PoolData data;
      data.listPool.push_back({"GoldSkull", "GoldSkull", poolIcons});
      g.world().createObject("PoolManager").addComponent<core::PoolManager>(data);
    };
  }
  // Must come before start(). Called later it changes nothing, as the pool has already been
  // filled.
  void withFlyInPool(int icons) { poolIcons = icons; }
  int poolIcons = 0;
  // An icon in flight is active and one waiting in the pool is not, so the active ones are those
  // still out. Entries whose object is gone are skipped.
  int iconsOut() {
    int out = 0;
    for (const auto& entry : core::PoolManager::instance()->dic["GoldSkull"])
      if (const eng::GameObject* o = entry.second.get(); o && o->activeSelf()) ++out;
    return out;
  }
};

TEST_F(Hud, ScreensKeepTheirTapTargetsAndLabelsSound) {
  start();
  // Hidden screens are included, since their labels have to fit as well. A layout is loaded by the
  // name of its screen's object, so the two names must agree.
  for (ui::Screen* screen : engine.world().findComponents<ui::Screen>(true)) {
    std::string error;
    const std::string name = screen->gameObject().name();
    const std::optional<ui::LayoutDef> def = ui::LoadLayout(name, error);
    ASSERT_TRUE(def) << error;
    testutil::ExpectLabelsFit(*def, screen->layout());
    // A caption named by a key has a text in both tables (else the key itself would show).
    for (const ui::WidgetDef& w : def->widgets) {
      if (w.textKey.empty()) continue;
      for (const char* table : {"Language_KR", "Language_EN"}) {
        // LanguageText hands back the key itself when a table lacks it, so a result equal to the
        // key means that the text is missing.
        EXPECT_NE(testutil::LanguageText(table, w.textKey), w.textKey)
            << name << ": " << w.name << " in " << table;
      }
    }
  }
  // The lobby as it opens, then a run (with the pause panel over it).
  engine.stepSeconds(1.6);
  // Makes sure the lobby is really up. The check below skips hidden buttons, so on a hidden menu
  // it would pass without having looked at it.
  ASSERT_TRUE(shown("panel_Menu"));
  testutil::ExpectTapTargetsSound(ui().gameObject());
  gm().GameStart(0);
  engine.step();
  ASSERT_TRUE(shown("obj_InGameUI"));
  ASSERT_FALSE(shown("panel_Menu"));
  testutil::ExpectTapTargetsSound(ui().gameObject());
  // The pause panel lies over the run's buttons, so this also catches a run button left shown
  // underneath one of its own.
  ui().Click_Pause();
  testutil::ExpectTapTargetsSound(ui().gameObject());
}

TEST_F(Hud, RunStartLocksTheButtonsForTwoRealSeconds) {
  start();
  gm().GameStart(0);
  engine.step();
  EXPECT_EQ(label("text_InGameFloorCount").text(), "1F / 111F");
  EXPECT_EQ(label("text_InGameTitle").text(), "Tower of Bones");
  EXPECT_FALSE(button("button_Attack").interactable());
  // A locked button is dimmed to half its brightness as well as made deaf to taps.
  EXPECT_FLOAT_EQ(image("button_Attack").color().r, 0.5f);
  // Real time runs on while the game stands still.
  engine.world().timeScales().setBase(0);
  engine.step(108);  // 1.8 s
  EXPECT_FALSE(button("button_Attack").interactable());
  // Brings the total to 126 frames, 2.1 s at 60 frames a second, just past the two seconds of the
  // lock.
  engine.step(18);
  EXPECT_TRUE(button("button_Attack").interactable());
  EXPECT_TRUE(button("button_Dash").interactable());
  EXPECT_TRUE(button("button_Deffense").interactable());
  EXPECT_FLOAT_EQ(image("button_Attack").color().r, 1);
}

TEST_F(Hud, HeartsBossBarAndCountDown) {
  start();
  struct Hearts {
    int hp;
    int shown;
  } hearts[] = {{0, 0}, {2, 2}, {3, 3}, {9, 3}};
  // More health than the three hearts can show fills all of them and goes no further, as with 9.
  for (const Hearts& h : hearts) {
    ui().SetHP(h.hp, 3);
    int n = 0;
    // activeSelf() adds 1 for each heart that is on, so n ends as their number.
    for (int i = 0; i < 3; ++i)
      n += object("arrObj_Heart[" + std::to_string(i) + "]").activeSelf();
    EXPECT_EQ(n, h.shown) << "SetHP(" << h.hp << ", 3)";
  }
  struct Boss {
    float hp, max;
    const char* text;
  } bosses[] = {
      {1234567, 2000000, "1,234,567/2,000,000"},
      {0, 5000, "0/5,000"},
      {-3, 5000, "0/5,000"},
      {0.4f, 5000, "0/5,000"},  // alive, under 1: "#,###" alone would show nothing
      {999, 1000, "999/1,000"},
  };
  // Health below zero is shown as 0, and the thousands are separated in both numbers.
  for (const Boss& b : bosses) {
    ui().SetBossHP(b.hp, b.max, 10, 40);
    EXPECT_EQ(label("text_BossHP").text(), b.text) << b.hp;
  }
  EXPECT_TRUE(object("obj_BossHP").activeSelf());
  // The last call gave 10 of 40 seconds, a quarter of the bar.
  EXPECT_FLOAT_EQ(image("image_BossTime").fillAmount(), 0.25f);
  // Above 5 s only whole seconds show, so 30.4 reads "30". From 5 s on the text is red and has up
  // to two decimals, 4.256 giving "4.26"; a time already past is held at "0.00".
  struct CountDown {
    float left;
    const char* text;
    bool red;
  } counts[] = {{30.4f, "30", false}, {5, "5", true}, {4.256f, "4.26", true}, {-2, "0.00", true}};
  for (const CountDown& c : counts) {
    ui().BossCountDownEffect(c.left);
    EXPECT_EQ(label("text_BossCountDown").text(), c.text) << c.left;
    // Red is recognised by its green part being 0.
    EXPECT_EQ(label("text_BossCountDown").color().g == 0, c.red) << c.left;
  }
  EXPECT_TRUE(ui().isRunning(ui().iEnumeratorBossCountDownFlashEffect))
      << "the blink started at 5 s";
}

TEST_F(Hud, NoticesOfScrollsAndKeys) {
  start();
  // A count without a text of its own takes the one for many: 5 scrolls use "RED_SOUL_11" and 2
  // keys use "KEY_11". Three keys have their own text but share the picture for many.
  struct Notice {
    core::MONEY kind;
    int count;
    const char* key;
    int picture;  // which of the four pictures shows
  } notices[] = {
      {core::MONEY::RED_SOUL, 1, "RED_SOUL_1", 0}, {core::MONEY::RED_SOUL, 5, "RED_SOUL_11", 1},
      {core::MONEY::KEY, 1, "KEY_1", 2},           {core::MONEY::KEY, 3, "KEY_3", 2 + 1},
      {core::MONEY::KEY, 11, "KEY_11", 3},         {core::MONEY::KEY, 2, "KEY_11", 3},
  };
  const char* pictures[] = {"image_GetRedSoul1", "image_GetRedSoul11", "image_GetKey1",
                            "image_GetKey11"};
  // The notices follow each other without a pause, so each has to replace the text and picture of
  // the one before it while that is still up.
  for (const Notice& n : notices) {
    ui().ShowGoldSkullEffect(n.kind, n.count);
    EXPECT_TRUE(shown("obj_GetRedSoul"));
    EXPECT_EQ(label("text_GetRedSoul").text(), testutil::LanguageText("Language_EN", n.key));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(object(pictures[i]).activeSelf(), i == n.picture) << n.key << " " << i;
  }
  engine.stepSeconds(2.1);
  EXPECT_FALSE(shown("obj_GetRedSoul"));
}

TEST_F(Hud, AFlyInOfAHundredLaunchesFifteenAndEveryIconComesBack) {
  // Room for both fly-ins: 15 icons of the first and 4 of the second are out together.
  withFlyInPool(30);
  start();
  ui().ShowGoldSkullEffect(core::MONEY::SKULL, 100);
  EXPECT_EQ(label("text_SkullGet").text(), "+100");
  // The icons stop at 15 however large the amount is, while the label shows the full 100.
  EXPECT_EQ(iconsOut(), 15);
  engine.stepSeconds(0.7);
  // A new fly-in mid-flight: the first icons land all the same, the label is the new one's.
  ui().ShowGoldSkullEffect(core::MONEY::SOUL, 4);
  // Small amounts launch one icon each, so 4 join the 15 that are still flying.
  EXPECT_EQ(iconsOut(), 19);
  EXPECT_EQ(label("text_SkullGet").text(), "+100") << "kept until the new fly-in ends";
  engine.stepSeconds(0.5);
  // At 1.2 s the first fifteen are back in the pool, although the second fly-in began before they
  // landed.
  EXPECT_EQ(iconsOut(), 4) << "the first fly-in's icons went back";
  engine.stepSeconds(1.6);
  EXPECT_EQ(iconsOut(), 0);
  EXPECT_EQ(label("text_SkullGet").text(), "");
  EXPECT_EQ(label("text_SoulGet").text(), "");
}

TEST_F(Hud, AFlyInWithThePoolEmptySkipsItsIcons) {
  withFlyInPool(3);
  start();
  ui().ShowGoldSkullEffect(core::MONEY::GOLDSKULL, 8);
  // Eight icons are wanted and the pool has three. The rest are left out, and the label still
  // shows the full 8.
  EXPECT_EQ(iconsOut(), 3);
  EXPECT_EQ(label("text_GoldSkullGet").text(), "+8");
  engine.stepSeconds(1.2);
  EXPECT_EQ(iconsOut(), 0);
  // An amount of zero launches nothing but still writes its label.
  ui().ShowGoldSkullEffect(core::MONEY::SKULL, 0);
  EXPECT_EQ(iconsOut(), 0) << "no icon for nothing";
  EXPECT_EQ(label("text_SkullGet").text(), "+0");
}

TEST_F(Hud, AutoLabelAndAutoTime) {
  start();
  const eng::DateTime now = engine.world().now();
  struct Left {
    eng::TimeSpan left;
    const char* text;
  } lefts[] = {{eng::TimeSpan::fromSeconds(3723), "1:02:03"},
               {eng::TimeSpan::fromSeconds(59.5), "00:59"}};
  for (const Left& l : lefts) {
    gm().autoTime = now + l.left;
    engine.step();
    EXPECT_EQ(label("text_Auto").text(), l.text);
    EXPECT_TRUE(gm().isAuto);
  }
  // An end equal to the present moment already counts as over.
  gm().autoTime = now;
  engine.step();
  EXPECT_FALSE(gm().isAuto) << "expired";
  EXPECT_EQ(label("text_Auto").text(), "");
  // A stored end still ahead gets ten more minutes on it; one in the past starts from now.
  const eng::DateTime ahead = engine.world().now() + eng::TimeSpan::fromMinutes(5);
  keys().set(core::keys::Auto, ahead);
  gm().autoTime = ahead;
  ui().Click_Auto();
  // Ten minutes on top of the five still left, so time that was already earned is not lost.
  EXPECT_NEAR((gm().autoTime - ahead).totalSeconds(), 600, 1);
  // Only the stored end is moved into the past; gm().autoTime still lies ahead. The result counts
  // from now, so it is the stored value that Click_Auto goes by.
  keys().set(core::keys::Auto, engine.world().now() - eng::TimeSpan::fromMinutes(30));
  ui().Click_Auto();
  EXPECT_NEAR((gm().autoTime - engine.world().now()).totalSeconds(), 600, 1);
  // The new end is written to both places, which keeps the running game and the store in step.
  EXPECT_NEAR((keys().get(core::keys::Auto) - gm().autoTime).totalSeconds(), 0, 1);
}

TEST_F(Hud, PauseHoldsItsOwnRequestSoResumeKeepsASlowMotion) {
  start();
  gm().GameStart(0);
  engine.step();
  // A slow motion from elsewhere that is already running when the pause begins. If resuming simply
  // set the scale to 1, it would be cut short.
  eng::TimeScaleRequest slow = engine.world().timeScales().request(0.5f);
  ui().Click_Pause();
  EXPECT_TRUE(shown("panel_OptionMenu"));
  EXPECT_FLOAT_EQ(engine.world().timeScales().effective(), 0);
  ui().Click_Resume();
  EXPECT_FALSE(shown("panel_OptionMenu"));
  EXPECT_FLOAT_EQ(engine.world().timeScales().effective(), 0.5f) << "the slow motion runs on";
  slow.release();
  // Back at full speed once the last request is gone, so the pause left none of its own behind.
  EXPECT_FLOAT_EQ(engine.world().timeScales().effective(), 1);
}

TEST_F(Hud, SkillButtonGaugesBubblesAndLock) {
  start();
  ui::UI_SkillButton* skill = ui().skillButton(core::SKILL::ATTACK);
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(skill->lockShown()) << "a NORMAL item charges nothing";
  // Each row gives the full bubbles, the charge of the next one and the fill expected of the three
  // gauges. With 2 bubbles and half a charge the second gauge is full and the third is at 0.5;
  // with all 3 the charge no longer matters, so 0.9 still shows two full gauges.
  struct Gage {
    int bubbles;
    float gage;
    float g0, g1, g2;
  } gages[] = {
      {0, 0.3f, 0.3f, 0, 0},
      {1, 0.6f, 1, 0.6f, 0},
      {2, 0.5f, 0, 1, 0.5f},
      {3, 0.9f, 0, 1, 1},
  };
  for (const Gage& g : gages) {
    // The charge goes in as an amount and its maximum: 0.3 becomes 3 of 10.
    ui().AddSkillGage(core::SKILL::ATTACK, g.bubbles, g.gage * 10, 10);
    EXPECT_FLOAT_EQ(skill->gage(0), g.g0) << g.bubbles;
    EXPECT_FLOAT_EQ(skill->gage(1), g.g1) << g.bubbles;
    EXPECT_FLOAT_EQ(skill->gage(2), g.g2) << g.bubbles;
    EXPECT_EQ(skill->interactable(), g.bubbles > 0) << g.bubbles;
    for (int i = 0; i < ui::UI_SkillButton::kBubbles; ++i)
      EXPECT_EQ(skill->bubbleFull(i), i < g.bubbles) << g.bubbles << " " << i;
  }
  ui().AddSkillGage(core::SKILL::ATTACK, 0, 0, 10);
  skill->SetEnable(true);
  // Enabling alone is not enough: a skill can be used only when at least one bubble is full.
  EXPECT_FALSE(skill->interactable()) << "no bubbles: not even when enabled";
  ui().AddSkillGage(core::SKILL::ATTACK, 1, 0, 10);
  // With one bubble the button would be usable, as the table above shows, so it is the call here
  // that turns it off.
  ui().DisableSkillButton(core::SKILL::ATTACK);
  EXPECT_FALSE(skill->interactable());
}

TEST_F(Hud, HoldingTheAttackButtonFiresOncePerDelay) {
  start();
  gm().GameStart(0);
  // Waits out the two-second lock of the run start, so that the button is open when it is held.
  engine.stepSeconds(2.1);
  auto* repeat = object("button_Attack").getComponent<ui::UI_Button>();
  ASSERT_NE(repeat, nullptr);
  int downs = 0, ups = 0;
  repeat->OnPressDown.add([&downs] { ++downs; });
  repeat->OnPressUp.add([&ups] { ++ups; });
  // Set before the press, so the whole hold runs at this pace.
  repeat->maxDelay = 0.2f;
  repeat->onPointerDown({});
  EXPECT_EQ(downs, 1) << "the press itself";
  engine.step();
  EXPECT_EQ(downs, 1) << "not a second one at once";
  engine.stepSeconds(0.5);
  // One for the press, then one at 0.2 s and one at 0.4 s; the next would be due at 0.6 s, after
  // the release.
  EXPECT_EQ(downs, 3) << "then one per 0.2 s";
  repeat->onPointerUp({});
  engine.stepSeconds(0.5);
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(ups, 1);
}

TEST_F(Hud, FlyingLootLandsUnderTheCounterIcons) {
  start();
  ui::HudScreen* hud = ui().hud();
  ASSERT_NE(hud, nullptr);
  // Three icons for one kind of enemy and thirty for the other, so index 2 used below exists in
  // both rows.
  EXPECT_EQ(hud->EnemyIconCount(true), 3u);
  EXPECT_EQ(hud->EnemyIconCount(false), 30u);
  const eng::Vec3 skull = ui().skullScreenPos();
  const eng::Vec3 chest = ui().chestScreenPos();
  // Heights grow upwards here, so a larger y is nearer the top edge.
  EXPECT_GT(skull.y, 1000) << "near the top of the screen";
  EXPECT_GT(chest.y, skull.y) << "the chest counter sits above the skull counter";
  hud->TriggerEnemyIcon(false, 2, "Kill");
  // A kill darkens the icon, which is read from its green part.
  EXPECT_LT(image("arrObj_InGameMinion[2]").color().g, 0.5f);
  hud->TriggerEnemyIcon(false, 2, "Reverse");
  // Hiding has to work straight after the reversal is triggered, without a frame in between.
  hud->HideEnemyIcon(false, 2);
  EXPECT_FALSE(object("arrObj_InGameMinion[2]").activeSelf());
}

}  // namespace
