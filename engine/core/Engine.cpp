/*
 * Drives the world and the frame services through one frame per step() call, on a clock chosen at
 * construction. Each step first derives the frame times, then spends the scaled time in fixed
 * steps, and only then runs the world's phases, so updates see the results of physics. Time left
 * over from the fixed steps carries into the next frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {
namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
}

Engine::Engine(EngineConfig config) : config_(config) {
  if (config_.headless || config_.fixedFrameTime) {
    auto fake = std::make_unique<FakeClock>();
    fake_ = fake.get();
    clock_ = std::move(fake);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  // The world holds on to the clock; clock_ is declared first, so it is destroyed after the world.
  world_ = std::make_unique<World>(*clock_, config_.seed);
  // Game code asks the engine to quit through its world (a quit button).
  world_->setService<Engine>(this);
}

Engine::~Engine() {
  shutdown();
}

void Engine::step() {
  Time& t = world_->time();
  const double frameLength = 1.0 / std::max(1, t.targetFrameRate);
  if (fake_) fake_->advance(frameLength);
  const double now = clock_->monotonicSeconds();
  const double udt = firstFrame_ ? frameLength : std::max(0.0, now - lastFrame_);
  firstFrame_ = false;
  lastFrame_ = now;

  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(udt);
  t.unscaledTime += udt;
  // The cap applies before timeScale, so a long frame advances scaled time by at most
  // maximumDeltaTime * timeScale.
  t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  for (FrameService* s : services_)
    s->input(*world_);

  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  // The small tolerance keeps rounding from delaying a due step. With 0.05 accumulated and steps
  // of 0.02, two run and 0.01 remains.
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    if (steps++ == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // a long stall: drop the backlog instead of spiralling
      break;
    }
    for (FrameService* s : services_)
      s->fixedStep(*world_, t.fixedDeltaTime);
    fixedAccumulator_ -= t.fixedDeltaTime;
  }

  world_->runStartsAndUpdates();
  world_->runDelayedCalls();
  world_->runSequences();
  world_->runLateUpdates();
  for (FrameService* s : services_)
    s->render(*world_);
  world_->runEndOfFrame();
  world_->flush();
  if (config_.headless)
    for (FrameService* s : services_)
      s->settle(*world_);
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_->quit();
}

}  // namespace eng
