#pragma once
// The game booted headless as the executable boots it: the scenes of the game, the UI system
// with scripted taps, and the ad layer over a network that records what it is told. Frames are
// stepped by the test.

#include <memory>
#include <string>
#include <vector>

#include "DemoScene/Script/GoToDemeScene.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"
#include "quorvex/helpers/FakeAdNetwork.h"

namespace fttest {

class BootRig {
 public:
  // Over `network` when given (then `net` stays null), else over a recording fake.
  explicit BootRig(eng::PrefStore& prefs, const std::string& region = "US",
                   std::unique_ptr<eng::ads::AdNetwork> network = nullptr)
      : engine_({.headless = true, .seed = 1}), input_(world()), ui_(world()) {
    world().setPrefs(&prefs);
    world().device().region = region;
    engine_.addService(input_);
    engine_.addService(ui_);
    input_.addSource(script);
    script.setLocator([this](eng::World&, std::string_view name) { return ui_.locate(name); });
    app::registerScenes(world());
    Quorvex::GoToDemeScene::BindEvents();
    if (!network) {
      auto fake = std::make_unique<testutil::FakeAdNetwork>(engine_.fakeClock());
      net = fake.get();
      network = std::move(fake);
    }
    Quorvex::Platform::Advertisement::MaxMediation::InjectDependency(world(), std::move(network));
  }
  ~BootRig() {
    Quorvex::Platform::Advertisement::AdManager::Shutdown();
    engine_.shutdown();
    input_.removeSource(script);
    engine_.removeService(ui_);
    engine_.removeService(input_);
  }
  BootRig(const BootRig&) = delete;
  BootRig& operator=(const BootRig&) = delete;

  eng::World& world() { return engine_.world(); }
  eng::Engine& engine() { return engine_; }
  void boot() {
    world().loadScene(app::kBootScene);
    world().flush();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_.step();
  }
  // The consent calls the network received, in order.
  std::vector<std::string> privacyCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : net->callTexts())
      if (c.rfind("setHasUserConsent", 0) == 0 || c.rfind("setDoNotSell", 0) == 0) out.push_back(c);
    return out;
  }

  eng::ScriptedInput script;
  testutil::FakeAdNetwork* net = nullptr;

 private:
  eng::Engine engine_;
  eng::InputService input_;
  eng::ui::UiSystem ui_;
};

}  // namespace fttest
