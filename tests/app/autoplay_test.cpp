#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "app/StateHash.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/CharacterController.h"
#include "hero/PlayerController.h"

namespace {

struct Climb {
  std::string summary;
  hero::AutoplayStats stats;
  std::string stateHash;
  std::string stateLine;
};

// Boots the game headless as `fivetowers --headless --autoplay` does and plays `frames` frames.
// `atEnd` looks at the world once the frames are played.
Climb climb(std::uint64_t seed, int startFloor, int frames,
            const std::function<void(eng::World&)>& atEnd = {}) {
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
    result.stateHash = app::stateHash(world);
    result.stateLine = autoplay.stateLine();
    if (atEnd) atEnd(world);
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
  EXPECT_EQ(a.stateLine, "autoplay: state hash " + a.stateHash);
  EXPECT_EQ(a.stateHash.size(), 16u);
  EXPECT_NE(climb(8, 3, 60 * 40).stateHash, a.stateHash);
  EXPECT_GE(a.stats.floorReached, 4) << a.summary;
}

TEST(Autoplay, TheStateHashSeesFightersCurrenciesAndTheRandomSource) {
  climb(2, 0, 600, [](eng::World& world) {
    const std::string text = app::stateText(world);
    EXPECT_NE(text.find("fighter "), std::string::npos) << text;
    EXPECT_NE(text.find("currencies "), std::string::npos) << text;
    const std::string before = app::stateHash(world);
    world.random().nextU32();
    const std::string afterDraw = app::stateHash(world);
    EXPECT_NE(afterDraw, before);
    core::GameManager::instance()->AddSkull(1);
    EXPECT_NE(app::stateHash(world), afterDraw);
    const auto fighters = world.findComponents<hero::CharacterController>();
    ASSERT_FALSE(fighters.empty());
    hero::CharacterController* fighter = fighters.front();
    const std::string beforeStep = app::stateHash(world);
    fighter->transform().translate(eng::Vec3{0.01f, 0, 0});
    EXPECT_NE(app::stateHash(world), beforeStep);
  });
}

TEST(Autoplay, TheClimbStartsOnTheChosenFloor) {
  const Climb c = climb(3, 111 + 5, 120);
  EXPECT_EQ(c.stats.startFloor, 116);
  EXPECT_EQ(c.stats.floorReached, 116) << c.summary;
  EXPECT_NE(c.summary.find("tower 2, floor 6"), std::string::npos) << c.summary;
}

}  // namespace
