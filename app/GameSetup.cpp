#include "app/GameSetup.h"

#include "Tracking/TrackingEventBridge.h"
#include "app/TrackingPrompts.h"
#include "battle/EnemyTemplates.h"
#include "battle/TowerScene.h"
#include "core/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hero/HeroTemplate.h"
#include "ui/MainSceneUI.h"

namespace app {
namespace {

// Stands in for the boot flow until the consent flow exists: goes straight on to "Main".
class BootLoader : public eng::Component {
 protected:
  void onStart() override { world().loadSceneAsync(kMainScene); }
};

// Stands in for the first-run opening: moves on to "Main" by name.
class OpeningLoader : public eng::Component {
 protected:
  void onStart() override { world().loadScene("Main"); }
};

}  // namespace

void registerScenes(eng::World& world) {
  // The pools of "Main" copy these templates when the scene is built.
  battle::RegisterEnemyTemplates(world);
  world.scenes().add({kBootScene, "Boot",
                      [](eng::World& w) { w.createObject("Boot").addComponent<BootLoader>(); }});
  world.scenes().add(
      {kMainScene, "Main", [](eng::World& w) {
         core::buildMainScene(w);
         BuildTrackingPrompts(w);
         ui::BuildMainSceneUI(w);
         // The tower before the hero: the hero's floor entry reads the floor just filled.
         battle::BuildTower(w);
         hero::BuildHero(w);
         // Purchases and watched ads are reported through the bridge.
         w.createObject("TrackingEventBridge").addComponent<Quorvex::TrackingEventBridge>();
       }});
  world.scenes().add({kOpeningScene, "Opening", [](eng::World& w) {
                        w.createObject("Opening").addComponent<OpeningLoader>();
                      }});
}

}  // namespace app
