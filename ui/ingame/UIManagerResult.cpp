// UIManager's end of a climb: the result screen with its skull multiplier.
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ui/UIManager.h"
#include "ui/ingame/ResultRules.h"
#include "ui/ingame/UI_InGame.h"
#include "ui/worldmap/UI_WorldMap.h"

namespace ui {

UI_InGame* UIManager::inGame() const {
  return static_cast<UI_InGame*>(ingame.screen.get());
}

UI_WorldMap* UIManager::worldMap() const {
  return static_cast<UI_WorldMap*>(ui_Worldmap.get());
}

void UIManager::ShowResult(bool isComplete, int key) {
  core::GameManager* gm = core::GameManager::instance();
  if (gm && gm->isPvPMode) {
    // The PvP result is the PvP screen's; the run end only hides its display.
    show("obj_InGameUI_PvP", false);
    return;
  }
  const int multiplier = SkullMultiplier(random().value());
  UI_InGame* screen = inGame();
  if (!screen) {
    eng::log::warning("UIManager.ShowResult: no result screen");
    return;
  }
  const core::RunResult none;
  const core::RunResult& run = gm ? gm->runResult : none;
  screen->ShowResult(isComplete, run.resultSkullCount, multiplier, run.listResultChestNum, key);
}

}  // namespace ui
