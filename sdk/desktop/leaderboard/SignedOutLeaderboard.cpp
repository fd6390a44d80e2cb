/*
 * Answers each leaderboard request with a log line and, where a callback is given, a false result
 * passed through the delayed calls, so callers take the same path as after a refusal by a real
 * service.
 */
#include "sdk/desktop/leaderboard/SignedOutLeaderboard.h"

#include <string>

#include "engine/base/Log.h"

namespace sdk {

void SignedOutLeaderboard::SignIn(std::function<void(bool signedIn)> onSignIn) {
  engine::Log("Leaderboard: no platform games service on this system; the player stays signed out");
  // An empty callback is skipped here, as calling one would throw; the log line is written either
  // way.
  if (onSignIn) calls_.CallAfter(0, [onSignIn = std::move(onSignIn)] { onSignIn(false); });
}

void SignedOutLeaderboard::ReportScore(std::string_view leaderboardId, std::int64_t score,
                                       std::function<void(bool reported)> onReported) {
  engine::Log("Leaderboard: signed out; score " + std::to_string(score) + " for \"" + std::string(leaderboardId) +
              "\" dropped");
  if (onReported) calls_.CallAfter(0, [onReported = std::move(onReported)] { onReported(false); });
}

void SignedOutLeaderboard::ShowLeaderboard() { engine::Log("Leaderboard: signed out; no leaderboard to show"); }

}  // namespace sdk
