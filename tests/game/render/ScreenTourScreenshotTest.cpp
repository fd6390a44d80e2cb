// The screens of the tour with the most words, drawn by the real renderer in
// English, Chinese, Russian and German, and at the other window shapes in
// English and Russian, compared with reference pictures.
// BRIMBLE_WRITE_REFERENCE=1 writes them anew; look at them first.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "ScreenTour.h"
#include "WindowShape.h"
#include "engine/nrbf/DateTime.h"
#include "game/helpers/Numbers.h"
#include "testing/TestSupport.h"
#include "testing/game/Words.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;

namespace {

// The shops have references of their own.
const std::set<std::string> KEPT_STOPS = {"chapters", "levels_8", "result", "daily_reward"};

class ScreenTourScreenshot : public ::testing::TestWithParam<std::tuple<std::string, WindowShape>> {
 protected:
  void SetUp() override {
    // A fixed day and seed: captions come in variants, coins spread at random.
    engine::DateTime::FixClock(engine::DateTime::FromCivil(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc), 0);
    MyUtils::SeedRandom(7);
  }
  void TearDown() override { engine::DateTime::UseDeviceClock(); }

  testing_support::DeviceLanguage language{std::get<0>(GetParam())};
};

TEST_P(ScreenTourScreenshot, EveryScreen) {
  const WindowShape& shape = std::get<1>(GetParam());
  screen_tour::Tour tour(shape.width, shape.height);
  std::string whyNot;
  std::optional<render_test::OffscreenRenderer> renderer =
      render_test::OpenOffscreen(tour.game.world(), shape.width, shape.height, whyNot);
  if (!renderer) GTEST_SKIP() << whyNot;
  tour.Walk([&](const std::string& stop) {
    if (!KEPT_STOPS.contains(stop)) return;
    render_test::ExpectLooksLikeReference(renderer->Screen(),
                                          testing_support::SourceDir() / "tests/game/render/reference/tour",
                                          stop + "_" + std::get<0>(GetParam()) + "_" + shape.name);
  });
  renderer->graphics.reset();
}

std::string TourShotName(const ::testing::TestParamInfo<ScreenTourScreenshot::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

constexpr WindowShape REFERENCE{"720x1280", 720, 1280};
constexpr WindowShape PHONE{"500x1100", 500, 1100};
constexpr WindowShape LANDSCAPE{"1280x720", 1280, 720};

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTourScreenshot,
                         ::testing::Values(std::tuple{"US", REFERENCE}, std::tuple{"China", REFERENCE},
                                           std::tuple{"Russia", REFERENCE}, std::tuple{"German", REFERENCE},
                                           std::tuple{"US", PHONE}, std::tuple{"Russia", PHONE},
                                           std::tuple{"US", LANDSCAPE}, std::tuple{"Russia", LANDSCAPE}),
                         TourShotName);

}  // namespace
