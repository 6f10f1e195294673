// One drawn frame mid-fight of the seed-1 climb through the headless window, with the heads-up
// display busy (15 loot icons in flight, the boss bar and count-down changing every frame)
// against the same frame with the display's canvases switched off.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "ui/UIManager.h"

namespace {

// Arg 2: the HUD shown and busy; 1: shown, nothing changing; 0: the frame without it.
void BM_HudFrameMidFight(benchmark::State& state) {
  const eng::LogLevel level = eng::log::level();
  eng::log::setLevel(eng::LogLevel::Error);
  const bool withHud = state.range(0) != 0;
  const bool busy = state.range(0) == 2;
  eng::Engine engine({.headless = true, .seed = 1});
  eng::PhysicsWorld physics(engine);
  eng::platform::WindowOptions options;
  options.headless = true;
  std::string error;
  std::unique_ptr<eng::platform::GameWindow> window =
      eng::platform::GameWindow::open(engine, options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  window->renderer().setDrawEveryFrame(true);
  app::registerScenes(engine.world());
  std::optional<app::Autoplay> autoplay;
  autoplay.emplace(engine.world(), window->input(), 0);
  engine.world().loadScene(app::kBootScene);
  engine.world().flush();
  // Into the first fight.
  for (int i = 0; i < 60 * 8; ++i)
    window->frame();
  ui::UIManager* hud = ui::UIManager::instance();
  if (!hud) {
    state.SkipWithError("no UIManager in the scene");
    return;
  }
  if (!withHud)
    for (const char* canvas : {"lobby", "hud", "popup"})
      if (eng::GameObject* o = engine.world().find(canvas)) o->setActive(false);
  int frame = 0;
  for (auto _ : state) {
    if (busy) {
      // A new fly-in of 15 as the last one lands keeps 15 icons in the air.
      if (frame % 60 == 0) hud->ShowGoldSkullEffect(core::MONEY::SKULL, 15);
      const float hp = 10000.0f - static_cast<float>(frame % 10000);
      hud->SetBossHP(hp, 10000, hp / 200, 50);
      hud->BossCountDownEffect(hp / 200);
    }
    window->frame();
    ++frame;
  }
  engine.shutdown();
  autoplay.reset();
  eng::log::setLevel(level);
}
BENCHMARK(BM_HudFrameMidFight)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("hud")
    ->Unit(benchmark::kMillisecond);

}  // namespace
