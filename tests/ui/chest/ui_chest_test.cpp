// The chest panel in a headless scene: set-up of the row, taps through a chest, the button
// locks, the long press and its speed, the open button's messages and the card gauge.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PrefKeys.h"
#include "core/helpers/RewardFixture.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/chest/UI_Chest.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/LayoutDef.h"

namespace ui {
namespace {

using core::REWARD_TYPE;

// Opens a chest panel in a running engine and plays the player's part. A test writes the chest
// codes to the store before it calls openPanel, then moves time with frames or seconds and acts
// through Click_OpenButton or the finger. Panel and component are kept as handles, because a test
// may destroy them.
class ChestPanel : public core::testing::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    start();
    engine.world().setService<eng::Input>(&input);
  }
  // The service points at a member of this fixture, which is destroyed before the base part, so
  // the pointer is taken back first.
  void TearDown() override { engine.world().setService<eng::Input>(nullptr); }

  // Three skull rewards per chest unless a test says otherwise.
  static core::ChestTemplate skulls(int n = 3) {
    core::ChestTemplate t;
    t.listType.assign(static_cast<std::size_t>(n), REWARD_TYPE::NORMAL_SKULL);
    return t;
  }
  UI_Chest& openPanel(const core::ChestTemplate& t = skulls(),
                      const BuiltLayout* layout = nullptr) {
    core::ChestTemplates all;
    // Each kind gets the same template, so the codes a test stores do not change how many rewards
    // its chests hold.
    for (auto& k : all.byKind)
      k = t;
    eng::GameObject& o = engine.world().createObject("panel_Chest");
    eng::ui::rectOf(o);
    panel_ = &o;
    // Bound while hidden, as the lobby binds its panels, so the set-up sees the widgets.
    if (layout) o.setActive(false);
    chest_ = &o.addComponent<UI_Chest>(all);
    if (layout) {
      chest_.get()->Bind(*layout);
      o.setActive(true);
    }
    // One frame brings in the first chest only; the others follow over time, so tests wait before
    // they look at the whole row.
    frames(1);
    return panel();
  }
  UI_Chest& panel() { return testutil::live(chest_); }
  // Frames with the input cleared at the start of each, as the input service does.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Stepping first lets a press or release made between two calls reach the next step;
      // clearing the input before the step would lose it.
      engine.step();
      input.beginFrame();
    }
  }
  // Rounds to the nearest frame, so float error cannot drop one: 0.06 s is 3.6 frames and runs 4.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void fingerDown() { input.press(eng::Input::kMouse, {10, 10}); }
  void fingerUp() { input.release(eng::Input::kMouse, {10, 10}); }
  float scale() { return engine.world().timeScales().effective(); }
  // Taps once the button is free; the number of taps it took to empty the row.
  int tapUntilEmpty(int limit = 50) {
    int taps = 0;
    // The limit counts taps, not frames, so the wait inside relies on the button coming free again
    // after each tap.
    while (!panel().listChestReward.empty() && taps < limit) {
      while (!panel().openButtonInteractable())
        frames(1);
      panel().Click_OpenButton();
      ++taps;
      frames(1);
    }
    return taps;
  }

  eng::Input input;
  eng::Handle<eng::GameObject> panel_;
  eng::Handle<UI_Chest> chest_;
};

TEST_F(ChestPanel, TheTutorialGiftLaysOutTwoChestsInOrder) {
  store().set(core::keys::Chest, "10000000|-2|");
  UI_Chest& c = openPanel();
  seconds(0.2f);
  // Chests arrive one at a time, so the row must be complete before it is indexed below.
  ASSERT_TRUE(c.setUpDone());
  EXPECT_EQ(c.listGrade, (std::vector<int>{10000000, -2}));
  ASSERT_EQ(c.listChestReward.size(), 2u);
  EXPECT_EQ(c.listChestReward[0].get()->code, 10000000);
  EXPECT_EQ(c.listChestReward[1].get()->code, -2);
  // The front chest before the opening spot, the second at the start of the row.
  const eng::Vec3 front = c.chestObject(0)->transform().localPosition();
  const eng::Vec3 second = c.chestObject(1)->transform().localPosition();
  EXPECT_FLOAT_EQ(front.z, c.spots.open.z - 1);
  EXPECT_FLOAT_EQ(second.z, c.spots.standby.z);
  EXPECT_TRUE(c.openButtonInteractable());
  EXPECT_EQ(c.errorText(), "");
}

