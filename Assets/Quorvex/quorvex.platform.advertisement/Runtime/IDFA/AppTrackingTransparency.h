#pragma once
// The advertising-tracking permission request. This platform has none: the status is always
// "not determined" and there is no identifier.

#include <optional>
#include <string>
#include <string_view>

namespace Quorvex {

class AppTrackingTransparency {
 public:
  enum class AuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

  AppTrackingTransparency() = delete;

  static AuthorizationStatus TrackingAuthorizationStatus();
  // Logs that the platform does not support it.
  static void RequestTrackingAuthorization();
  // Logs that the platform does not support it; no identifier.
  static std::optional<std::string> IdentifierForAdvertising();
  static void UpdateConversionValue(int value);
  static void RegisterAppForAdNetworkAttribution();

  static std::string_view StatusName(AuthorizationStatus status);
  // The name of the platform the program runs on.
  static std::string_view RunningPlatform();
};

}  // namespace Quorvex
