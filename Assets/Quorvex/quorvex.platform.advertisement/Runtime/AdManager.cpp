#include "quorvex.platform.advertisement/Runtime/AdManager.h"

#include <cstdlib>

#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"
#include "quorvex.platform.advertisement/Runtime/NoAdMediation.h"
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Platform::Advertisement {

void AdManager::Initialize(std::unique_ptr<IAdMediation> adMediation) {
  if (_instance) {
    QuorvexAdDebug::LogWarning("Already Initialized", "AdManager");
    return;
  }
  if (!adMediation) adMediation = std::make_unique<NoAdMediation>();
  // At exit the network's thread must stop while the callback lists it raises into still exist;
  // handlers registered now run before the destructors of the static lists.
  static const bool stopAtExit = [] { return std::atexit([] { Shutdown(); }) == 0; }();
  (void)stopAtExit;
  _instance.reset(new AdManager(std::move(adMediation)));
  _instance->adMediation->Initialize();
}

AdManager& AdManager::Instance() {
  if (_instance) return *_instance;
  QuorvexAdDebug::LogError("Can not access Instance before initialized, Call AdManager.Initialize!",
                           "AdManager");
  // Not stored: a late Initialize still installs the real back end.
  static AdManager fallback(std::make_unique<NoAdMediation>());
  return fallback;
}

bool AdManager::IsInitialized() {
  return _instance && _instance->adMediation && _instance->adMediation->IsInitialized();
}

void AdManager::Shutdown() {
  _instance.reset();
  AdCallbacks::Clear();
}

void AdManager::SetViewLockEvents(Utils::Action<> lockEvent, Utils::Action<> unlockEvent) {
  AdCallbacks::SetViewLockEvents(std::move(lockEvent), std::move(unlockEvent));
}

}  // namespace Quorvex::Platform::Advertisement
