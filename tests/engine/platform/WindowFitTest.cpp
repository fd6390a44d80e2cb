#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using engine::FitInside;
using engine::PixelSize;

TEST(WindowFit, TheDefaultPortraitWindowKeepsItsShapeOnDesktopDisplays) {
  struct Case {
    PixelSize area;
    PixelSize expected;
  };
  const Case cases[] = {
      {{1920, 1040}, {585, 1040}},  // 1080-pixel display less a panel
      {{1280, 984}, {553, 984}},    // 1024-pixel display less a panel and a title bar
      {{720, 1280}, {720, 1280}},   // exactly enough
      {{2560, 1400}, {720, 1280}},  // room to spare: never grown
      {{500, 1300}, {500, 888}},    // narrow: the width decides
      {{0, 0}, {720, 1280}},        // display unknown
  };
  for (const Case& c : cases) {
    const PixelSize fitted = FitInside({720, 1280}, c.area);
    EXPECT_EQ(fitted, c.expected) << c.area.width << "x" << c.area.height << " gave " << fitted.width << "x"
                                  << fitted.height;
    EXPECT_LE(fitted.height, c.area.height > 0 ? c.area.height : fitted.height);
  }
}

}  // namespace
