#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/CharacterController.h"
#include "hero/PlayerController.h"

namespace {

struct Climb {
  std::string summary;
  hero::AutoplayStats stats;
  std::size_t stateHash = 0;
};

// Boots the game headless as `fivetowers --headless --autoplay` does and plays `frames` frames.
Climb climb(std::uint64_t seed, int startFloor, int frames) {
  eng::Engine engine({.headless = true, .seed = seed});
  eng::World& world = engine.world();
  eng::PhysicsWorld physics(engine);
  eng::InputService input(world);
  engine.addService(input);
  app::registerScenes(world);
  Climb result;
  {
    app::Autoplay autoplay(world, input, startFloor);
    world.loadScene(app::kBootScene);
    world.flush();
    for (int i = 0; i < frames; ++i)
      engine.step();
    result.summary = autoplay.summary();
    result.stats = autoplay.stats();
    // Every fighter's place and health, to the bit.
    std::string state;
    char buffer[96];
    for (const hero::CharacterController* f : world.findComponents<hero::CharacterController>()) {
      const eng::Vec3 p = f->transform().position();
      std::snprintf(buffer, sizeof buffer, "%s %a %a %a;", f->name().c_str(), p.x, p.y,
                    f->currentHP());
      state += buffer;
    }
    result.stateHash = std::hash<std::string>{}(state + result.summary);
    engine.shutdown();
  }
  engine.removeService(input);
  return result;
}

TEST(Autoplay, TheDriverClimbsTheFirstFloorsOfTowerOne) {
  const Climb c = climb(1, 0, 60 * 60);
  EXPECT_GE(c.stats.floorsCleared, 3) << c.summary;
  EXPECT_EQ(c.stats.heroState.find("dead"), std::string::npos) << c.summary;
  EXPECT_GT(c.stats.skullsGained(), 0) << c.summary;
  EXPECT_GT(c.stats.attacks, 0);
  EXPECT_GT(c.stats.taps, 0) << "it tapped on after each cleared floor";
  EXPECT_NE(c.summary.find("3600 frames"), std::string::npos) << c.summary;
}

TEST(Autoplay, OneSeedPlaysTheSameClimb) {
  const Climb a = climb(7, 3, 60 * 40);
  const Climb b = climb(7, 3, 60 * 40);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_GE(a.stats.floorReached, 4) << a.summary;
}

TEST(Autoplay, TheClimbStartsOnTheChosenFloor) {
  const Climb c = climb(3, 111 + 5, 120);
  EXPECT_EQ(c.stats.startFloor, 116);
  EXPECT_EQ(c.stats.floorReached, 116) << c.summary;
  EXPECT_NE(c.summary.find("tower 2, floor 6"), std::string::npos) << c.summary;
}

}  // namespace
