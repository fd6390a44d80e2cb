/*
 * Pins the edge cases of the number helpers: ties in rounding, version strings of unequal length,
 * and which ends of a random range can come up.
 */
#include <gtest/gtest.h>

#include "game/helpers/Numbers.h"

// 0.125 is exact in binary, a true tie between 0.12 and 0.13, and goes to the even digit 2.
TEST(Numbers, RoundSendsExactHalvesToTheEvenNeighbour) {
  struct Case {
    float x;
    int n;
    float expected;
  };
  for (Case c : {Case{0.125f, 2, 0.12f}, Case{0.375f, 2, 0.38f}, Case{-1.5f, 0, -2.0f}, Case{2.5f, 0, 2.0f},
                 Case{0.975f, 2, 0.98f}, Case{1.0549f, 2, 1.05f}}) {
    EXPECT_FLOAT_EQ(MyUtils::Round(c.x, c.n), c.expected) << c.x << " to " << c.n;
  }
}

// Parts compare as numbers, so 10 beats 9; when the shared parts are equal, the longer version is
// greater, even by a zero.
TEST(Numbers, CompareVersionPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  for (Case c : {Case{"1.2.10", "1.2.9", 1}, Case{"1.2", "1.2.0", -1}, Case{"2.0", "2.0", 0}, Case{"1.10", "1.9", 1},
                 Case{"1.0", "1", 1}}) {
    EXPECT_EQ(MyUtils::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(Numbers, RandomRangesHaveTheirDocumentedEnds) {
  MyUtils::SeedRandom(7);
  EXPECT_EQ(MyUtils::Rand(5, 5), 5);
  EXPECT_EQ(MyUtils::Rand(5, 2), 5);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = MyUtils::Rand(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    float f = MyUtils::Rand(-0.35f, 0.35f);
    ASSERT_GE(f, -0.35f);
    ASSERT_LE(f, 0.35f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
}
