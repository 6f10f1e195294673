#pragma once
// The SDK's fixed values and the game id it was deployed with.

#include <string_view>

#include "Settings/SdkSettings.h"

namespace Quorvex {

struct Config {
  static constexpr std::string_view VERSION = "v3.0.4";
  static constexpr int VALUE_SHOW_POPUP_AFTER_RETENSION = 2;
  static constexpr int VALUE_TARGET_FRAME_RATE = 30;
  static constexpr int VALUE_DEFAULT_INTERSTITIAL_INTERVAL_SEC = 111;

  // The application's id at the backend; -1 when not set.
  static int gameId() { return SdkSettings::instance().gameId; }
  static bool didCrossPromotionIDSet() { return gameId() != -1; }
};

struct Constants {
  static constexpr int VALUE_PREF_NULL = -1;
  // Marks an absent number in the promotion data.
  static constexpr int VALUE_INT_NULL = -2147483647 - 1;
};

}  // namespace Quorvex
