// fivetowers: the game. See --help for the options.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "DemoScene/Script/GoToDemeScene.h"
#include "Settings/SdkSettings.h"
#include "app/Autoplay.h"
#include "app/DataCheck.h"
#include "app/GameIdentity.h"
#include "app/GameSetup.h"
#include "app/Loadout.h"
#include "app/Options.h"
#include "app/SkillDemo.h"
#include "app/WorldPick.h"
#include "core/GameManager.h"
#include "core/audio/EngineAudioDevice.h"
#include "core/save/BackupSettings.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/http/HttpClient.h"
#include "engine/http/UrlOpener.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/util/JsonRead.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int usageError(const std::string& why) {
  std::fprintf(stderr, "fivetowers: %s\n%s%s", why.c_str(), app::usageText(),
               Quorvex::settingsUsageText());
  return 2;
}

}  // namespace

int runGame(int argc, char** argv) {
  // Before anything reads data: the engine learns the game's folder names from it.
  eng::setAppIdentity(app::gameIdentity());
  if (const std::string bad = app::checkGameData(); !bad.empty()) {
    std::fprintf(stderr, "fivetowers: %s\n", bad.c_str());
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  // The SDK's own settings (backend host, game id) come off the command line first.
  Quorvex::SdkSettings& sdk = Quorvex::SdkSettings::instance();
  sdk.loadDataFile();
  if (const std::string bad = Quorvex::applySettingsOverrides(sdk, args); !bad.empty())
    return usageError(bad);
  const app::ParsedOptions parsed = app::parseOptions(args);
  if (!parsed.error.empty()) return usageError(parsed.error);
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usageText(), stdout);
    std::fputs(Quorvex::settingsUsageText(), stdout);
    return 0;
  }
  eng::log::setLevel(opt.logLevel);
  std::optional<app::Loadout> loadout;
  if (const std::string bad = app::loadoutFromOptions(opt.autoplay, opt.loadout, loadout);
      !bad.empty())
    return usageError(bad);
  // A script that cannot be played is a bad command line: said before anything starts.
  if (!opt.script.empty()) {
    std::string scriptError;
    if (!eng::ScriptedInput().loadFile(opt.script, scriptError)) return usageError(scriptError);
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
  sdk.dataFolder = dataDir;

  // Declared before the engine so that they outlive every component that uses them.
  std::unique_ptr<eng::PrefStore> prefs = eng::SqlitePrefStore::open(dataDir / "prefs.db");
  eng::http::HttpClient http;
  // Headless nobody sees a browser: links are recorded, not opened.
  eng::http::RecordingUrlOpener recordedLinks;
  // Whether the device is online: the PvP match start asks.
  eng::NetworkReachability deviceReachability;
  eng::FixedReachability noReachability(false);

  const std::uint64_t seed = opt.seed.value_or(clockSeed());
  // The play driver's climb is one climb per seed, in a window too: every frame lasts 1/60 s.
  eng::Engine engine({.headless = opt.headless,
                      .seed = seed,
                      .fixedFrameTime = opt.autoplay || !opt.demo.empty()});
  eng::World& world = engine.world();
  world.setPrefs(prefs.get());
  engine.addService(http);
  world.setHttp(&http);
  if (opt.headless) world.setService<eng::http::UrlOpener>(&recordedLinks);
  world.setService<eng::Reachability>(opt.offline ? static_cast<eng::Reachability*>(&noReachability)
                                                  : &deviceReachability);
  core::BackupSettings backupSettings = core::BackupSettings::load();
  if (!opt.backupUrl.empty()) backupSettings.baseUrl = opt.backupUrl;
  world.setService<core::BackupSettings>(&backupSettings);
  eng::PhysicsWorld physics(engine);
  world.device() = eng::systemDevice();
  if (opt.lang) world.device().language = *opt.lang;

  eng::platform::WindowOptions windowOptions;
  windowOptions.headless = opt.headless;
  windowOptions.title = app::kGameTitle;
  if (opt.window)
    eng::platform::parseWindowSize(*opt.window, windowOptions.width, windowOptions.height);
  windowOptions.screenshotPath = opt.screenshot;
  windowOptions.scriptPath = opt.script;
  windowOptions.widestShape = core::GameManager::kWidestScreenShape;
  windowOptions.tallestShape = core::GameManager::kTallestScreenShape;
  std::string error;
  auto window = eng::platform::GameWindow::open(engine, windowOptions, error);
  if (!window) {
    std::fprintf(stderr, "fivetowers: %s\n", error.c_str());
    if (!opt.headless)
      std::fprintf(stderr, "Run without a window with: fivetowers --headless --frames N\n");
    return 1;
  }
  app::WireWorldPick(window->ui(), physics);
  core::EngineAudioDevice audioDevice(world);
  world.setService<core::AudioDevice>(&audioDevice);
  // The picture's size: the camera rule sees the shape the game draws, not the window's.
  world.device().screenWidth = window->renderer().screenWidth();
  world.device().screenHeight = window->renderer().screenHeight();

  app::registerScenes(world);
  std::optional<app::Autoplay> autoplay;
  if (opt.autoplay) autoplay.emplace(world, window->input(), opt.startFloor, loadout);
  if (autoplay && opt.pvp) autoplay->playPvP(opt.pvpScore);
  std::optional<app::SkillDemo> demo;
  if (!opt.demo.empty()) demo.emplace(world, window->input());
  // The boot's logger of the network's start hears it from the first raise on.
  Quorvex::GoToDemeScene::BindEvents();
  // Before the first scene: the dispatcher on this thread, then the ad network starts.
  // In a window a shown ad is our own full-screen overlay; headless it ends after its time.
  if (window->headless())
    Quorvex::Platform::Advertisement::MaxMediation::InjectDependency(world);
  else
    Quorvex::Platform::Advertisement::MaxMediation::InjectDependency(
        world, eng::ads::createWindowedAdNetwork(world));
  world.loadScene(app::kBootScene);
  world.flush();

  const int code = window->run(opt.frames ? static_cast<std::int64_t>(*opt.frames) : 0);
  std::printf(
      "fivetowers: %llu frames, %.2f s game time, scene %d \"%s\", %zu objects, seed %llu\n",
      static_cast<unsigned long long>(world.time().frameCount), world.time().time,
      world.sceneIndex(), world.sceneName().c_str(), world.objectCount(),
      static_cast<unsigned long long>(seed));
  if (autoplay) std::printf("%s\n%s\n", autoplay->summary().c_str(), autoplay->stateLine().c_str());
  if (autoplay && opt.pvp) std::printf("%s\n", autoplay->pvpLine().c_str());
  if (!opt.script.empty()) std::printf("%s\n", window->script().summary().c_str());
  Quorvex::Platform::Advertisement::AdManager::Shutdown();
  engine.shutdown();
  autoplay.reset();
  demo.reset();
  window.reset();
  prefs->flush();
  return code;
}

int main(int argc, char** argv) {
  try {
    return runGame(argc, argv);
  } catch (const eng::json::DataError& e) {
    // A data file the game cannot run with: one message, naming the file and the field.
    std::fprintf(stderr, "fivetowers: %s\n", e.what());
    return 1;
  }
}
