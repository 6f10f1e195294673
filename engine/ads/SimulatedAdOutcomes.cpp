/*
 * Turns a JSON data file into the outcomes the simulated network follows. load fetches the file
 * and passes it to fromJson, which starts from the struct's defaults and overwrites them key by
 * key through the small read helpers. Each field is guarded on its own, so one bad value does not
 * stop the rest from being read.
 */
#include "engine/ads/SimulatedAdOutcomes.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/util/JsonRead.h"

namespace eng::ads {
namespace {

// Times up to an hour; a bad value keeps the default with a warning naming the field.
constexpr int kMaxMs = 3600 * 1000;
constexpr double kMaxSeconds = 3600;

// A missing key returns without a warning. When take throws, it does so before its assignment, so
// the target still holds its default.
template <typename F>
void read(const Json& j, const char* key, F&& take) {
  if (!j.is_object() || !j.contains(key)) return;
  try {
    take();
  } catch (const json::DataError& e) {
    log::warning("Simulated ad network: {}; default kept", e.what());
  }
}

void readInt(const json::Reader& r, const Json& j, const char* key, int& out, int hi) {
  // The present value of out is passed as the fallback, and 0 to hi is the accepted range.
  read(j, key, [&] { out = r.integer(j, key, out, 0, hi); });
}
void readDouble(const json::Reader& r, const Json& j, const char* key, double& out, double hi) {
  read(j, key, [&] { out = r.number(j, key, out, 0, hi); });
}
void readFlag(const json::Reader& r, const Json& j, const char* key, bool& out) {
  read(j, key, [&] { out = r.flag(j, key, out); });
}
void readText(const json::Reader& r, const Json& j, const char* key, std::string& out) {
  read(j, key, [&] { out = r.text(j, key, out); });
}

void readUnit(const json::Reader& r, const Json& j, const char* key, SimulatedUnitOutcome& out) {
  const auto it = j.find(key);
  // A unit that is missing or not an object keeps all its defaults, without a warning.
  if (it == j.end() || !it->is_object()) return;
  readFlag(r, *it, "fill", out.fill);
  readInt(r, *it, "loadMs", out.loadMs, kMaxMs);
  readFlag(r, *it, "displayFails", out.displayFails);
  readDouble(r, *it, "showSeconds", out.showSeconds, kMaxSeconds);
  readInt(r, *it, "rewardAfterCloseMs", out.rewardAfterCloseMs, kMaxMs);
  readDouble(r, *it, "revenue", out.revenue, 1e6);
  // Read as text first and then matched. An empty string means no key was given, or an empty one,
  // and keeps the default silently.
  std::string reward;
  readText(r, *it, "reward", reward);
  if (!reward.empty()) {
    if (auto t = parseRewardTiming(reward))
      out.reward = *t;
    else
      log::warning("Simulated ad network: unknown reward timing \"{}\"; default kept", reward);
  }
}

}  // namespace

// The match is exact, so "Before_Close" gives nullopt.
std::optional<RewardTiming> parseRewardTiming(std::string_view text) {
  if (text == "before_close") return RewardTiming::BeforeClose;
  if (text == "after_close") return RewardTiming::AfterClose;
  if (text == "never") return RewardTiming::Never;
  return std::nullopt;
}

SimulatedAdOutcomes SimulatedAdOutcomes::fromJson(const Json& json) {
  SimulatedAdOutcomes o;
  // Anything but an object at the top level gives plain defaults.
  if (!json.is_object()) return o;
  const json::Reader r("ads/SimulatedAdNetwork", &json);
  readInt(r, json, "initMs", o.initMs, kMaxMs);
  readText(r, json, "networkName", o.networkName);
  readUnit(r, json, "banner", o.banner);
  readUnit(r, json, "interstitial", o.interstitial);
  readUnit(r, json, "rewarded", o.rewarded);
  return o;
}

SimulatedAdOutcomes SimulatedAdOutcomes::load(std::string_view name) {
  if (auto j = resources::loadJson(name)) return fromJson(*j);
  log::warning("Simulated ad network: no outcome file \"{}\"; defaults used", name);
  return {};
}

}  // namespace eng::ads
