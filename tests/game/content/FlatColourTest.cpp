/*
 * Checks which pictures MyUtils::IsTex2DLiquid takes for a single colour, using textures built in
 * memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sprite/Texture.h"
#include "game/content/FlatColour.h"
#include "game/helpers/Numbers.h"

namespace {

// Left half red, right half blue.
engine::Texture TwoColours(int width, int height) {
  // The vector starts zeroed, so each pixel needs just one colour byte and its alpha. Widening to
  // size_t first keeps the product out of int arithmetic.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[x < width / 2 ? 0 : 2] = 255;
      p[3] = 255;
    }
  return engine::Texture("two colours", width, height, std::move(rgba));
}

TEST(IsTex2DLiquid, FlatPicturesAndSmallOnesCountAsOneColour) {
  // A fixed seed keeps the outcome repeatable should the check draw on the random numbers of
  // MyUtils.
  MyUtils::SeedRandom(3);
  struct Case {
    const char* what;
    engine::Texture texture;
    bool flat;
  };
  // With a side of 8 or 9 even two colours give true; at 10 by 10 they give false.
  const Case cases[] = {
      {"one colour", engine::Texture("flat", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)), true},
      {"two colours", TwoColours(64, 64), false},
      {"8 wide: not looked at", TwoColours(8, 100), true},
      {"9 high: not looked at", TwoColours(100, 9), true},
      {"10 by 10 is looked at", TwoColours(10, 10), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MyUtils::IsTex2DLiquid(c.texture), c.flat) << c.what;
}

}  // namespace
