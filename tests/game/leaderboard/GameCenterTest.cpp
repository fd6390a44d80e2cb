// The main menu's leaderboard button and the platform leaderboard bridge:
// signed out (the desktop's service) nothing opens and nothing is posted;
// a platform that signs the player in gets the player's stars, then opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/leaderboard/GameCenter.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "sdk/clients/leaderboard/LeaderboardClient.h"
#include "sdk/desktop/leaderboard/SignedOutLeaderboard.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {

constexpr const char* LEADERBOARD_BUTTON = "Game/Canvas/Popups/Popup Main Menu/Bottom/LeaderBoard";

// A platform whose sign-in and reports succeed, keeping what it was asked.
class SigningInPlatform final : public sdk::LeaderboardClient {
 public:
  void SignIn(std::function<void(bool)> onSignIn) override {
    signedIn = true;
    onSignIn(true);
  }
  bool IsSignedIn() const override { return signedIn; }
  void ReportScore(std::string_view leaderboardId, std::int64_t score, std::function<void(bool)> onReported) override {
    reports.push_back(std::string(leaderboardId) + "=" + std::to_string(score));
    onReported(true);
  }
  void ShowLeaderboard() override { ++viewsOpened; }

  bool signedIn = false;
  std::vector<std::string> reports;
  int viewsOpened = 0;
};

class PlatformInUse {
 public:
  explicit PlatformInUse(sdk::LeaderboardClient& client) { GameCenter::SetPlatform(&client); }
  ~PlatformInUse() { GameCenter::SetPlatform(nullptr); }
  PlatformInUse(const PlatformInUse&) = delete;
  PlatformInUse& operator=(const PlatformInUse&) = delete;
};

TEST(GameCenter, SignedOutTheLeaderboardButtonOpensNothing) {
  GameHarness game;
  sdk::SignedOutLeaderboard platform(game.world());
  PlatformInUse inUse(platform);
  game.Start();
  testing_support::LogCapture log;
  ASSERT_TRUE(game.Tap(LEADERBOARD_BUTTON));
  game.Frames(2);
  ASSERT_NE(GameCenter::instance, nullptr);
  EXPECT_FALSE(GameCenter::instance->LoginSuccessful());
  EXPECT_TRUE(GameCenter::instance->needShowLeaderBoard) << "it opens once a sign-in succeeds";
  EXPECT_TRUE(log.Contains("GameCenter: sign-in failed"));
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
}

TEST(GameCenter, ASignedInPlayerPostsTheStarsAndThenSeesTheView) {
  GameHarness game;
  SigningInPlatform platform;
  PlatformInUse inUse(platform);
  game.Start();
  UserData::Instance().UpdateLevelInfo(1, 1, 3, false);
  ASSERT_TRUE(game.Tap(LEADERBOARD_BUTTON));
  game.Frames(1);
  EXPECT_EQ(platform.reports, (std::vector<std::string>{"stars_leaderboard=3"}));
  EXPECT_EQ(platform.viewsOpened, 1);
  // Signed in now: the next tap opens the view at once.
  ASSERT_TRUE(game.Tap(LEADERBOARD_BUTTON));
  EXPECT_EQ(platform.viewsOpened, 2);
  EXPECT_EQ(platform.reports.size(), 1u);
  EXPECT_EQ(game.controller().lastAction, ReasonQuit::AfterClickLeaderBoard);
}

}  // namespace
