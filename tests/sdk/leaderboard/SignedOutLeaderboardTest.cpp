/*
 * Drives SignedOutLeaderboard through one frame and checks that signing in and reporting a score
 * both answer false, while the dropped score and the request to show a board leave log lines.
 */
#include "sdk/desktop/leaderboard/SignedOutLeaderboard.h"

#include <gtest/gtest.h>

#include "../ServiceTesting.h"

namespace {

class SignedOutLeaderboardTest : public service_test::ServiceTest {};

TEST_F(SignedOutLeaderboardTest, SignInFailsAndScoresAreDropped) {
  sdk::SignedOutLeaderboard leaderboard(world);
  testing_support::LogCapture log;
  // Empty until a callback runs, which tells "no answer yet" from an answer of false.
  std::optional<bool> signedIn, reported;
  leaderboard.SignIn([&](bool result) { signedIn = result; });
  leaderboard.ReportScore("stars_leaderboard", 42, [&](bool result) { reported = result; });
  leaderboard.ShowLeaderboard();
  EXPECT_FALSE(signedIn.has_value()) << "the answer comes in a later frame";
  Frame();
  EXPECT_EQ(signedIn, false);
  EXPECT_EQ(reported, false);
  EXPECT_FALSE(leaderboard.IsSignedIn());
  EXPECT_TRUE(log.Contains("score 42 for \"stars_leaderboard\" dropped"));
  EXPECT_TRUE(log.Contains("no leaderboard to show"));
}

}  // namespace