TEST_F(ChestPanel, TheRowFollowsTheAxesOfItsLayout) {
  store().set(core::keys::Chest, "1|2|3|");
  eng::GameObject& root = engine.world().createObject("Canvas");
  root.addComponent<eng::ui::Canvas>();
  eng::ui::rectOf(root);
  std::string error;
  const auto def = ParseLayout(eng::Json::parse(R"({"widgets": [
    {"name": "ts_Open", "kind": "panel", "forward": [0, 1, 0]},
    {"name": "ts_Standby", "kind": "panel", "forward": [0, 0, 2], "right": [0, 1, 0]}]})"),
                               "ui/test.json", error);
  ASSERT_TRUE(def) << error;
  const BuiltLayout built = BuildLayout(root, *def);
  UI_Chest& c = openPanel(skulls(), &built);
  seconds(0.3f);
  ASSERT_TRUE(c.setUpDone());
  // The axes are used at the length the layout gives them. The row's forward axis is 2 long, so
  // one step takes z from 1 to 3, while the right axis counts 0.3 times and moves y by 0.3.
  struct Spot {
    std::size_t index;
    eng::Vec3 at;
  } spots[] = {
      {0, {0, -1, 0}},    // back along the opening spot's own forward axis
      {1, {0, 0, 1}},     // the start of the row
      {2, {0, 0.3f, 3}},  // one step along the row's right and forward axes
  };
  for (const Spot& s : spots) {
    ASSERT_NE(c.chestObject(s.index), nullptr) << s.index;
    const eng::Vec3 p = c.chestObject(s.index)->transform().localPosition();
    EXPECT_NEAR(p.x, s.at.x, 1e-5) << s.index;
    EXPECT_NEAR(p.y, s.at.y, 1e-5) << s.index;
    EXPECT_NEAR(p.z, s.at.z, 1e-5) << s.index;
  }
}

TEST_F(ChestPanel, ChestsAppearOneEveryTwentiethOfASecond) {
  store().set(core::keys::Chest, "1|2|3|4|");
  UI_Chest& c = openPanel();
  EXPECT_EQ(c.listChestReward.size(), 1u);
  // Four frames, about 0.067 s: past the 0.05 s for the second chest but short of the third.
  seconds(0.06f);
  EXPECT_EQ(c.listChestReward.size(), 2u);
  seconds(0.2f);
  EXPECT_EQ(c.listChestReward.size(), 4u);
}

TEST_F(ChestPanel, ThreeRewardsTakeFourTapsAndTheRowMovesUp) {
  store().set(core::keys::Chest, "3|4|");
  UI_Chest& c = openPanel();
  seconds(0.2f);
  eng::GameObject* second = c.chestObject(1);
  int taps = 0;
  // Three taps show the rewards and a fourth removes the emptied chest, which shortens the row and
  // ends the loop. The bound of 10 stops it should the row never shrink.
  while (c.listChestReward.size() == 2u && taps < 10) {
    while (!c.openButtonInteractable())
      frames(1);
    // Before the first tap the chest is still closed, so the back button is not checked then.
    EXPECT_TRUE(taps == 0 || !c.backButtonInteractable()) << "back stays locked mid-chest";
    c.Click_OpenButton();
    ++taps;
    frames(1);
  }
  EXPECT_EQ(taps, 4);
  EXPECT_TRUE(c.backButtonInteractable());
  // The same object has moved to index 0, not a new one made for the spot. Its position follows
  // later, hence the wait before z is compared.
  EXPECT_EQ(c.chestObject(0), second);
  seconds(0.6f);
  EXPECT_NEAR(second->transform().localPosition().z, c.spots.open.z - 1, 1e-4);
  EXPECT_EQ(store().get(core::keys::Chest), "4|") << "the first tap took the code out";
  EXPECT_EQ(tapUntilEmpty(), 4);
  EXPECT_FALSE(c.openButtonInteractable());
  EXPECT_EQ(c.errorText(), "NO_CHEST");
}

