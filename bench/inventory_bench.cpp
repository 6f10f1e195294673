// Cost of the lobby's equipment panels: rebuilding the inventory panel over a full weapon list
// and both card catalogues, and laying out a row of thirty chests on the chest panel.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Weapon.h"
#include "engine/testing/Harness.h"
#include "ui/chest/UI_Chest.h"
#include "ui/inventory/UI_Inventory.h"

namespace {

// Scene "Main" with the game flow and the inventory on the game's own item data.
struct PanelScene {
  eng::testing::TestEngine engine;
  PanelScene() {
    engine.addScene(1, "Main", [this](eng::World& w) {
      w.createObject("GameManager").addComponent<core::GameManager>().maxTowerCount = 5;
      inventory_ = &w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    });
    engine.loadSceneNow(1);
    engine.step();
  }
  core::InventoryManager& inventory() { return *inventory_; }
  core::InventoryManager* inventory_ = nullptr;
};

void BM_InventoryInitialize(benchmark::State& state) {
  PanelScene scene;
  core::InventoryManager& inv = scene.inventory();
  inv.listItem.clear();
  for (int i = 0; i < 50; ++i) {
    core::Weapon w;
    w.itemLevel = i % 30 + 1;
    w.enchant = i % 4;
    inv.listItem.push_back(std::make_unique<core::Weapon>(w));
  }
  eng::GameObject& o = scene.engine.world().createObject("panel_Inventory");
  ui::UI_Inventory& panel = o.addComponent<ui::UI_Inventory>();
  scene.engine.step();
  for (auto _ : state) {
    panel.Initialize();
    panel.RefreshShieldAndArmorTab();
    benchmark::DoNotOptimize(panel.weaponTiles.data());
  }
}
BENCHMARK(BM_InventoryInitialize)->Unit(benchmark::kMicrosecond);

// Per chest: the panel shown with thirty chests waiting, stepped until every chest stands in
// the row (the frames between the chests included), then hidden again.
void BM_ChestSetUp30(benchmark::State& state) {
  PanelScene scene;
  core::ChestTemplates templates;
  for (auto& t : templates.byKind)
    t.listType = {core::REWARD_TYPE::NORMAL_SKULL};
  std::string list;
  for (int i = 0; i < 30; ++i)
    list += std::to_string(i % 30) + "|";
  eng::GameObject& o = scene.engine.world().createObject("panel_Chest");
  o.setActive(false);
  ui::UI_Chest& panel = o.addComponent<ui::UI_Chest>(templates);
  const core::Prefs prefs(scene.engine.prefs());
  std::size_t laidOut = 0;
  for (auto _ : state) {
    prefs.set(core::keys::Chest, list);
    o.setActive(true);
    while (!panel.setUpDone())
      scene.engine.step();
    laidOut = panel.listChestReward.size();
    o.setActive(false);
    scene.engine.step();
  }
  state.SetItemsProcessed(state.iterations() * 30);
  state.counters["chests"] = static_cast<double>(laidOut);
}
BENCHMARK(BM_ChestSetUp30)->Unit(benchmark::kMillisecond);

}  // namespace
