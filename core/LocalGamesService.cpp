/*
 * Plays the part of a games service using a settings resource and the preference store. Activate
 * must come before Authenticate, because signing in needs the active flag, and ReportScore keeps
 * nothing until a sign-in has succeeded. Scores go to the store under a key made from the
 * leaderboard id; BestScore and ShowLeaderboardUI read them without asking for a sign-in.
 */
#include "core/LocalGamesService.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PrefStore.h"

namespace core {

GamesServiceSettings GamesServiceSettings::load() {
  GamesServiceSettings s;
  const std::optional<eng::Json> doc = eng::resources::loadJson("settings/GamesService");
  if (!doc || !doc->is_object()) {
    eng::log::warning("games service settings missing; using the defaults");
    return s;
  }
  // A field of the wrong type is passed over like a missing one, without a warning.
  if (auto it = doc->find("signInSucceeds"); it != doc->end() && it->is_boolean())
    s.signInSucceeds = it->get<bool>();
  if (auto it = doc->find("userId"); it != doc->end() && it->is_string())
    s.userId = it->get<std::string>();
  if (auto it = doc->find("leaderboardId"); it != doc->end() && it->is_string())
    s.leaderboardId = it->get<std::string>();
  return s;
}

LocalGamesService::LocalGamesService(GamesServiceSettings settings, eng::PrefStore& store)
    : settings_(std::move(settings)), store_(&store) {}

void LocalGamesService::Activate() {
  active_ = true;
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
  // An empty userId fails the sign-in even when signInSucceeds is true, so a signed-in user has a
  // name.
  signedIn_ = active_ && settings_.signInSucceeds && !settings_.userId.empty();
  if (done) done(signedIn_);
}

std::string LocalGamesService::UserId() const {
  return signedIn_ ? settings_.userId : std::string();
}

void LocalGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                    std::function<void(bool)> done) {
  const bool ok = signedIn_ && !leaderboardId.empty();
  if (ok) {
    // Entries are 32-bit; a leaderboard keeps the best score it was given.
    const int value = static_cast<int>(std::clamp<std::int64_t>(
        score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const Prefs prefs(*store_);
    const auto key = keys::LeaderboardBest(std::string(leaderboardId));
    // The has() test lets a first score in even if it is below what an absent entry reads as. A
    // score of 3000000000 arrives here clamped to 2147483647.
    if (!prefs.has(key.name) || prefs.get(key) < value) prefs.set(key, value);
  }
  // True means the report was accepted, even when it did not beat the stored best.
  if (done) done(ok);
}

void LocalGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
  const std::optional<std::int64_t> best = BestScore(leaderboardId);
  eng::log::info("leaderboard {}: best {}", leaderboardId, best ? std::to_string(*best) : "none");
}

std::optional<std::int64_t> LocalGamesService::BestScore(std::string_view leaderboardId) const {
  const Prefs prefs(*store_);
  const auto key = keys::LeaderboardBest(std::string(leaderboardId));
  if (!prefs.has(key.name)) return std::nullopt;
  return prefs.get(key);
}

}  // namespace core