TEST_F(ChestPanel, TheHeroStrikesWithItsWeaponsAttack) {
  const std::pair<core::WEAPON_TYPE, const char*> strikes[] = {
      {core::WEAPON_TYPE::SWORD, "Attack"},
      {core::WEAPON_TYPE::SPEAR, "Attack_Spear"},
      {core::WEAPON_TYPE::CLAW, "Attack_Claw"}};
  for (const auto& strike : strikes) {
    core::Weapon w;
    w.weapon_type = strike.first;
    inv().AddItem(w);
  }
  eng::GameObject& root = engine.world().createObject("Canvas");
  root.addComponent<eng::ui::Canvas>();
  eng::ui::rectOf(root);
  std::string error;
  const auto def = ParseLayout(eng::Json::parse(R"({"widgets": [
    {"name": "image_Chest_Hero", "kind": "image", "position": [-230, 90], "color": "#FFFFFF"}]})"),
                               "ui/test.json", error);
  ASSERT_TRUE(def) << error;
  const BuiltLayout built = BuildLayout(root, *def);
  eng::GameObject& hero = *built.object("image_Chest_Hero");
  store().set(core::keys::Chest, "3|");
  UI_Chest& c = openPanel(skulls(), &built);
  seconds(0.2f);
  EXPECT_EQ(c.heroTrigger(), "") << "no strike before a tap";
  // The three weapons were added last, so they take the last three indices of listItem, in the
  // order of strikes. EquipedWeaponNum holds such an index.
  const int first = static_cast<int>(inv().listItem.size()) - 3;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(strikes[i].second);
    // Changed while the panel is open, so the strike has to follow the weapon equipped at the tap.
    // Three taps use up the three skulls without removing the chest.
    store().set(core::keys::EquipedWeaponNum, first + i);
    while (!c.openButtonInteractable())
      frames(1);
    c.Click_OpenButton();
    EXPECT_EQ(c.heroTrigger(), strikes[i].second);
    seconds(0.15f);  // mid-strike: lunging toward the chest, leaning into the blow
    EXPECT_GT(eng::ui::rectOf(hero).anchoredPosition().x, -230);
    EXPECT_LT(hero.transform().localRotation(), 0);
    // 0.45 s after the tap the strike is over, and the hero must be back exactly at the layout's x
    // and upright, or repeated strikes would let it drift.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(eng::ui::rectOf(hero).anchoredPosition().x, -230);
    EXPECT_FLOAT_EQ(hero.transform().localRotation(), 0);
  }
}

