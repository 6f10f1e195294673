/*
 * Passes a non-empty install referrer from the settings to the AndroidReferrerRequester on the
 * same object at start, and does nothing when either is absent.
 */
#include "Platform/InstallReferrerSource.h"

#include "Session/AndroidReferrerRequester.h"
#include "Settings/SdkSettings.h"
#include "engine/core/GameObject.h"

namespace Quorvex::Platform {

void InstallReferrerSource::onStart() {
  const std::string& referrer = SdkSettings::instance().installReferrer;
  if (referrer.empty()) return;
  if (auto* requester = gameObject().getComponent<AndroidReferrerRequester>())
    requester->onNativeMessageReceive(referrer);
}

}  // namespace Quorvex::Platform
