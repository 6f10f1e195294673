// The world map: which towers and start floors are open, the boss's cool-down, the floor
// reward track with each grant, and the start of a climb.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonManager.h"
#include "core/LanguageKeys.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/ChestCode.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Format.h"
#include "helpers/UIFixture.h"
#include "ui/worldmap/TowerRewards.h"
#include "ui/worldmap/UI_WorldMap.h"

namespace {

using ui::TOWER_REWARD;

// Drives the map through its buttons and methods, then reads the outcome from widgets, preferences
// and the game manager. Preferences that decide what is open are written before start(), and boss
// kill times before the tower is shown.
class WorldMap : public testutil::UIFixture {
 protected:
  // The lobby is set to English here because the tests compare whole English texts.
  WorldMap() { englishLobby({.inventory = true}); }
  ui::UI_WorldMap& map() { return testutil::live(ui().worldMap()); }
  void open() {
    button("button_Main_World").onClick().invoke();
    engine.step();
  }
  // Builds the scene name of an array element: at("arrButton_Floor", 3) gives
  // "arrButton_Floor[3]".
  static std::string at(std::string_view name, int i) { return eng::format("{0}[{1}]", name, i); }
  void killedMinutesAgo(int tower, double minutes) {
    // Taken from the world's clock, the one a test can move with advanceRealTime, so the time left
    // is exact.
    keys().set(core::keys::BossKilledTime(tower), engine.world().now().addMinutes(-minutes));
  }
  bool bossShown(int tower) {
    eng::GameObject* boss = map().arrObj_BossCharacter[static_cast<std::size_t>(tower)].get();
    return boss && boss->activeSelf();
  }
  // Looks at the red channel only. A missing boss or sprite counts as not white.
  bool bossWhite(int tower) {
    eng::GameObject* boss = map().arrObj_BossCharacter[static_cast<std::size_t>(tower)].get();
    const auto* sprite = boss ? boss->getComponent<eng::SpriteRenderer>() : nullptr;
    return sprite && sprite->color().r == 1.0f;
  }
  int chests(int code) {
    const std::string list = prefs().getString("Chest", "");
    const std::string piece = std::to_string(code) + "|";
    int n = 0;
    // Counts whole entries only. For code 1 in "11|1|" the match at index 1 follows a digit and is
    // skipped, while the one at index 3 follows a bar and counts, giving 1.
    for (std::size_t at = 0; (at = list.find(piece, at)) != std::string::npos; at += piece.size())
      if (at == 0 || list[at - 1] == '|') ++n;
    return n;
  }
};

TEST_F(WorldMap, TowersOpenByTheBeatenBosses) {
  // The two ends of the range: 0 beaten bosses open only tower 0, and 4 open all five. The
  // preference is set before each start().
  for (int beaten : {0, 4}) {
    SCOPED_TRACE(beaten);
    prefs().setInt("LastTowerCount", beaten);
    start();
    open();
    EXPECT_TRUE(shown("panel_Worldmap"));
    EXPECT_FALSE(shown("obj_Tower"));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(button(at("arrButton_Tower", i)).isInteractable(), i <= beaten) << i;
      EXPECT_EQ(image(at("arrImage_Tower", i)).color().r, i <= beaten ? 1.0f : 0.5f) << i;
    }
    EXPECT_EQ(image("arrImage_Tower[0]").alphaHitTestMinimumThreshold(), 0.5f);
  }
}

TEST_F(WorldMap, StartFloorsReachedInTheChosenTower) {
  prefs().setInt("LastFloorCount", 130);
  start();
  open();
  button("arrButton_Tower[1]").onClick().invoke();
  EXPECT_TRUE(shown("obj_Tower"));
  EXPECT_EQ(label("text_TowerTitle").text(), "Tower of Flames");
  // Button k stands for the floor 10 * k above the tower's first, so eleven buttons reach from 0
  // to 100.
  for (int k = 0; k < 11; ++k) {
    const bool open = k <= 1;  // 130 >= 111 + 10, not 111 + 20
    EXPECT_EQ(button(at("arrButton_Floor", k)).isInteractable(), open) << k;
    // Colour 1 is for a floor that can be chosen, colour 0 for a closed one.
    EXPECT_EQ(label(at("arrText_Floor", k)).color(), map().arrColor_FloorButtonText[open ? 1 : 0])
        << k;
  }
  EXPECT_TRUE(bossShown(1));
  EXPECT_TRUE(testutil::live(map().camera_RT_Boss).enabled());
  // Floor 130 lies 19 above this tower's first floor, 111, and 19 / 100 is 0.19.
  EXPECT_NEAR(image("image_fill").fillAmount(), 0.19f, 1e-6);
}

