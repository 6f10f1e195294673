#pragma once
// What the simulated ad network does: whether loads find an ad, how long things take, whether a
// show fails, when the reward comes. Read from a data file or set by tests.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace eng::ads {

enum class RewardTiming { BeforeClose, AfterClose, Never };

struct SimulatedUnitOutcome {
  bool fill = true;           // a load finds an ad (else it fails with "no fill")
  int loadMs = 300;           // from the load request to loaded / load failed
  bool displayFails = false;  // a show fails to display
  double showSeconds = 5;     // how long a full-screen ad stays up
  RewardTiming reward = RewardTiming::BeforeClose;  // rewarded ads only
  int rewardAfterCloseMs = 200;  // RewardTiming::AfterClose: delay after the close
  double revenue = 0.01;
};

struct SimulatedAdOutcomes {
  int initMs = 500;  // from start() to the SDK-initialised event
  std::string networkName = "Simulated";
  SimulatedUnitOutcome banner;
  SimulatedUnitOutcome interstitial;
  SimulatedUnitOutcome rewarded;

  // Keys that are missing keep their defaults; values of the wrong kind are warned about.
  static SimulatedAdOutcomes fromJson(const Json& json);
  // The data file `name` (see resources); defaults and a warning when it is missing.
  static SimulatedAdOutcomes load(std::string_view name = "ads/SimulatedAdNetwork");
};

std::optional<RewardTiming> parseRewardTiming(std::string_view text);

}  // namespace eng::ads
