// The inventory panel's layout as a thumb meets it, on every tab and sub-panel: the shown tap
// targets lie inside the canvas, are big enough and overlap no other; the labels fit.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/World.h"
#include "ui/Screen.h"
#include "ui/chest/UI_Chest.h"
#include "ui/helpers/LayoutChecks.h"
#include "ui/helpers/UIFixture.h"
#include "ui/inventory/UI_Inventory.h"

namespace {

// Runs the game's interface headless and measures where the inventory and chest panels put things.
// A test calls start(), steps the engine, opens a panel through the main animator and steps again
// before it looks up objects by name and compares their canvas rectangles. The managers are added
// by a callback that the constructor only stores, so it has to be in place before start().
class InventoryLayout : public testutil::UIFixture {
 protected:
  InventoryLayout() {
    engine.world().device().language = "en";
    configure = [](core::GameManager& g) {
      g.world().createObject("JsonManager").addComponent<core::JsonManager>();
      g.world().createObject("InventoryManager").addComponent<core::InventoryManager>();
    };
  }
  ui::UI_Inventory& panel() {
    ui::UI_Inventory* p = engine.world().findComponent<ui::UI_Inventory>(true);
    if (!p) {
      // An ASSERT needs a void function, and there is no panel to return a reference to, so the
      // failure is recorded and the run ends here.
      ADD_FAILURE() << "no inventory panel";
      std::abort();
    }
    return *p;
  }
  // The scrolled content of the weapon grid, made by the panel.
  eng::GameObject& gridContent() {
    eng::GameObject* c = object("obj_WeaponGrid").child(0);
    if (!c) {
      ADD_FAILURE() << "the weapon grid has no content";
      std::abort();
    }
    return *c;
  }
  // The panel's shown tap targets; the weapon grid scrolls, so only its visible rows count.
  void expectSound(const char* what) {
    // The same check runs for many states, so the trace tells which one failed.
    SCOPED_TRACE(what);
    engine.step();
    eng::GameObject& content = gridContent();
    const bool gridShown = content.activeSelf();
    // The whole content is hidden for the check, because rows scrolled out of view would count as
    // targets outside the canvas. The earlier state is put back instead of plain true, so a grid
    // that was already hidden on another tab stays hidden.
    content.setActive(false);
    testutil::ExpectTapTargetsSound(object("panel_Inventory"));
    content.setActive(gridShown);
  }
};

TEST_F(InventoryLayout, EveryTabAndSubPanel) {
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(1);
  ASSERT_TRUE(shown("panel_Inventory"));
  expectSound("weapons");
  // The first rows of the grid, inside the view.
  eng::GameObject& content = gridContent();
  ASSERT_GE(content.childCount(), 15u);
  // expectSound leaves the grid out, so its first fifteen tiles are measured here. The y axis
  // points up, so r.y is a tile's lower edge and must not fall below the canvas.
  for (std::size_t i = 0; i < 15; ++i) {
    eng::GameObject& tile = *content.child(i);
    const eng::ui::Rect r = eng::ui::rectOf(tile).canvasRect();
    EXPECT_GE(r.width, testutil::kMinTapSize) << tile.name();
    EXPECT_GE(r.y, 0) << tile.name() << " lies in the view";
  }
  const ui::INVENTORY_STATE tabs[] = {ui::INVENTORY_STATE::SHIELD, ui::INVENTORY_STATE::ARMOR,
                                      ui::INVENTORY_STATE::PET, ui::INVENTORY_STATE::PVP};
  for (ui::INVENTORY_STATE tab : tabs) {
    panel().Click_Tab(tab);
    expectSound("a card, pet or trophy tab");
  }
  panel().Click_Tab(ui::INVENTORY_STATE::WEAPON);
  panel().Click_Enchant();
  expectSound("enchant");
  // Closes the sub-panel just measured, so that the next one is checked without it.
  panel().DisableBlind();
  panel().Click_Reroll();
  expectSound("reroll");
  panel().DisableBlind();
  panel().Click_LevelUp();
  expectSound("level-up");
  panel().DisableBlind();
  // The button is off while the equipped weapon is selected, so the flag is set by hand to reach
  // the sub-panel.
  panel().destroyButtonPressable = true;
  panel().Click_Destroy();
  expectSound("dismantle");
}

TEST_F(InventoryLayout, WeaponTilePartsDrawAboveEveryFrameInTheirPlace) {
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(1);
  eng::GameObject& content = gridContent();
  // The last child: drawn after every tile.
  eng::GameObject* forward = content.child(content.childCount() - 1);
  ASSERT_TRUE(forward && forward->name() == "ts_Forward");
  ASSERT_GE(forward->childCount(), 3 * 50u) << "icon, equipped marker and text of each tile";
  // Tile 3's icon: still centred 6 units above the tile's centre, but no longer in the tile.
  eng::GameObject* tile = content.child(3);
  // The parts stand in tile order, three to a tile with the icon first, so tile 3's icon is child
  // 3 x 3 + 0 = 9.
  eng::GameObject* iconOf3 = forward->child(9);
  ASSERT_TRUE(tile && tile->name() == "UI_Inventory_Weapon_Slot[3]");
  ASSERT_TRUE(iconOf3 && iconOf3->name() == "image_Icon");
  for (std::size_t i = 0; i < tile->childCount(); ++i) {
    const eng::GameObject* c = tile->child(i);
    EXPECT_TRUE(c && c->name() != "image_Icon");
  }
  // The icon and the tile now have different parents, so their local positions cannot be compared;
  // canvas rectangles share one coordinate system.
  const eng::ui::Rect t = eng::ui::rectOf(*tile).canvasRect();
  const eng::ui::Rect icon = eng::ui::rectOf(*iconOf3).canvasRect();
  EXPECT_NEAR(icon.x + icon.width / 2, t.x + t.width / 2, 1e-3);
  EXPECT_NEAR(icon.y + icon.height / 2, t.y + t.height / 2 + 6, 1e-3);
  // Shown again, nothing moves twice.
  ui().SetMainAnimator_Inventory(false);
  engine.stepSeconds(1);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(1);
  const eng::ui::Rect again = eng::ui::rectOf(*iconOf3).canvasRect();
  EXPECT_NEAR(again.x, icon.x, 1e-3);
  EXPECT_NEAR(again.y, icon.y, 1e-3);
}

TEST_F(InventoryLayout, WeaponIconsAreTurnedAndCardIconsUpright) {
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(1);
  // Both tabs use the same image object, so the armour tab has to undo the turn that the weapon
  // tab gave it.
  EXPECT_FLOAT_EQ(object("image_Info_Icon").transform().localRotation(), 45);
  panel().Click_Tab(ui::INVENTORY_STATE::ARMOR);
  engine.step();
  EXPECT_FLOAT_EQ(object("image_Info_Icon").transform().localRotation(), 0);
}

TEST_F(InventoryLayout, TheHeroFigureWearsTheEquippedArmour) {
  // Saved before start(), so the figure is already dressed when the panel first opens.
  keys().set(core::keys::EquipedArmorNum, 3);
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(1);
  // Both legs share one sprite: card 3 needs armor_3_head, armor_3_body and armor_3_leg twice.
  const auto wears = [&](int card) {
    const std::string n = std::to_string(card);
    EXPECT_EQ(image("image_Figure_Head").sprite().name, "armor_" + n + "_head");
    EXPECT_EQ(image("image_Figure_Body").sprite().name, "armor_" + n + "_body");
    EXPECT_EQ(image("image_Figure_Leg[0]").sprite().name, "armor_" + n + "_leg");
    EXPECT_EQ(image("image_Figure_Leg[1]").sprite().name, "armor_" + n + "_leg");
  };
  wears(3);
  // The saved card changes behind the open panel, so Initialize is called to make it read the
  // number again.
  keys().set(core::keys::EquipedArmorNum, 5);
  panel().Initialize();
  engine.step();
  wears(5);
}

TEST_F(InventoryLayout, TheChestPanel) {
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Chest(true);
  engine.stepSeconds(1);
  ASSERT_TRUE(shown("panel_Chest"));
  // Checked directly, since expectSound works on the inventory panel and its grid.
  testutil::ExpectTapTargetsSound(object("panel_Chest"));
}

}  // namespace
