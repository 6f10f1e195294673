#pragma once
// The game as `fivetowers --autoplay` runs it in a window, in this process, with the player's
// sound switches chosen by the test (the play driver's own store is replaced by one the test
// fills).

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "core/audio/EngineAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameWindow.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/RenderSystem.h"

namespace wintest {

struct SoundSwitches {
  bool music = true;    // "BGM"
  bool effects = true;  // "SFX"
};

// Plays `frames` frames of the seed-1 climb from the first floor; false with `error` when the
// window does not open.
inline bool playWindowedClimb(int frames, SoundSwitches switches, std::string& error) {
  eng::Engine engine({.headless = false, .seed = 1, .fixedFrameTime = true});
  eng::World& world = engine.world();
  eng::PhysicsWorld physics(engine);
  eng::platform::WindowOptions o;
  o.widestShape = core::GameManager::kWidestScreenShape;
  o.tallestShape = core::GameManager::kTallestScreenShape;
  auto window = eng::platform::GameWindow::open(engine, o, error);
  if (!window) return false;
  core::EngineAudioDevice audioDevice(world);
  world.setService<core::AudioDevice>(&audioDevice);
  world.device().screenWidth = window->renderer().screenWidth();
  world.device().screenHeight = window->renderer().screenHeight();
  app::registerScenes(world);
  eng::MemoryPrefStore player;
  player.setBool("BGM", switches.music);
  player.setBool("SFX", switches.effects);
  {
    auto autoplay = std::make_unique<app::Autoplay>(world, window->input(), 0);
    world.setPrefs(&player);
    world.loadScene(app::kBootScene);
    world.flush();
    window->run(frames);
    engine.shutdown();
    autoplay.reset();
  }
  world.setService<core::AudioDevice>(nullptr);
  window.reset();
  world.setPrefs(nullptr);
  return true;
}

}  // namespace wintest
