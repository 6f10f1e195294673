#pragma once
// The platform games service: sign-in of the local user, the user identifier and the
// leaderboard. Completion callbacks run on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

class GamesService {
 public:
  virtual ~GamesService() = default;

  virtual void Activate() = 0;
  // Signs the local user in; `done` gets whether it worked.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  // The user identifier while signed in, else empty.
  virtual std::string UserId() const = 0;
  virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                           std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
};

}  // namespace core
