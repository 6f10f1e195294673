// fivetowers: the game. See --help for the options.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Display.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedOptions parsed =
      app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fivetowers: %s\n%s", parsed.error.c_str(), app::usageText());
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }
  eng::log::setLevel(opt.logLevel);

  if (!opt.headless) {
    std::string why;
    if (!eng::platform::probeDisplay(why)) {
      std::fprintf(stderr,
                   "fivetowers: no display found (%s).\n"
                   "Run without a window with: fivetowers --headless --frames N\n",
                   why.c_str());
      return 1;
    }
  }

  const std::filesystem::path dataDir =
      opt.dataDir.empty() ? eng::paths::defaultUserDataDir() : opt.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "fivetowers: cannot create the data folder %s: %s\n",
                 dataDir.string().c_str(), ec.message().c_str());
    return 1;
  }

  // Declared before the engine so that it outlives every component that writes to it.
  std::unique_ptr<eng::PrefStore> prefs = eng::SqlitePrefStore::open(dataDir / "prefs.db");

  const std::uint64_t seed = opt.seed.value_or(clockSeed());
  eng::Engine engine({.headless = opt.headless, .seed = seed});
  eng::World& world = engine.world();
  world.setPrefs(prefs.get());
  eng::PhysicsWorld physics(engine);
  world.device() = eng::systemDevice();
  if (opt.lang) world.device().language = *opt.lang;

  app::registerScenes(world);
  // Before the first scene: the dispatcher on this thread, then the ad network starts.
  Quorvex::Platform::Advertisement::MaxMediation::InjectDependency(world);
  world.loadScene(app::kBootScene);
  world.flush();

  const double frameLength = 1.0 / world.time().targetFrameRate;
  auto next = std::chrono::steady_clock::now();
  std::uint64_t frames = 0;
  while (!engine.quitRequested() && (!opt.frames || frames < *opt.frames)) {
    engine.step();
    ++frames;
    if (!opt.headless) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(frameLength));
      std::this_thread::sleep_until(next);
    }
  }
  std::printf(
      "fivetowers: %llu frames, %.2f s game time, scene %d \"%s\", %zu objects, seed %llu\n",
      static_cast<unsigned long long>(frames), world.time().time, world.sceneIndex(),
      world.sceneName().c_str(), world.objectCount(), static_cast<unsigned long long>(seed));
  Quorvex::Platform::Advertisement::AdManager::Shutdown();
  engine.shutdown();
  prefs->flush();
  return 0;
}