TEST_F(WorldMap, ABossCoolsDownAndComesBack) {
  start();
  // Killed 80 minutes ago with 10:00 left to show, so this tower's cool-down is 90 minutes.
  killedMinutesAgo(2, 80);
  open();
  map().ShowTower(2);
  EXPECT_EQ(label("text_CooltimeCount").text(), "10:00");
  EXPECT_TRUE(shown("text_Cooltime"));
  EXPECT_FALSE(gm().isBossEnable);
  EXPECT_FALSE(bossWhite(2));
  engine.advanceRealTime(9 * 60);
  // The clock has jumped by nine of the ten minutes. These frames let the open panel notice it,
  // and just under a minute remains.
  engine.stepSeconds(1.1);
  EXPECT_EQ(label("text_CooltimeCount").text(), "00:59");
  engine.advanceRealTime(60);
  engine.stepSeconds(1.1);
  EXPECT_TRUE(gm().isBossEnable);
  EXPECT_TRUE(bossWhite(2));
  EXPECT_FALSE(shown("text_CooltimeCount"));
}

TEST_F(WorldMap, LongCoolDownsShowHours) {
  start();
  // 30 minutes gone and two hours left make 150 minutes for tower 4, longer than the 90 of tower
  // 2.
  killedMinutesAgo(4, 30);
  open();
  map().ShowTower(4);
  EXPECT_EQ(label("text_CooltimeCount").text(), "02:00:00");
  // An unbeaten boss has no cool-down.
  map().ShowTower(3);
  // The countdown of tower 4 was on screen a moment ago, so changing towers must also hide it.
  EXPECT_FALSE(shown("text_CooltimeCount"));
  EXPECT_TRUE(gm().isBossEnable);
}

TEST_F(WorldMap, TheRewardTrackShowsWhatIsDue) {
  prefs().setInt("LastFloorCount", 65);  // floors 20, 40 and 60 of tower 0 reached
  keys().set(core::keys::TowerFloorReward(0, 20), true);
  start();
  open();
  map().ShowTower(0);
  // One row per slot, for floors 20 to 100. Half tint and the check mark belong to a claimed
  // reward. A floor not yet reached keeps full tint and is only not claimable.
  const struct {
    bool claimable, mark;
    float tint;
    const char* count;
  } slots[] = {{false, true, 0.5f, "+2000"},
               {true, false, 1, "+1"},
               {true, false, 1, "+1"},
               {false, false, 1, "+50"},
               {false, false, 1, "+1"}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(button(at("arrButton_Reward", i)).isInteractable(), slots[i].claimable);
    EXPECT_EQ(object(at("arrObj_RewardIconCheck", i)).activeSelf(), slots[i].mark);
    EXPECT_EQ(image(at("arrImage_RewardIcon", i)).color().r, slots[i].tint);
    EXPECT_EQ(label(at("arrText_RewardCount", i)).text(), slots[i].count);
  }
  EXPECT_EQ(image("arrImage_RewardIcon[0]").sprite().name, "skull");
  EXPECT_EQ(image("arrImage_RewardIcon[2]").sprite().name, "icon_armor");
}

TEST_F(WorldMap, TheFloorFortyClaimOfTowerZero) {
  // 45 reaches the rewards of floors 20 and 40 but not that of 60.
  prefs().setInt("LastFloorCount", 45);
  start();
  open();
  map().ShowTower(0);
  map().Click_TowerReward(1);  // WEAPON 1: a weapon box
  EXPECT_TRUE(prefs().getBool("Tower0Floor40Reward", false));
  EXPECT_FALSE(button("arrButton_Reward[1]").isInteractable());
  EXPECT_TRUE(shown("arrObj_RewardIconCheck[1]"));
  EXPECT_EQ(image("arrImage_RewardIcon[1]").color().r, 0.5f);
  EXPECT_EQ(chests(core::chest::WeaponBox(2)), 1);
  EXPECT_EQ(label("text_Popup").text(), "You got 1 weapon box!");
  // A second tap (a stale button) grants nothing more; nor does a floor not reached.
  map().Click_TowerReward(1);
  // Slot 2 is floor 60, above the 45 reached, and slot 7 is outside the five slots of a tower.
  // Both calls must leave the chest list alone.
  map().Click_TowerReward(2);
  map().Click_TowerReward(7);
  EXPECT_EQ(chests(core::chest::WeaponBox(2)), 1);
  EXPECT_FALSE(prefs().getBool("Tower0Floor60Reward", false));
}

