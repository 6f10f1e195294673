/*
 * Runs the boot from consent to the next scene. Load() passes the consent state on and registers a
 * callback; the callback picks the scene from a stored flag and starts LoadCoroutine(), which
 * moves the progress bar frame by frame. BindEvents() and DeleteSaveData() stand outside that path
 * and are called by whoever needs them.
 */
#include "DemoScene/Script/GoToDemeScene.h"

#include <filesystem>
#include <system_error>

#include "Permission/GDPRActive.h"
#include "Permission/PermissionManager.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex {
namespace {

using Platform::Advertisement::AdCallbacks;

void LogInitialized(bool isSuccess) {
  QuorvexAdDebug::Log(std::string("isSuccess: ") + (isSuccess ? "True" : "False"), "AdManager",
                      __FILE__, "BindEvents");
}

}  // namespace

void GoToDemeScene::Load() {
  PermissionManager& manager = PermissionManager::Instance(world());
  // No answers are loaded yet: the ad layer first hears false.
  GDPRActive::Action(world(), manager.CheckGDPR());
  // The callback may come after this component is gone, so it holds a handle and checks it instead
  // of capturing this.
  eng::Handle<GoToDemeScene> self = this;
  manager.OnPermission([self](PermissionState) {
    GoToDemeScene* boot = self.get();
    if (!boot) return;
    eng::PrefStore* prefs = boot->world().prefs();
    // Without a preference store the game counts as not opened before, and the opening scene is
    // loaded.
    const bool opened = prefs && prefs->getBool(PermissionManager::kOpeningKey, false);
    const int index = opened ? kMainScene : kOpeningScene;
    Logger::info("GoToDemeScene: loading scene index " + std::to_string(index));
    boot->startSequence(boot->LoadCoroutine(boot->world().loadSceneAsync(index)));
  });
}

eng::Sequence GoToDemeScene::LoadCoroutine(std::shared_ptr<eng::AsyncOperation> operation) {
  // A load that gave no operation ends here, before the loop would read through the null pointer.
  if (!operation) co_return;
  while (!operation->isDone()) {
    if (image_fill) image_fill->setFillAmount(operation->progress());
    co_await eng::wait::nextFrame();
  }
  // The new scene has replaced this one by now unless this object is kept across scenes.
  if (image_fill) image_fill->setFillAmount(1);
  operation->allowSceneActivation = true;
}

void GoToDemeScene::BindEvents() {
  AdCallbacks::OnInitializedEvent.Add(Utils::Action<bool>::Bind<&LogInitialized>());
}

void GoToDemeScene::DeleteSaveData(eng::World& world) {
  // Both file calls take an error code, so a missing or locked file does not throw and the
  // preferences are still erased.
  const std::filesystem::path file = SdkSettings::instance().dataFolder / "Save.data";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) std::filesystem::remove(file, ec);
  if (eng::PrefStore* prefs = world.prefs()) prefs->deleteAll();
}

}  // namespace Quorvex
