#pragma once
// The game booted headless as `fivetowers --headless --autoplay` boots it, on a fresh player kept
// in memory, and stepped frame by frame by the test (the game logic alone: nothing is drawn).

#include <cstdint>
#include <optional>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "hero/PlayerController.h"

namespace fttest {

class HeadlessClimb {
 public:
  HeadlessClimb(std::uint64_t seed, int startFloor,
                std::optional<app::Loadout> loadout = std::nullopt)
      : engine_({.headless = true, .seed = seed}),
        physics_(engine_),
        input_(engine_.world()),
        ui_(engine_.world()) {
    engine_.addService(input_);
    // The driver agrees to the consent popup of a fresh player and presses the screen's
    // buttons through the UI, as the game window delivers them.
    engine_.addService(ui_);
    app::registerScenes(engine_.world());
    autoplay_.emplace(engine_.world(), input_, startFloor, std::move(loadout));
  }
  ~HeadlessClimb() {
    engine_.shutdown();
    autoplay_.reset();
    engine_.removeService(ui_);
    engine_.removeService(input_);
  }
  HeadlessClimb(const HeadlessClimb&) = delete;
  HeadlessClimb& operator=(const HeadlessClimb&) = delete;

  eng::World& world() { return engine_.world(); }
  const app::Autoplay& autoplay() const { return *autoplay_; }
  const hero::AutoplayStats& stats() const { return autoplay_->stats(); }

  // Loads the boot scene; "Main" and the climb follow as the frames run.
  void boot() {
    world().loadScene(app::kBootScene);
    world().flush();
  }
  void step() { engine_.step(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i)
      step();
  }

  static hero::PlayerController* hero() {
    const core::GameManager* gm = core::GameManager::instance();
    return gm ? dynamic_cast<hero::PlayerController*>(gm->playerController.get()) : nullptr;
  }

 private:
  eng::Engine engine_;
  eng::PhysicsWorld physics_;
  eng::InputService input_;
  eng::ui::UiSystem ui_;
  std::optional<app::Autoplay> autoplay_;
};

}  // namespace fttest
