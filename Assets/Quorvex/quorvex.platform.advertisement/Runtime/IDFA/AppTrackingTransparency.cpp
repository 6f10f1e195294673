/*
 * Answers the tracking-permission calls with constants: nothing is stored and no system request is
 * made, so a request never changes the status read afterwards.
 */
#include "quorvex.platform.advertisement/Runtime/IDFA/AppTrackingTransparency.h"

#include "engine/core/Log.h"

namespace Quorvex {
namespace {

void logNotSupported() {
  eng::log::info("Platform '{}' not supported", AppTrackingTransparency::RunningPlatform());
}

}  // namespace

AppTrackingTransparency::AuthorizationStatus
AppTrackingTransparency::TrackingAuthorizationStatus() {
  return AuthorizationStatus::NOT_DETERMINED;
}

void AppTrackingTransparency::RequestTrackingAuthorization() {
  logNotSupported();
}

std::optional<std::string> AppTrackingTransparency::IdentifierForAdvertising() {
  logNotSupported();
  return std::nullopt;
}

// Does nothing and logs nothing, unlike the request and the identifier lookup.
void AppTrackingTransparency::UpdateConversionValue(int value) {
  (void)value;
}

void AppTrackingTransparency::RegisterAppForAdNetworkAttribution() {}

std::string_view AppTrackingTransparency::StatusName(AuthorizationStatus status) {
  switch (status) {
    case AuthorizationStatus::NOT_DETERMINED:
      return "NOT_DETERMINED";
    case AuthorizationStatus::RESTRICTED:
      return "RESTRICTED";
    case AuthorizationStatus::DENIED:
      return "DENIED";
    case AuthorizationStatus::AUTHORIZED:
      return "AUTHORIZED";
  }
  // Only a value cast from outside the four gets here, 7 for example, and it reads as not yet
  // asked.
  return "NOT_DETERMINED";
}

// Fixed when compiled. An Android build also defines __linux__, so it reads "Linux".
std::string_view AppTrackingTransparency::RunningPlatform() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "OSX";
#else
  return "Unknown";
#endif
}

}  // namespace Quorvex
