#include "app/GameSetup.h"

#include "DemoScene/Script/BootScene.h"
#include "Promotion/CrossPromotion.h"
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
#include "ui/UIManager.h"

namespace app {

namespace {
// The cross promotion of the boot scene's SDK set shows only over the lobby menu.
void wireCrossPromotion() {
  if (Quorvex::CrossPromotion* cp = Quorvex::CrossPromotion::instance)
    cp->lobbyShownWithNoRun = [] {
      const ui::UIManager* m = ui::UIManager::instance();
      return m && m->IsLobbyShownWithoutRun();
    };
}
}  // namespace

void registerScenes(eng::World& world) {
  // The pools of "Main" copy these templates when the scene is built.
  battle::RegisterEnemyTemplates(world);
  ui::RegisterUiTemplates(world);
  world.scenes().add(
      {kBootScene, "Boot", [](eng::World& w) { Quorvex::BuildBootScene(w, kGameTitle); }});
  world.scenes().add({kMainScene, "Main", [](eng::World& w) {
                        core::buildMainScene(w);
                        BuildTrackingPrompts(w);
                        ui::BuildMainSceneUI(w);
                        // The tower before the hero: the hero's floor entry reads the floor just
                        // filled.
                        battle::BuildTower(w);
                        const hero::HeroScene heroScene = hero::BuildHero(w);
                        if (heroScene.hero) hero::BuildHeroPets(w, *heroScene.hero);
                        hero::BuildOpponent(w);
                        wireCrossPromotion();
                      }});
  world.scenes().add({kOpeningScene, "Opening", BuildOpeningScene});
}

}  // namespace app