TEST_F(ChestPanel, TheOpenButtonLocksByTheReward) {
  store().set(core::keys::Chest, "3|");
  UI_Chest& c = openPanel(skulls(2));
  seconds(0.1f);
  c.Click_OpenButton();
  EXPECT_FALSE(c.openButtonInteractable());
  c.Click_OpenButton();  // ignored while locked
  EXPECT_EQ(c.card().trigger, "Open_Skull");
  // Still locked at 0.4 s and free at 0.55 s, which brackets the 0.5 s lock of a skull. The
  // ignored second tap must not have lengthened it.
  seconds(0.4f);
  EXPECT_FALSE(c.openButtonInteractable());
  seconds(0.15f);
  EXPECT_TRUE(c.openButtonInteractable());

  // A legendary weapon and a card lock longer.
  const struct {
    REWARD_TYPE type;
    core::ITEM_GRADE grade;
    float lock;
  } cases[] = {{REWARD_TYPE::WEAPON, core::ITEM_GRADE::LEGENDARY, 1.5f},
               {REWARD_TYPE::SHIELD, core::ITEM_GRADE::NORMAL, 2.5f},
               {REWARD_TYPE::NORMAL_SKULL, core::ITEM_GRADE::NORMAL, 0.5f}};
  // ShowItem is called directly, so no chest has to yield these rewards. The weapon's grade is
  // read from the item, so one is built with it; the shield is a clone of an owned one, and the
  // skull carries no item.
  for (const auto& k : cases) {
    core::RewardQueue rq;
    rq.type = k.type;
    if (k.type == REWARD_TYPE::WEAPON) {
      auto w = std::make_unique<core::Weapon>();
      w->grade = k.grade;
      rq.item = std::move(w);
    } else if (k.type == REWARD_TYPE::SHIELD) {
      rq.item = inv().listShield.front()->Clone();
    }
    c.ShowItem(rq);
    EXPECT_FLOAT_EQ(c.openButtonDisableTime, k.lock) << static_cast<int>(k.type);
  }
}

TEST_F(ChestPanel, ALongPressDoublesTheSpeedAndOpensOnItsOwn) {
  store().set(core::keys::Chest, "3|");
  UI_Chest& c = openPanel();
  seconds(0.1f);
  fingerDown();
  // The hold is checked at 0.4 s and again at 0.6 s, on both sides of the half second that turns a
  // press into a long one.
  seconds(0.4f);
  EXPECT_FALSE(c.isPressed) << "a press under half a second is only a press";
  EXPECT_FLOAT_EQ(scale(), 1);
  seconds(0.2f);
  EXPECT_TRUE(c.isPressed);
  EXPECT_FLOAT_EQ(scale(), 2);
  EXPECT_FALSE(c.card().trigger.empty()) << "the press opens by itself";
  // The 0.5 s lock passes in a quarter second of real time.
  const std::size_t before = c.listChestReward.size();
  // At double speed this is 2.4 s of game time. Each 0.5 s lock takes 0.25 s, so the two rewards
  // left and the closing tap need about 0.75 s.
  seconds(1.2f);
  EXPECT_LT(c.listChestReward.size(), before) << "three rewards and the last tap in 1.2 s";
  fingerUp();
  frames(1);
  EXPECT_FALSE(c.isPressed);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ChestPanel, AShortPressKeepsTheSpeed) {
  store().set(core::keys::Chest, "3|");
  UI_Chest& c = openPanel();
  fingerDown();
  seconds(0.3f);
  fingerUp();
  // The wait after the release shows that the short press does not open anything late either.
  seconds(1);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_TRUE(c.card().trigger.empty()) << "nothing opened";
}

TEST_F(ChestPanel, LeavingThePanelMidPressPutsTheSpeedBack) {
  store().set(core::keys::Chest, "3|4|");
  openPanel();
  fingerDown();
  seconds(0.7f);
  ASSERT_FLOAT_EQ(scale(), 2);
  // The speed is checked right after this call with no frame between, so hiding the panel itself
  // has to restore it; a hidden panel gets no later chance.
  testutil::live(panel_).setActive(false);
  EXPECT_FLOAT_EQ(scale(), 1);
  frames(5);
  EXPECT_FLOAT_EQ(scale(), 1) << "the finger still down does not speed a hidden panel";
  frames(1);
  EXPECT_EQ(panel().listChestReward.size(), 0u);

  // Destroying the panel does the same.
  testutil::live(panel_).setActive(true);
  seconds(0.7f);
  ASSERT_FLOAT_EQ(scale(), 2);
  engine.world().destroy(testutil::live(panel_));
  frames(1);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ChestPanel, NoSpeedUpDuringATutorial) {
  store().set(core::keys::Chest, "3|");
  auto& manager = engine.world().createObject("UIManager").addComponent<UIManager>();
  // Set before the panel opens and left on, so a full second of holding, twice what a long press
  // needs, has no effect.
  manager.isTutorial = true;
  UI_Chest& c = openPanel();
  fingerDown();
  seconds(1);
  EXPECT_FALSE(c.isPressed);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_TRUE(c.card().trigger.empty());
}

