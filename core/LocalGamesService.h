#pragma once
// Our own games service for a machine without one: the settings decide whether sign-in
// works and name the user; each leaderboard keeps the best score reported, in the
// preference store. Callbacks are called before the call returns.

#include <optional>
#include <string>

#include "core/GamesService.h"

namespace eng {
class PrefStore;
}

namespace core {

struct GamesServiceSettings {
  bool signInSucceeds = true;
  std::string userId = "local-player";
  std::string leaderboardId = "pvp_score";

  // From the settings resource "settings/GamesService"; missing fields keep the defaults
  // above, a missing or broken file gives the defaults with a warning.
  static GamesServiceSettings load();
};

class LocalGamesService final : public GamesService {
 public:
  // `store` must outlive the service.
  LocalGamesService(GamesServiceSettings settings, eng::PrefStore& store);

  void Activate() override;
  void Authenticate(std::function<void(bool)> done) override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string UserId() const override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   std::function<void(bool)> done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;

  // The best score kept for a leaderboard, if any was reported.
  std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;

 private:
  GamesServiceSettings settings_;
  eng::PrefStore* store_;
  bool active_ = false;
  bool signedIn_ = false;
};

}  // namespace core
