// The main menu and its quit question drawn by the real renderer, in English
// and in Chinese, and the menu on a tall phone and a landscape window,
// compared with reference pictures. BRIMBLE_WRITE_REFERENCE=1 writes them
// anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <string>

#include "Shot.h"
#include "WindowShape.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

using render_test::Shot;
using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

class MainMenuScreenshot : public render_test::ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    if (IsSkipped()) return;
    game.Start();
    // The big picture's entrance is over and its drops have fallen a while.
    game.Seconds(2);
  }
};

}  // namespace

TEST_P(MainMenuScreenshot, Menu) { Compare(std::string("main_menu_") + GetParam().name); }

TEST_P(MainMenuScreenshot, QuitQuestion) {
  game.BackKey();
  game.Seconds(0.5f);
  Compare(std::string("quit_notice_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shots, MainMenuScreenshot,
                         ::testing::Values(Shot{"en", "English", {"720x1280", 720, 1280}},
                                           Shot{"zh", "Chinese", {"720x1280", 720, 1280}},
                                           Shot{"en_500x1100", "English", {"500x1100", 500, 1100}},
                                           Shot{"en_1280x720", "English", {"1280x720", 1280, 720}}),
                         render_test::ShotName);