TEST_F(ChestPanel, AFullWeaponListLocksTheButton) {
  // Fills up from whatever the fixture already holds; 20 weapons count as full, and a waiting
  // chest cannot be opened then.
  while (inv().listItem.size() < 20)
    inv().AddItem(core::Weapon{});
  store().set(core::keys::Chest, "3|");
  UI_Chest& c = openPanel();
  EXPECT_FALSE(c.openButtonInteractable());
  EXPECT_EQ(c.errorText(), "INVENTORY_FULL");
}

TEST_F(ChestPanel, NoChestSaysSo) {
  UI_Chest& c = openPanel();
  EXPECT_FALSE(c.openButtonInteractable());
  EXPECT_EQ(c.errorText(), "NO_CHEST");
}

TEST_F(ChestPanel, TheThirdHellPieceCompletesTheCard) {
  core::Shield* hell = inv().listShield.back();
  ASSERT_EQ(hell->grade, core::ITEM_GRADE::HELL);
  UI_Chest& c = openPanel();
  // The chest has already counted the third piece; the card still shows it unowned.
  store().set(core::keys::ShieldPieceCount(hell->num), 3);
  core::RewardQueue rq;
  rq.type = REWARD_TYPE::SHIELD;
  rq.item = hell->Clone();
  // Only the clone is set to level 0, so the inventory's own card keeps its level.
  static_cast<core::Card&>(*rq.item).level = 0;
  c.ShowItem(rq);
  EXPECT_NE(c.card().name.find("PIECE"), std::string::npos);
  // The gauge holds back for the first 1.5 s and then fills. At this point it shows the two pieces
  // owned before, 2 of 3, although the store already says 3.
  seconds(1.5f + 0.35f);
  EXPECT_TRUE(c.card().gaugeShown);
  EXPECT_NEAR(c.card().gaugeFill, 2.0f / 3, 0.05f);
  // The third piece has now landed: the card turns to level 1, drops PIECE from its name and its
  // gauge starts again from 0.
  seconds(0.6f);
  EXPECT_EQ(c.card().level, "Lv.1");
  EXPECT_TRUE(c.card().levelUpShown);
  EXPECT_EQ(c.card().name.find("PIECE"), std::string::npos) << "the full card";
  EXPECT_FLOAT_EQ(c.card().gaugeFill, 0);
}

TEST_F(ChestPanel, AnOwnedCardFillsItsGauge) {
  core::Shield* card = inv().listShield.front();
  UI_Chest& c = openPanel();
  core::RewardQueue rq;
  rq.type = REWARD_TYPE::SHIELD;
  rq.item = card->Clone();
  auto& shown = static_cast<core::Card&>(*rq.item);
  // The level is set first, so needCount() is asked of a level 2 card. One short of that count,
  // the reward on show is the one that completes it.
  shown.level = 2;
  shown.count = shown.needCount() - 1;
  c.ShowItem(rq);
  EXPECT_EQ(c.card().level, "Lv.2");
  // Covers the 1.5 s before the gauge moves, its filling and the level-up after it. The level read
  // before this wait must still be the old one.
  seconds(1.5f + 0.3f + 0.6f);
  EXPECT_EQ(c.card().level, "Lv.3") << "the last duplicate levels the card up";
  EXPECT_EQ(c.card().trigger, "LevelUp_ShieldAndArmor");
}

}  // namespace
}  // namespace ui
