#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/OutlineTracer.h"
#include "engine/sprite/Sprite.h"

using engine::OutlineLoop;
using engine::OutlineOptions;
using engine::SignedArea;
using engine::TraceOutline;
using engine::Vec2;

namespace {

// Rows are written top row first, as they read; '#' is opaque.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

Picture FromRows(const std::vector<std::string>& rows) {
  Picture picture{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  for (int row = 0; row < picture.height; ++row)
    for (int x = 0; x < picture.width; ++x) {
      int y = picture.height - 1 - row;
      if (rows[row][x] == '#') picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] = 255;
    }
  return picture;
}

std::vector<OutlineLoop> Trace(const Picture& picture, OutlineOptions options) {
  return TraceOutline(picture.rgba, picture.width, 0, 0, picture.width, picture.height, options);
}

struct TraceCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<float> signedAreas;  // per loop, in tracing order; negative = clockwise
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class TraceTable : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceTable, LoopsHaveTheOpaqueSideOnTheirRight) {
  const TraceCase& c = GetParam();
  OutlineOptions exact;
  exact.tolerance = 0;
  exact.minArea = 0;
  std::vector<OutlineLoop> loops = Trace(FromRows(c.rows), exact);
  ASSERT_EQ(loops.size(), c.signedAreas.size());
  for (std::size_t i = 0; i < loops.size(); ++i) EXPECT_FLOAT_EQ(SignedArea(loops[i]), c.signedAreas[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Pictures, TraceTable,
                         ::testing::Values(TraceCase{"Empty", {"...", "..."}, {}},
                                           TraceCase{"OnePixel", {"...", ".#.", "..."}, {-1}},
                                           TraceCase{"FullImage", {"###", "###"}, {-6}},
                                           // The hole's boundary runs the other way round.
                                           TraceCase{"Ring", {"####", "#..#", "#..#", "####"}, {-16, 4}},
                                           // Pixels that meet at a corner are two loops.
                                           TraceCase{"Diagonal", {"#.", ".#"}, {-1, -1}},
                                           TraceCase{"Cup", {"#...#", "#...#", "#####"}, {-9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutlineTracer, CornersOnlyAndClosedWithoutRepeats) {
  OutlineOptions exact;
  exact.tolerance = 0;
  std::vector<OutlineLoop> loops = Trace(FromRows({"#...#", "#...#", "#####"}), exact);
  ASSERT_EQ(loops.size(), 1u);
  // A U has eight corners; straight runs of pixel edges leave no points.
  EXPECT_EQ(loops[0].size(), 8u);
  for (std::size_t i = 0; i < loops[0].size(); ++i) EXPECT_NE(loops[0][i], loops[0][(i + 1) % loops[0].size()]);
}

TEST(OutlineTracer, SimplificationKeepsConcavityAndDropsSpecks) {
  // A 60 x 40 disc-like blob with a deep notch cut into its top, plus a speck.
  Picture picture{60, 40, {}};
  picture.rgba.assign(60 * 40 * 4, 0);
  auto set = [&](int x, int y) { picture.rgba[(static_cast<std::size_t>(y) * 60 + x) * 4 + 3] = 200; };
  for (int y = 2; y < 38; ++y)
    for (int x = 2; x < 58; ++x) {
      float dx = (x + 0.5f - 30) / 28, dy = (y + 0.5f - 20) / 18;
      bool inEllipse = dx * dx + dy * dy <= 1;
      bool inNotch = x >= 26 && x < 34 && y >= 12;
      if (inEllipse && !inNotch) set(x, y);
    }
  set(0, 0);
  std::vector<OutlineLoop> loops = Trace(picture, {});
  ASSERT_EQ(loops.size(), 1u);
  const OutlineLoop& loop = loops[0];
  EXPECT_LT(SignedArea(loop), 0);
  EXPECT_LT(loop.size(), 60u);  // far fewer than the pixel staircase's corners
  // The notch's floor (y = 12) is still in the outline.
  bool notchFloor = false;
  for (Vec2 p : loop) notchFloor |= std::abs(p.y - 12) < 1 && p.x > 25 && p.x < 35;
  EXPECT_TRUE(notchFloor);
}

TEST(OutlineTracer, SpriteOutlineIsInWorldUnitsAroundThePivot) {
  Picture picture = FromRows({"....", ".##.", ".##.", "...."});
  auto texture = std::make_shared<engine::Texture>("square", 4, 4, picture.rgba);
  // 2 pixels per unit, pivot at the lower-left corner.
  engine::Sprite sprite(texture, {0, 0, 4, 4}, {0, 0}, 2.0f);
  OutlineOptions exact;
  exact.tolerance = 0;
  exact.minArea = 0;
  std::vector<OutlineLoop> loops = engine::TraceSpriteOutline(sprite, exact);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_FLOAT_EQ(SignedArea(loops[0]), -1.0f);  // 4 pixels = 1 square unit
  for (Vec2 p : loops[0]) {
    EXPECT_TRUE(p.x == 0.5f || p.x == 1.5f) << p.x;
    EXPECT_TRUE(p.y == 0.5f || p.y == 1.5f) << p.y;
  }
}

}  // namespace
