// The headless autoplay climb of the first ten floors of tower 1: the whole game (scene "Main"
// with its managers, the tower, the hero and the play driver, physics) stepped as fast as the
// CPU allows, without a renderer. Reported as simulated frames per CPU second; the frame
// budget of the game is 1/60 s, so 5,000 frames per second would be 1 % of it.

#include <benchmark/benchmark.h>

#include <ctime>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kFloors = 10;
constexpr int kFrameCap = 60 * 60 * 20;  // twenty minutes of play

void BM_AutoplayTenFloors(benchmark::State& state) {
  const eng::LogLevel level = eng::log::level();
  eng::log::setLevel(eng::LogLevel::Error);
  double frames = 0, cpuSeconds = 0, cleared = 0;
  for (auto _ : state) {
    eng::Engine engine({.headless = true, .seed = 1});
    eng::World& world = engine.world();
    eng::PhysicsWorld physics(engine);
    eng::InputService input(world);
    engine.addService(input);
    // The driver agrees to a fresh player's consent popup through the UI.
    eng::ui::UiSystem ui(world);
    engine.addService(ui);
    app::registerScenes(world);
    {
      app::Autoplay autoplay(world, input, 0);
      world.loadScene(app::kBootScene);
      world.flush();
      const std::clock_t start = std::clock();
      int n = 0;
      while (autoplay.stats().floorsCleared < kFloors && !autoplay.stats().finished &&
             n < kFrameCap) {
        engine.step();
        ++n;
      }
      cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      frames += n;
      cleared += autoplay.stats().floorsCleared;
      engine.shutdown();
    }
    engine.removeService(ui);
    engine.removeService(input);
  }
  eng::log::setLevel(level);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["floors_cleared"] = cleared / static_cast<double>(state.iterations());
  state.counters["frames_per_cpu_s"] = cpuSeconds > 0 ? frames / cpuSeconds : 0;
  state.counters["ms_per_frame"] = frames > 0 ? 1000 * cpuSeconds / frames : 0;
}
BENCHMARK(BM_AutoplayTenFloors)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
