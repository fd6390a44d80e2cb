// The controller's share entry point reaches the platform's sharing.
#include <gtest/gtest.h>

#include "ServicesGame.h"

namespace {

TEST(Sharing, TheControllersShareGoesToTheNativeLayer) {
  services_test::ServicesGame run;
  run.Start();
  testing_support::LogCapture log;
  run.game.controller().NativeShare("Brimble: 3 stars!");
  run.game.Frames(1);
  // A desktop copies to the clipboard and says so; a headless one has no clipboard and logs that.
  EXPECT_TRUE(run.OnScreen("Toast") || log.Contains("Share: no clipboard to copy to"));
}

// The menu's share button shares an empty text: that must not clear what
// the player had copied.
TEST(Sharing, AnEmptyShareLeavesTheClipboardAlone) {
  services_test::ServicesGame run;
  run.Start();
  testing_support::LogCapture log;
  run.game.controller().NativeShare("");
  run.game.Frames(1);
  EXPECT_FALSE(run.OnScreen("Toast"));
  EXPECT_FALSE(log.Contains("Share:"));
}

TEST(Sharing, WithoutANativeLayerNothingHappens) {
  services_test::ServicesGame run;
  run.Start([](sdk::ServiceClients& clients) { clients.native = nullptr; });
  testing_support::LogCapture log;
  run.game.controller().NativeShare("Brimble: 3 stars!");
  run.game.Frames(1);
  EXPECT_FALSE(run.OnScreen("Toast"));
  EXPECT_FALSE(log.Contains("Share:"));
}

}  // namespace
