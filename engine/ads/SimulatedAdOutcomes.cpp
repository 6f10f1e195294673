#include "engine/ads/SimulatedAdOutcomes.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng::ads {
namespace {

template <typename T>
void read(const Json& j, const char* key, T& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    log::warning("Simulated ad network: \"{}\" has the wrong kind of value; default kept", key);
  }
}

void readUnit(const Json& j, const char* key, SimulatedUnitOutcome& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return;
  read(*it, "fill", out.fill);
  read(*it, "loadMs", out.loadMs);
  read(*it, "displayFails", out.displayFails);
  read(*it, "showSeconds", out.showSeconds);
  read(*it, "rewardAfterCloseMs", out.rewardAfterCloseMs);
  read(*it, "revenue", out.revenue);
  std::string reward;
  read(*it, "reward", reward);
  if (!reward.empty()) {
    if (auto t = parseRewardTiming(reward))
      out.reward = *t;
    else
      log::warning("Simulated ad network: unknown reward timing \"{}\"; default kept", reward);
  }
}

}  // namespace

std::optional<RewardTiming> parseRewardTiming(std::string_view text) {
  if (text == "before_close") return RewardTiming::BeforeClose;
  if (text == "after_close") return RewardTiming::AfterClose;
  if (text == "never") return RewardTiming::Never;
  return std::nullopt;
}

SimulatedAdOutcomes SimulatedAdOutcomes::fromJson(const Json& json) {
  SimulatedAdOutcomes o;
  if (!json.is_object()) return o;
  read(json, "initMs", o.initMs);
  read(json, "networkName", o.networkName);
  readUnit(json, "banner", o.banner);
  readUnit(json, "interstitial", o.interstitial);
  readUnit(json, "rewarded", o.rewarded);
  return o;
}

SimulatedAdOutcomes SimulatedAdOutcomes::load(std::string_view name) {
  if (auto j = resources::loadJson(name)) return fromJson(*j);
  log::warning("Simulated ad network: no outcome file \"{}\"; defaults used", name);
  return {};
}

}  // namespace eng::ads
