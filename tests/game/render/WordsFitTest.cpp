// Every screen a player meets, in every language of the text table and at
// the window shapes the game is played at: each label's words fit its box
// as the renderer lays them out, and no two labels of one parent collide.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ScreenTour.h"
#include "WindowShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "testing/game/Words.h"

using render_test::WindowShape;

namespace {

class WordsFit : public ::testing::TestWithParam<std::tuple<std::string, WindowShape>> {
 protected:
  testing_support::DeviceLanguage language{std::get<0>(GetParam())};
};

TEST_P(WordsFit, OnEveryScreen) {
  const WindowShape& shape = std::get<1>(GetParam());
  screen_tour::Tour tour(shape.width, shape.height);
  tour.Walk([&](const std::string& stop) {
    const engine::GameObject* popups = tour.game.world().scenes().activeScene().Find(screen_tour::POPUPS);
    ASSERT_NE(popups, nullptr);
    for (const std::string& problem : testing_support::WordProblems(*popups)) ADD_FAILURE() << stop << ": " << problem;
  });
}

std::string WordsFitName(const ::testing::TestParamInfo<WordsFit::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Languages, WordsFit,
                         ::testing::Combine(::testing::ValuesIn(testing_support::LanguageColumns()),
                                            ::testing::Values(WindowShape{"720x1280", 720, 1280},
                                                              WindowShape{"500x1100", 500, 1100},
                                                              WindowShape{"1280x720", 1280, 720})),
                         WordsFitName);

}  // namespace
