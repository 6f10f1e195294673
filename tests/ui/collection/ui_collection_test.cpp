// The collection board: the tiers counted from the inventory, the one-time god-weapon claim
// and what the board shows before and after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Weapon.h"
#include "core/items/WeaponTuningSource.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"
#include "ui/collection/UI_Collection.h"
#include "ui/helpers/LayoutChecks.h"
#include "ui/helpers/UIFixture.h"

namespace {

using core::ITEM_GRADE;
using core::WEAPON_TYPE;
using ui::UI_Collection;

// Only the name and grade are set; the other fields keep the defaults of core::Weapon. The tier is
// read from the name, so a test picks a tier through epicName() and leaves the grade at EPIC.
core::Weapon weapon(const std::string& name, ITEM_GRADE grade = ITEM_GRADE::EPIC) {
  core::Weapon w;
  w.name = name;
  w.grade = grade;
  return w;
}

// The epic weapon of tier t, as the boss packages name them.
std::string epicName(int t) {
  // The table has five entries, so t must lie in 0 to 4; a larger one would read past its end.
  // Tier 2, for example, gives "CLAW_NAME_EPIC_T2".
  static const char* kinds[] = {"SWORD", "SPEAR", "CLAW", "SWORD", "SPEAR"};
  return eng::format("{0}_NAME_EPIC_T{1}", kinds[t], t);
}

TEST(CollectionTiers, EachTierCountsOnceAndOnlyEpicsCount) {
  struct Case {
    std::vector<core::Weapon> items;
    // Entry t is true when the items hold at least one epic of tier t, however many copies there
    // are.
    std::array<bool, 5> owned;
  };
  const Case cases[] = {
      {{}, {false, false, false, false, false}},
      {{weapon(epicName(2)), weapon(epicName(2))}, {false, false, true, false, false}},
      // The same tier digit in a HELL weapon's name marks nothing.
      {{weapon("SWORD_NAME_HELL_T3", ITEM_GRADE::HELL), weapon(epicName(0))},
       {true, false, false, false, false}},
      {{weapon(epicName(0)), weapon(epicName(1)), weapon(epicName(2)), weapon(epicName(3)),
        weapon(epicName(4))},
       {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    // OwnedTiers takes pointers, so these point into the case's own items, which stay in place for
    // the whole call.
    std::vector<const core::Weapon*> items;
    for (const core::Weapon& w : c.items)
      items.push_back(&w);
    EXPECT_EQ(UI_Collection::OwnedTiers(items), c.owned);
  }
}

class Collection : public testutil::UIFixture {
 protected:
  // The choice of managers must be made before start(), which builds the scene: without the
  // inventory flag no InventoryManager would be there for inventory() to return.
  Collection() { englishLobby({.inventory = true}); }
  void SetUp() override {
    UIFixture::SetUp();
    start();
  }
  UI_Collection& board() {
    return testutil::live(engine.world().findComponent<UI_Collection>(true));
  }
  core::InventoryManager& inventory() { return testutil::live(core::InventoryManager::instance()); }
  // Adds one epic for each tier from 0 to count - 1 on top of what is already held, so a second
  // call makes duplicates instead of replacing the first set.
  void ownTiers(int count) {
    for (int t = 0; t < count; ++t)
      inventory().AddItem(weapon(epicName(t)));
  }
  // Steps just past the show delay, so the board is up on return. The margin stays at 0.05 s
  // because the fade test needs to catch the picture while it is still faint.
  void open() {
    board().Click_ShowCollection();
    engine.stepSeconds(UI_Collection::kShowDelay + 0.05);
  }
  // Leaves through UIManager's back button, as a player does, and waits out the hide delay so that
  // the next open() starts from a closed board.
  void close() {
    ui().Click_Shop_Back();
    engine.stepSeconds(UI_Collection::kHideDelay + 0.05);
  }
  std::string count() { return board().layout().label("text_Count")->text(); }
  bool on(const std::string& name) { return shown(name); }
  std::string boardSprite() { return board().layout().image("image_Collection")->sprite().name; }
  float godAlpha(int i) {
    return board().layout().image(eng::format("arrObj_GodWeapons[{0}]", i))->color().a;
  }
};

TEST_F(Collection, FourTiersShowFourOfFiveAndNoClaim) {
  // With the four below this makes five weapons in four tiers, so "4/5" shows that tiers are
  // counted and not items.
  inventory().AddItem(weapon(epicName(1)));  // a duplicate
  ownTiers(4);
  open();
  EXPECT_FALSE(on("panel_Menu")) << "the lobby menu hides while the board shows";
  EXPECT_TRUE(on("obj_Collection"));
  EXPECT_EQ(count(), "4/5");
  EXPECT_TRUE(on("text_Top"));
  EXPECT_FALSE(on("button_Collection_Get"));
  EXPECT_EQ(boardSprite(), "collection_board");
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(on(eng::format("arrObj_EpicWeapons[{0}]", p)), p < 4) << p;
  // Pressed anyway (a stale panel): nothing is claimed.
  board().GetCollectionWeapon(0);
  // Zero means that nothing is claimed, since a claim stores the weapon kind plus one.
  EXPECT_EQ(keys().get(core::keys::GettedGodWeapon), 0);
  close();
  EXPECT_FALSE(on("panel_Collection"));
  EXPECT_TRUE(on("panel_Menu"));
}

TEST_F(Collection, TheClaimBuildsOneGodWeaponAndTheBoardShowsIt) {
  ownTiers(5);
  open();
  EXPECT_EQ(count(), "5/5");
  EXPECT_EQ(boardSprite(), "collection_board_complete");
  ASSERT_TRUE(on("button_Collection_Get"));
  // This press only opens the choice of weapon; the claim itself comes with the press on a god
  // weapon's button. Both go through onClick, so the wiring of the buttons is tested too.
  board().layout().button("button_Collection_Get")->onClick().invoke();
  EXPECT_TRUE(on("obj_SelectWeapon"));
  // Counted after the choice opens and before the weapon is picked, so a growth of one belongs to
  // the pick alone.
  const std::size_t before = inventory().listItem.size();
  board().layout().button("button_GodWeapon[0]")->onClick().invoke();

  EXPECT_TRUE(engine.logs().contains("Collection: 0"));
  // The added one keeps the first kind apart from the 0 of an unclaimed board: SWORD is stored as
  // 1.
  EXPECT_EQ(keys().get(core::keys::GettedGodWeapon), static_cast<int>(WEAPON_TYPE::SWORD) + 1);
  ASSERT_EQ(inventory().listItem.size(), before + 1);
  const core::Weapon& god = *inventory().listItem.back();
  EXPECT_EQ(god.grade, ITEM_GRADE::GOD);
  EXPECT_EQ(god.itemLevel, 36);
  EXPECT_EQ(god.name, "SWORD_NAME_GOD");
  // The limits are fixed for a god weapon, but the value between them is rolled, so the limits are
  // compared closely and the roll is only held inside them. The damage below is checked the same
  // way.
  EXPECT_NEAR(god.minCritical, 0.107f, 1e-5f);
  EXPECT_NEAR(god.maxCritical, 0.214f, 1e-5f);
  EXPECT_GE(god.critical, god.minCritical);
  EXPECT_LE(god.critical, god.maxCritical);
  // Effective level 38 with the top grade factor and six tower steps.
  const core::WeaponTuning t = core::CurrentWeaponTuning();
  // The 38 is two above the item level of 36 checked earlier, so the damage does not follow from
  // itemLevel alone.
  const float scale = 38 * t.gradeFactor[3] * std::pow(t.towerFactor, 6.0f);
  // The tolerance of 0.11 lets the two roundings differ by one step of 0.1.
  EXPECT_NEAR(god.minDamage, eng::roundTo1(t.minDamage(WEAPON_TYPE::SWORD) * scale), 0.11f);
  EXPECT_NEAR(god.maxDamage, eng::roundTo1(t.maxDamage(WEAPON_TYPE::SWORD) * scale), 0.11f);
  EXPECT_GE(god.damage, god.minDamage);
  EXPECT_LE(god.damage, god.maxDamage);

  EXPECT_FALSE(on("text_Top"));
  EXPECT_FALSE(on("text_Count"));
  EXPECT_FALSE(on("button_Collection_Get"));
  EXPECT_FALSE(on("obj_SelectWeapon"));
  EXPECT_TRUE(on("obj_GodWeaponText"));
  EXPECT_TRUE(on("arrObj_GodWeapons[0]"));
  EXPECT_FALSE(on("arrObj_GodWeapons[1]"));
  EXPECT_FALSE(on("arrObj_GodWeapons[2]"));

  // A second claim, from the panel still open elsewhere, does nothing.
  board().GetCollectionWeapon(2);
  EXPECT_EQ(inventory().listItem.size(), before + 1);
  // Still the 1 of the sword: the refused claim for kind 2 changed neither the inventory nor the
  // key.
  EXPECT_EQ(keys().get(core::keys::GettedGodWeapon), 1);
}

TEST_F(Collection, TheGodWeaponFadesInOverAQuarterSecondAtEachOpening) {
  ownTiers(5);
  // Writing the key stands in for a claim made in an earlier session, so the board has to take its
  // state from the store.
  keys().set(core::keys::GettedGodWeapon, static_cast<int>(WEAPON_TYPE::CLAW) + 1);
  // The second round shows that closing resets the fade; a picture left at full alpha would fail
  // the check for a faint start.
  for (int opening = 0; opening < 2; ++opening) {
    open();  // the fade starts the frame the board shows
    EXPECT_TRUE(on("arrObj_GodWeapons[2]"));
    EXPECT_FALSE(on("text_Top"));
    EXPECT_FALSE(on("button_Collection_Get"));
    EXPECT_TRUE(board().isFading());
    // At most a few frames of the fade have run by now, about 0.05 of 0.25 s, so an even fade
    // would be near 0.2. The two steps below then pass the quarter second.
    const float early = godAlpha(2);
    EXPECT_LT(early, 0.5f);
    engine.stepSeconds(0.1);
    EXPECT_GT(godAlpha(2), early);
    engine.stepSeconds(0.2);
    EXPECT_FALSE(board().isFading());
    EXPECT_FLOAT_EQ(godAlpha(2), 1.0f);
    close();
  }
}

TEST_F(Collection, AStoredKindPastTheThreeShowsTheBoardCompleteWithoutAPicture) {
  // A stored 7 would be picture 6, but the pictures end at 2. No epic is owned either, so the
  // complete board comes from the stored claim and not from the count.
  keys().set(core::keys::GettedGodWeapon, 7);
  open();
  EXPECT_EQ(boardSprite(), "collection_board_complete");
  EXPECT_FALSE(on("obj_GodWeaponsParent"));
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(on(eng::format("arrObj_GodWeapons[{0}]", i)));
  EXPECT_FALSE(on("button_Collection_Get"));
  EXPECT_FALSE(board().isFading());
}

TEST_F(Collection, ADismantledEpicLowersTheCountBeforeAClaim) {
  ownTiers(5);
  open();
  EXPECT_EQ(count(), "5/5");
  close();
  // Each tier is held once here, so taking away any one weapon empties a tier.
  inventory().RemoveWeapon(static_cast<int>(inventory().listItem.size()) - 1);
  open();
  EXPECT_EQ(count(), "4/5");
  EXPECT_FALSE(on("button_Collection_Get"));
  // The board was complete at its first opening, yet the claim is refused: what counts is the
  // inventory now, not what was shown before.
  board().GetCollectionWeapon(1);
  EXPECT_EQ(keys().get(core::keys::GettedGodWeapon), 0);
}

TEST_F(Collection, TheBoardKeepsItsTapTargetsSoundInEveryState) {
  // The check starts at the board's panel, so only the board's own buttons are measured and
  // compared with each other. The reference is taken while the panel is still hidden.
  eng::GameObject& root = *board().layout().object("panel_Collection");
  ownTiers(4);
  open();
  testutil::ExpectTapTargetsSound(root);
  close();
  // These join the four from above, which gives nine weapons but all five tiers, enough for the
  // claim button to show.
  ownTiers(5);
  open();
  testutil::ExpectTapTargetsSound(root);
  // Opens the choice of weapon, whose buttons must not overlap those of the board that remain
  // shown.
  board().Click_Get();
  testutil::ExpectTapTargetsSound(root);
  board().GetCollectionWeapon(2);
  testutil::ExpectTapTargetsSound(root);
}

}  // namespace
