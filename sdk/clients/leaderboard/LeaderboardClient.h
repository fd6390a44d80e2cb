#pragma once
// The platform's leaderboard and sign-in service. Main thread only; answers
// come in a later frame.
#include <cstdint>
#include <functional>
#include <string_view>

namespace sdk {

class LeaderboardClient {
 public:
  virtual ~LeaderboardClient() = default;

  virtual void SignIn(std::function<void(bool signedIn)> onSignIn) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score,
                           std::function<void(bool reported)> onReported) = 0;
  // Opens the platform's view of its leaderboards.
  virtual void ShowLeaderboard() = 0;
};

}  // namespace sdk
