// The main menu and its quit question drawn by the real renderer, in English
// and in Chinese, and the menu on a tall phone and a landscape window,
// compared with reference pictures. BRIMBLE_WRITE_REFERENCE=1 writes them
// anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "WindowShape.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

struct MenuShot {
  const char* name;
  const char* language;  // device language
  WindowShape window;
};

class MainMenuScreenshot : public ::testing::TestWithParam<MenuShot> {
 protected:
  void SetUp() override {
    const MenuShot& shot = GetParam();
    engine::Application::SetLanguageOverride(shot.language);
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), shot.window.width, shot.window.height, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    game.Start();
    // The big picture's entrance is over and its drops have fallen a while.
    game.Seconds(2);
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
    engine::Application::SetLanguageOverride("");
  }

  void Compare(const std::string& name) {
    render_test::ExpectLooksLikeReference(renderer->Screen(),
                                          testing_support::SourceDir() / "tests/game/render/reference", name);
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

std::string ShotName(const ::testing::TestParamInfo<MenuShot>& info) { return info.param.name; }

}  // namespace

TEST_P(MainMenuScreenshot, Menu) { Compare(std::string("main_menu_") + GetParam().name); }

TEST_P(MainMenuScreenshot, QuitQuestion) {
  game.BackKey();
  game.Seconds(0.5f);
  Compare(std::string("quit_notice_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shots, MainMenuScreenshot,
                         ::testing::Values(MenuShot{"en", "English", {"720x1280", 720, 1280}},
                                           MenuShot{"zh", "Chinese", {"720x1280", 720, 1280}},
                                           MenuShot{"en_500x1100", "English", {"500x1100", 500, 1100}},
                                           MenuShot{"en_1280x720", "English", {"1280x720", 1280, 720}}),
                         ShotName);
