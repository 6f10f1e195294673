#pragma once
// The frame loop. One frame, in this fixed order:
//   1. time        frame times from the clock (headless: exactly 1 / targetFrameRate)
//   2. input       FrameService::input
//   3. physics     FrameService::fixedStep, zero or more fixed steps of scaled time; services
//                  deliver their contacts after each step
//   4. updates     pending onStart, then onUpdate in start order
//   5. delayed     due delayed calls (Component::invoke) and timed destroys
//   6. sequences   resumed sequences, in the order they were started
//   7. late        onLateUpdate in start order
//   8. render      FrameService::render
//   9. end of frame  sequences waiting for the end of the frame
//  10. flush       deferred destruction, then a pending scene load
//  11. settle      headless only: FrameService::settle, outside work the frame started ends
//                  here (network replies), so that its outcome follows the frame count

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace eng {

// A platform service that plugs into the frame (window and input, physics, renderer, audio).
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void input(World& world) { (void)world; }
  virtual void fixedStep(World& world, float dt) {
    (void)world;
    (void)dt;
  }
  virtual void render(World& world) { (void)world; }
  // Headless engines only, after the flush: wait for what this frame set going outside the
  // process (a request's reply), to be delivered in a later frame's input.
  virtual void settle(World& world) { (void)world; }
};

struct EngineConfig {
  bool headless = true;
  std::uint64_t seed = 0;
  // Every frame lasts exactly 1 / targetFrameRate of game time, in a window too (headless
  // engines always do), so that a run replays the same.
  bool fixedFrameTime = false;
};

class Engine {
 public:
  // Headless engines, and those with fixed frame times, run on a FakeClock advanced one frame per
  // step; others on the system clock.
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  bool headless() const { return config_.headless; }
  const Clock& clock() const { return *clock_; }
  // Only in headless engines; nullptr otherwise.
  FakeClock* fakeClock() { return fake_; }

  // Non-owning; services run in the order they were added.
  void addService(FrameService& service) { services_.push_back(&service); }
  void removeService(FrameService& service) { std::erase(services_, &service); }

  void step();
  // The next frame lasts one frame length instead of the time since the last one (after the
  // application stood still).
  void restartFrameClock() { firstFrame_ = true; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // onQuit everywhere, then teardown; once.
  void shutdown();

 private:
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  FakeClock* fake_ = nullptr;
  std::unique_ptr<World> world_;
  std::vector<FrameService*> services_;
  double lastFrame_ = 0;
  bool firstFrame_ = true;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace eng
