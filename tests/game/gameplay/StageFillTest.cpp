// The liquid a player sees against the fill the score counts, measured on the
// real stage through a whole pour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/io/Image.h"
#include "game/gameplay/PopupIngame.h"
#include "game/gameplay/StageFill.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace {

using testing_support::GameHarness;

constexpr float MARKS[] = {0.25f, 0.5f, 0.75f};

struct PourTrace {
  float worstGap = 0;
  float visibleAt[3] = {-1, -1, -1};  // the visible fill the frame the score passes each mark
  float lastScored = 0;
};

// Holds `seconds`, then follows the fill frame by frame until it is complete.
PourTrace Pour(GameHarness& game, float seconds) {
  game.Hold(seconds);
  PourTrace trace;
  PopupIngame* session = game.session();
  game.FramesUntil(
      [&] {
        const StageFill fill = MeasureStageFill(*session);
        if (fill.scored > 0) {
          trace.worstGap = std::max(trace.worstGap, fill.Gap());
          for (int i = 0; i < 3; ++i) {
            if (trace.visibleAt[i] < 0 && fill.scored >= MARKS[i]) trace.visibleAt[i] = fill.visible;
          }
          trace.lastScored = fill.scored;
        }
        return session->restTimeLiquid <= 0 && fill.scored > 0;
      },
      60 * 20);
  return trace;
}

// A shape picture as the first pictures were: the area in the middle of a
// taller, partly transparent canvas.
void AddPaddedShape(GameHarness& game, const std::string& resourcePath) {
  engine::ImageData image = engine::ImageData::Filled(200, 600, 255, 255, 255, 0);
  for (int y = 150; y < 450; ++y) {
    for (int x = 0; x < 200; ++x) image.pixels[(static_cast<std::size_t>(y) * 200 + x) * 4 + 3] = 255;
  }
  const auto png = engine::EncodePng(image);
  game.AddContent(resourcePath + ".png", std::string(png.begin(), png.end()));
}

TEST(StageFill, TheLiquidRisesWithTheScoreThroughAWholePour) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  // 7 s fills the worked curve exactly to the top.
  const PourTrace trace = Pour(game, 7.0f);
  EXPECT_NEAR(trace.lastScored, 1.0f, 0.01f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(trace.visibleAt[i], MARKS[i], 0.03f) << "at a score of " << MARKS[i];
  EXPECT_LE(trace.worstGap, 0.05f);
}

TEST(StageFill, AShapeWithEmptyRowsShowsAFillTheScoreDoesNotCount) {
  GameHarness game;
  pour_fixture::AddContent(game);
  AddPaddedShape(game, "Cat0000/lv_0001/lv_0001_shape");
  game.Start();
  pour_fixture::StartLevel(game, 1);
  const PourTrace trace = Pour(game, 7.0f);
  // The surface climbs the whole canvas while only its middle is the shape:
  // a quarter of the score still looks empty, three quarters already full.
  EXPECT_LT(trace.visibleAt[0], 0.05f);
  EXPECT_GT(trace.visibleAt[2], 0.95f);
  EXPECT_GT(trace.worstGap, 0.2f);
}

}  // namespace
