#pragma once
// A desktop has no platform games service: the player stays signed out, as
// with a service that turns every sign-in down. Sign-ins fail, scores are
// dropped and the leaderboard view does not open; each says so in the log.
#include "engine/core/DelayedCalls.h"
#include "sdk/clients/leaderboard/LeaderboardClient.h"

namespace sdk {

class SignedOutLeaderboard final : public LeaderboardClient {
 public:
  explicit SignedOutLeaderboard(engine::World& world) : calls_(world) {}

  void SignIn(std::function<void(bool signedIn)> onSignIn) override;
  bool IsSignedIn() const override { return false; }
  void ReportScore(std::string_view leaderboardId, std::int64_t score,
                   std::function<void(bool reported)> onReported) override;
  void ShowLeaderboard() override;

 private:
  engine::DelayedCalls calls_;
};

}  // namespace sdk
