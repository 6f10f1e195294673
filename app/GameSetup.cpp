#include "app/GameSetup.h"

#include "DemoScene/Script/BootScene.h"
#include "Tracking/TrackingEventBridge.h"
#include "app/GameIdentity.h"
#include "app/OpeningScene.h"
#include "app/TrackingPrompts.h"
#include "battle/EnemyTemplates.h"
#include "battle/TowerScene.h"
#include "core/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hero/HeroTemplate.h"
#include "hero/OpponentTemplate.h"
#include "ui/MainSceneUI.h"

namespace app {

void registerScenes(eng::World& world) {
  // The pools of "Main" copy these templates when the scene is built.
  battle::RegisterEnemyTemplates(world);
  ui::RegisterUiTemplates(world);
  world.scenes().add(
      {kBootScene, "Boot", [](eng::World& w) { Quorvex::BuildBootScene(w, kGameTitle); }});
  world.scenes().add(
      {kMainScene, "Main", [](eng::World& w) {
         core::buildMainScene(w);
         BuildTrackingPrompts(w);
         ui::BuildMainSceneUI(w);
         // The tower before the hero: the hero's floor entry reads the floor just filled.
         battle::BuildTower(w);
         const hero::HeroScene heroScene = hero::BuildHero(w);
         if (heroScene.hero) hero::BuildHeroPets(w, *heroScene.hero);
         hero::BuildOpponent(w);
         // Purchases and watched ads are reported through the bridge.
         w.createObject("TrackingEventBridge").addComponent<Quorvex::TrackingEventBridge>();
       }});
  world.scenes().add({kOpeningScene, "Opening", BuildOpeningScene});
}

}  // namespace app