TEST_F(WorldMap, EachKindOfRewardIsGranted) {
  // 554 is 4 * 111 + 110, floor 110 of the last tower, so every slot used below is reached.
  prefs().setInt("LastFloorCount", 554);
  start();
  open();
  struct Case {
    int tower, slot;
    const char* what;
    const char* message;  // the popup after the claim; none for the fly-ins
  };
  // One case for each kind of reward. The amounts are not written here but come from the map's own
  // table, except where a message spells them out.
  const Case cases[] = {{0, 0, "skulls", nullptr},
                        {4, 3, "gold skulls", nullptr},
                        {1, 1, "souls", nullptr},
                        {2, 2, "armour boxes", "You got 2 armour box!"},
                        {3, 2, "shield boxes", "You got 2 shield box!"},
                        {2, 1, "weapon boxes", "You got 2 weapon box!"},
                        {4, 4, "high weapon boxes", "You got 3 high-grade weapon box!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map().ShowTower(c.tower);
    // Taken anew for each case, because all claims happen in one lobby and the grants add up.
    const int skulls = gm().skullCount(), gold = gm().goldSkullCount(), souls = gm().soulCount();
    const int armor = chests(core::chest::kArmorBox), shield = chests(core::chest::kShieldBox);
    // The code of a weapon box depends on the level reached, so the level is worked out first and
    // both box counts use it.
    const int level = core::chest::ReachedLevel(554, gm().maxTowerCount);
    const int boxes = chests(core::chest::WeaponBox(level));
    const int high = chests(core::chest::HighWeaponBox(level));
    // The table is flat, with five entries per tower: tower 4, slot 3 is entry 23.
    const ui::TowerReward r = map().arrTowerReward[static_cast<std::size_t>(c.tower * 5 + c.slot)];
    map().Click_TowerReward(c.slot);
    const int n = r.count;
    // Each counter is checked in every case, with 0 expected for the other kinds, so a grant of
    // the wrong kind fails as well as a missing one.
    EXPECT_EQ(gm().skullCount() - skulls, r.type == TOWER_REWARD::SKULL ? n : 0);
    EXPECT_EQ(gm().goldSkullCount() - gold, r.type == TOWER_REWARD::GOLDSKULL ? n : 0);
    EXPECT_EQ(gm().soulCount() - souls, r.type == TOWER_REWARD::SOUL ? n : 0);
    EXPECT_EQ(chests(core::chest::kArmorBox) - armor, r.type == TOWER_REWARD::ARMOR ? n : 0);
    EXPECT_EQ(chests(core::chest::kShieldBox) - shield, r.type == TOWER_REWARD::SHIELD ? n : 0);
    EXPECT_EQ(chests(core::chest::WeaponBox(level)) - boxes,
              r.type == TOWER_REWARD::WEAPON ? n : 0);
    EXPECT_EQ(chests(core::chest::HighWeaponBox(level)) - high,
              r.type == TOWER_REWARD::WEAPON_HIGH ? n : 0);
    // Slot 0 is floor 20 and slot 3 is floor 80, the same floor numbers the stored keys use.
    EXPECT_TRUE(
        prefs().getBool(eng::format("Tower{0}Floor{1}Reward", c.tower, 20 * c.slot + 20), false));
    if (c.message) {
      EXPECT_TRUE(shown("panel_Popup"));
      EXPECT_EQ(label("text_Popup").text(), c.message);
      // Closed before the next case, so that its popup check cannot be met by this one.
      ui().HidePopup();
    }
  }
}

TEST_F(WorldMap, AFloorButtonStartsTheClimbThere) {
  prefs().setInt("LastFloorCount", 300);
  start();
  open();
  map().ShowTower(2);
  // Start floor 30 of tower 2 is floor 2 * 111 + 30 = 252 overall, within the 300 reached.
  // floorCount holds the 30 within the tower, not the 252.
  map().Click_SelectFloorButton(3);
  EXPECT_EQ(gm().towerCount, 2);
  EXPECT_EQ(gm().floorCount, 30);
  EXPECT_FALSE(shown("panel_Worldmap"));
  EXPECT_FALSE(bossShown(2));
}

TEST_F(WorldMap, ACoolingBossAsksFirst) {
  prefs().setInt("LastFloorCount", 300);
  start();
  killedMinutesAgo(1, 10);
  open();
  map().ShowTower(1);
  // Floor 111 + 50 = 161 is reached, so only the cool-down, begun ten minutes ago, stands in the
  // way.
  map().Click_SelectFloorButton(5);
  EXPECT_TRUE(shown("panel_Popup"));
  EXPECT_EQ(label("text_Popup").text(), "The boss has not returned yet. Climb the tower anyway?");
  EXPECT_EQ(gm().towerCount, 0) << "nothing starts before the answer";
  button("button_PopupYes").onClick().invoke();
  // The choice made before the question is kept, and "yes" starts that same tower and floor.
  EXPECT_EQ(gm().towerCount, 1);
  EXPECT_EQ(gm().floorCount, 50);
}

TEST_F(WorldMap, BadIndicesShowNothing) {
  start();
  open();
  // Each index lies outside its range: towers run from 0 to 4, reward slots from 0 to 4 and start
  // floors from 0 to 10.
  map().ShowTower(7);
  map().ShowTower(-1);
  map().Click_TowerReward(5);
  map().Click_SelectFloorButton(11);
  EXPECT_FALSE(shown("obj_Tower"));
  EXPECT_EQ(gm().towerCount, 0);
}

TEST_F(WorldMap, TheHeroEntryPreviews) {
  start();
  // SetBossRenderTexture takes no index; the boss it shows is that of towerCount.
  gm().towerCount = 3;
  map().SetBossRenderTexture(true);
  EXPECT_TRUE(bossShown(3));
  EXPECT_TRUE(testutil::live(map().camera_RT_Boss).enabled());
  map().SetBossRenderTexture(false);
  EXPECT_FALSE(bossShown(3));
  EXPECT_FALSE(testutil::live(map().camera_RT_Boss).enabled());

  eng::GameObject& left = engine.world().createObject("left");
  eng::GameObject& center = engine.world().createObject("center");
  // The two objects are moved under the bosses' parent, where the preview camera is used, and get
  // fixed local positions. The last argument shows that a null object is accepted.
  map().SetNamedRenderTexture(true, &left, &center, nullptr);
  EXPECT_EQ(left.parent(), testutil::live(map().arrObj_BossCharacter[0]).parent());
  EXPECT_EQ(left.transform().localPosition(), (eng::Vec3{-0.25f, 2, 1}));
  EXPECT_EQ(center.transform().localPosition(), (eng::Vec3{0.5f, 2, 0}));
  EXPECT_TRUE(testutil::live(map().camera_RT_Boss).enabled());
}

TEST(TowerRewards, CountedMessages) {
  EXPECT_EQ(ui::CountedMessage("You got 1 armour box!", 1), "You got 1 armour box!");
  EXPECT_EQ(ui::CountedMessage("You got 1 armour box!", 3), "You got 3 armour box!");
  // Every "1" in the text is replaced, not just the first, so a text with a second "1" for another
  // purpose would be spoilt.
  EXPECT_EQ(ui::CountedMessage("1 of 1", 2), "2 of 2");
  // The new count itself contains a "1", which must not be replaced again.
  EXPECT_EQ(ui::CountedMessage("갑옷 상자 1개", 12), "갑옷 상자 12개");
}

// Every text whose "1" becomes the count holds exactly one "1", in both tables.
TEST(TowerRewards, CountedTextsHoldOneCount) {
  for (const char* table : {"Language_KR", "Language_EN"}) {
    std::optional<eng::Json> doc = eng::resources::loadJson(std::string("lang/") + table);
    // Checked with ASSERT because the loop below reads the first element of the array.
    ASSERT_TRUE(doc && doc->is_array() && !doc->empty());
    for (const char* key : {"FLOOR_REWARD_ARMOR_MESSAGE", "FLOOR_REWARD_SHIELD_MESSAGE",
                            "AD_BOX_MESSAGE", "GET_WEAPON_HIGH_BOX"}) {
      // A missing key gives an empty text with no "1" in it, so it fails the count below instead
      // of passing unnoticed.
      const std::string text = (*doc)[0].value(key, std::string());
      EXPECT_EQ(std::count(text.begin(), text.end(), '1'), 1)
          << table << " " << key << ": " << text;
    }
  }
}

}  // namespace
