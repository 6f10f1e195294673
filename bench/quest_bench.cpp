// Cost of a deed: one counter write with the red-dot refresh it brings, and of writing the
// quest text to the store (in memory and in the SQLite file the game uses).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/quests/QuestListData.h"
#include "core/quests/QuestManager.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/testing/Harness.h"

namespace {

// Scene "Main" holding only the quest manager on the game's quest list.
struct QuestScene {
  eng::testing::TestEngine engine;
  QuestScene() {
    engine.addScene(1, "Main", [](eng::World& w) {
      w.createObject("QuestManager").addComponent<core::QuestManager>(core::LoadQuestList());
    });
    engine.loadSceneNow(1);
  }
  core::QuestManager& qm() { return *core::QuestManager::instance(); }
};

void BM_QuestCounterWrite(benchmark::State& state) {
  QuestScene scene;
  core::QuestManager& qm = scene.qm();
  for (auto _ : state) {
    qm.AddCount(core::QUEST_LIST::KILL_MINION, 1);
    benchmark::DoNotOptimize(qm.isRedPointShown());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuestCounterWrite);

void BM_QuestSaveInMemory(benchmark::State& state) {
  QuestScene scene;
  for (auto _ : state)
    scene.qm().Save();
}
BENCHMARK(BM_QuestSaveInMemory);

void BM_QuestSaveSqlite(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ft-quest-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path dir = pattern;
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    QuestScene scene;
    scene.engine.world().setPrefs(store.get());
    for (auto _ : state)
      scene.qm().Save();
    scene.engine.world().setPrefs(&scene.engine.prefs());
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_QuestSaveSqlite);

}  // namespace
