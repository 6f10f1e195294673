// One frame of a PvP match: both floors of 50 minions marching, the hero and the opponent on
// their floors with all their pets, and everything a frame runs (decisions, pets, marches,
// animators, physics). Both fighters are made too tough to fall during the run.
#include <benchmark/benchmark.h>

#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"
#include "hero/AIController.h"
#include "hero/HeroTemplate.h"
#include "hero/OpponentTemplate.h"
#include "hero/PlayerController.h"

namespace {

// Frames stepped after the match starts and before timing, so the measurement does not cover the
// opening moments.
constexpr int kSettleFrames = 300;

// Builds the scene and brings a match up to its settled state. If either fighter could not be
// built, the constructor returns early and leaves the match unstarted, so users must check both
// pointers before stepping. The physics world is made from the engine and must stay declared after
// it, so that it is destroyed first.
struct Match {
  eng::testing::TestEngine te{5};
  eng::PhysicsWorld physics{te.engine()};
  hero::PlayerController* player = nullptr;
  hero::AIController* opponent = nullptr;

  Match() {
    battle::RegisterEnemyTemplates(te.world());
    // Written before the scene loads, because the pets are built inside the scene callback.
    for (int i = 0; i < 5; ++i)
      core::Prefs(te.prefs()).set(core::keys::Pet(i), true);
    // The callback runs when the scene is loaded, not here, and fills in both fighter pointers
    // through the captured this. Inside it the managers come first, and the tower is handed to the
    // game manager before the hero and the opponent are built.
    te.addScene(1, "Main", [this](eng::World& w) {
      w.createObject("SoundManager").addComponent<core::SoundManager>();
      w.createObject("PoolManager").addComponent<core::PoolManager>(core::PoolData::load());
      w.createObject("DataManager")
          .addComponent<core::DataManager>()
          .loadResource("tuning/DataManager");
      auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
      gm.maxTowerCount = 5;
      w.createObject("InventoryManager").addComponent<core::InventoryManager>();
      battle::Tower& tower = battle::BuildTower(w);
      gm.currentTower = &tower;
      player = hero::BuildHero(w).hero;
      if (player) hero::BuildHeroPets(w, *player);
      opponent = hero::BuildOpponent(w);
    });
    te.loadSceneNow(1);
    te.step();
    if (!player || !opponent) return;
    // Both values are in place before the match starts, and only after the null check above.
    player->baseHp = 1e6f;
    opponent->baseHp = 1e6f;
    core::GameManager::instance()->PvPGameStart();
    for (int i = 0; i < kSettleFrames; ++i)
      te.step();
  }
};

void BM_PvPMatchFrame(benchmark::State& state) {
  Match match;
  // Besides the two fighters, the opponent's floor must exist; otherwise the loop would time a
  // scene without a match.
  if (!match.player || !match.opponent || !battle::OpponentFloor()) {
    state.SkipWithError("the match did not start");
    return;
  }
  for (auto _ : state)
    match.te.step();
  const battle::Floor* mine = battle::CurrentFloor();
  const battle::Floor* theirs = battle::OpponentFloor();
  // Read once after the loop, so this is the number of minions at the end of the run, not an
  // average. A missing floor or monster array counts as zero.
  state.counters["minions"] =
      static_cast<double>((mine && mine->arrMonster ? mine->arrMonster->size() : 0) +
                          (theirs && theirs->arrMonster ? theirs->arrMonster->size() : 0));
  state.counters["kills"] = static_cast<double>((mine ? mine->monsterKillCount : 0) +
                                                (theirs ? theirs->monsterKillCount : 0));
}
// Each iteration advances the same match, so the cost depends on how far it has run. The fixed
// count makes every run time the same stretch, the 2000 frames after the 300 settling ones,
// however fast the machine is.
BENCHMARK(BM_PvPMatchFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
