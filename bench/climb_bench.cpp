// The headless game as the command line runs it, measured three ways:
// - the logic frames of a 12,000-frame autoplay climb from floor 0 (seed 1), the scene build
//   included: the slowest and the 99th-percentile frame against the 16.7 ms budget;
// - one frame of the climb through the headless window, drawn every frame (as before frames
//   were drawn only for screenshots) and drawn only for screenshots;
// - start-up: engine, offscreen window with its renderer and sound, scenes, the first frame;
//   and the same in a real window (with a display only: DISPLAY=:N under Xvfb).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "core/audio/EngineAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Quiet logs for the duration of a benchmark.
class QuietLog {
 public:
  QuietLog() : level_(eng::log::level()) { eng::log::setLevel(eng::LogLevel::Error); }
  ~QuietLog() { eng::log::setLevel(level_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  eng::LogLevel level_;
};

// The game of `fivetowers --headless --autoplay --seed 1`: with a headless window (renderer,
// sound, UI) or, without one, only the engine, physics and input.
class HeadlessGame {
 public:
  explicit HeadlessGame(bool withWindow, bool onScreen = false)
      : engine_({.headless = !onScreen, .seed = 1, .fixedFrameTime = onScreen}) {
    eng::World& world = engine_.world();
    physics_.emplace(engine_);
    if (withWindow) {
      eng::platform::WindowOptions options;
      options.headless = !onScreen;
      std::string error;
      window_ = eng::platform::GameWindow::open(engine_, options, error);
      if (!window_) return;
      audio_.emplace(world);
      world.setService<core::AudioDevice>(&*audio_);
    } else {
      input_.emplace(world);
      engine_.addService(*input_);
      // The driver agrees to a fresh player's consent popup through the UI.
      ui_.emplace(world);
      engine_.addService(*ui_);
    }
    app::registerScenes(world);
    autoplay_.emplace(world, window_ ? window_->input() : *input_, 0);
    world.loadScene(app::kBootScene);
    world.flush();
  }
  ~HeadlessGame() {
    engine_.shutdown();
    autoplay_.reset();
    if (ui_) engine_.removeService(*ui_);
    if (input_) engine_.removeService(*input_);
    if (audio_) engine_.world().setService<core::AudioDevice>(nullptr);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool ok() const { return autoplay_.has_value(); }
  eng::platform::GameWindow* window() { return window_.get(); }
  const hero::AutoplayStats& stats() const { return autoplay_->stats(); }
  void step() {
    if (window_)
      window_->frame();
    else
      engine_.step();
  }

 private:
  eng::Engine engine_;
  std::optional<eng::PhysicsWorld> physics_;
  std::optional<eng::InputService> input_;
  std::optional<eng::ui::UiSystem> ui_;
  std::unique_ptr<eng::platform::GameWindow> window_;
  std::optional<core::EngineAudioDevice> audio_;
  std::optional<app::Autoplay> autoplay_;
};

// Slowest, 99th-percentile and mean of a list of frame times, as counters named `prefix`_...
void reportFrames(benchmark::State& state, const std::string& prefix, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms)
    sum += m;
  state.counters[prefix + "slowest_ms"] = ms.back();
  state.counters[prefix + "p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters[prefix + "mean_ms"] = sum / static_cast<double>(ms.size());
  state.counters[prefix + "over_budget"] =
      static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1000.0 / 60));
}

// The frame's own processor time (what the game costs, whatever else the machine runs) and its
// wall time (what a player would see on an idle machine, plus whatever preempts it here).
void BM_ClimbLogicFrames(benchmark::State& state) {
  constexpr int kFrames = 12000;
  QuietLog quiet;
  std::vector<double> cpu, wall;
  double cleared = 0, slowestFrame = 0;
  for (auto _ : state) {
    cpu.assign(kFrames, 0);
    wall.assign(kFrames, 0);
    HeadlessGame game(false);
    for (int i = 0; i < kFrames; ++i) {
      const double cpuStart = threadCpuMillis();
      const auto start = Clock::now();
      game.step();
      wall[i] = millisSince(start);
      cpu[i] = threadCpuMillis() - cpuStart;
    }
    cleared = game.stats().floorsCleared;
    slowestFrame = static_cast<double>(std::max_element(cpu.begin(), cpu.end()) - cpu.begin());
  }
  reportFrames(state, "cpu_", cpu);
  reportFrames(state, "wall_", wall);
  state.counters["cpu_slowest_frame"] = slowestFrame;
  state.counters["floors_cleared"] = cleared;
}
BENCHMARK(BM_ClimbLogicFrames)->Iterations(1)->Unit(benchmark::kSecond);

// Arg 1: every frame drawn; 0: drawn only for screenshots (what headless runs do).
void BM_HeadlessAutoplayFrame(benchmark::State& state) {
  constexpr int kWarmUp = 900;  // into the fight on the first floor
  QuietLog quiet;
  HeadlessGame game(true);
  if (!game.ok()) {
    state.SkipWithError("no offscreen surface");
    return;
  }
  game.window()->renderer().setDrawEveryFrame(state.range(0) != 0);
  for (int i = 0; i < kWarmUp; ++i)
    game.step();
  for (auto _ : state)
    game.step();
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessAutoplayFrame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// From nothing to the end of the first frame, as `fivetowers --headless --frames 1`.
void BM_StartupToFirstFrame(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    HeadlessGame game(true);
    if (!game.ok()) {
      state.SkipWithError("no offscreen surface");
      return;
    }
    game.step();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// From nothing to the first frame shown in a window, as `fivetowers --frames 1` with a display.
void BM_WindowStartupToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run it with DISPLAY=:N, e.g. under Xvfb)");
    return;
  }
  QuietLog quiet;
  for (auto _ : state) {
    HeadlessGame game(true, true);
    if (!game.ok()) {
      state.SkipWithError("no window");
      return;
    }
    game.step();
  }
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
