#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/art/Avatars.h"
#include "tools/art/Faucets.h"
#include "tools/art/Liquids.h"
#include "tools/art/NameTable.h"
#include "tools/art/ShippedArt.h"

namespace art {
namespace {

// The map points into `jobs`, so its values may be followed only while that list lives.
std::map<std::string, const ArtJob*> ByPath(const std::vector<ArtJob>& jobs) {
  std::map<std::string, const ArtJob*> paths;
  for (const ArtJob& job : jobs) {
    // emplace keeps the first job for a path and reports false for a second.
    EXPECT_TRUE(paths.emplace(job.path, &job).second) << "painted twice: " << job.path;
  }
  return paths;
}

TEST(ShippedArt, CoversTheResourcePathsTheGameLoads) {
  const std::vector<LevelDefinition> noLevels;
  const auto jobs = ShippedArtJobs(noLevels, 40);
  const auto paths = ByPath(jobs);
  for (const char* path :
       {"Cat0000/Cat0000_icon", "Cat0001/Cat0001_icon", "Cat0004/Cat0004_icon", "flag/avatar_001", "flag/avatar_040",
        "flag/avatar_guest", "Faucets/Faucet_000", "Faucets/Faucet_011", "Water Item/water_01", "Water Item/water_12",
        "UI/star", "UI/crown", "UI/coin", "UI/hint", "UI/gauge_bg", "UI/tutorial_hand", "UI/panel"}) {
    EXPECT_TRUE(paths.count(path)) << path;
  }
  EXPECT_FALSE(paths.count("flag/avatar_041"));
  EXPECT_FALSE(paths.count("Faucets/Faucet_012"));
}

TEST(ShippedArt, LevelJobsNameSixPicturesPerLevel) {
  std::vector<LevelDefinition> levels(2);
  levels[0].realId = 5;
  levels[1].realId = 12;
  const auto paths = ByPath(LevelJobs(levels));
  EXPECT_EQ(paths.size(), 12u);
  for (const char* path :
       {"Cat0000/lv_0005/lv_0005_shape", "Cat0000/lv_0012/lv_0012_outline", "Cat0000/lv_0012/lv_0012_shadow",
        "Cat0000/lv_0012/lv_0012_full1", "Cat0000/lv_0012/lv_0012_full3"}) {
    EXPECT_TRUE(paths.count(path)) << path;
  }
}

// Avatars travel as JPEG (no alpha) and a flat picture reads as "no avatar":
// each must be opaque, of many colours, and unlike the others.
TEST(Avatars, AreOpaqueVariedAndDistinct) {
  const auto jobs = AvatarJobs(12);
  ASSERT_EQ(jobs.size(), 14u);  // 000..012 and the guest
  std::set<std::vector<uint8_t>> seen;
  for (const ArtJob& job : jobs) {
    auto canvas = job.paint();
    ASSERT_EQ(canvas->Width(), AVATAR_SIZE);
    const unsigned char* data = canvas->Data();
    std::set<uint32_t> colours;
    bool opaque = true;
    std::vector<uint8_t> bytes;
    for (int y = 0; y < canvas->Height(); ++y) {
      for (int x = 0; x < canvas->Width(); ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, data + y * canvas->Stride() + x * 4, 4);
        // The top byte of a pixel is its alpha; one pixel below 0xFF makes the whole avatar fail.
        opaque = opaque && (pixel >> 24) == 0xFF;
        colours.insert(pixel);
      }
      // Copies the visible part of each row, so padding at a row's end cannot make two equal
      // avatars look different.
      bytes.insert(bytes.end(), data + y * canvas->Stride(), data + y * canvas->Stride() + canvas->Width() * 4);
    }
    EXPECT_TRUE(opaque) << job.path;
    EXPECT_GT(colours.size(), 50u) << job.path;
    EXPECT_TRUE(seen.insert(bytes).second) << job.path << " repeats another avatar";
  }
}

TEST(Faucets, SpoutOpensAtTheOutletAndSkinsDiffer) {
  const auto jobs = FaucetJobs(12);
  ASSERT_EQ(jobs.size(), 12u);
  std::set<uint32_t> bodyColours;
  for (const ArtJob& job : jobs) {
    auto canvas = job.paint();
    const unsigned char* data = canvas->Data();
    // Coordinates are cut down to whole pixels before the look-up.
    auto pixel = [&](double x, double y) {
      uint32_t p;
      std::memcpy(&p, data + static_cast<int>(y) * canvas->Stride() + static_cast<int>(x) * 4, 4);
      return p;
    };
    EXPECT_EQ(pixel(FAUCET_OUTLET_X, FAUCET_OUTLET_Y - 4) >> 24, 0xFFu) << job.path;  // the spout's mouth
    EXPECT_EQ(pixel(FAUCET_OUTLET_X, FAUCET_SIZE - 2) >> 24, 0u) << job.path;         // nothing below it
    // The same point is sampled on each skin, so twelve different values mean that no two skins
    // share a colour there.
    bodyColours.insert(pixel(110, 114));
  }
  EXPECT_EQ(bodyColours.size(), 12u);
}

TEST(Liquids, IdsRunFromOneWithDistinctPictures) {
  const auto& liquids = Liquids();
  ASSERT_EQ(static_cast<int>(liquids.size()), LIQUID_COUNT);
  std::set<std::string_view> images;
  for (size_t i = 0; i < liquids.size(); ++i) {
    // A liquid's id is its index plus one, so id 1 is at index 0.
    EXPECT_EQ(liquids[i].id, static_cast<int>(i) + 1);
    EXPECT_TRUE(images.insert(liquids[i].image).second);
  }
}

// A colour as the eye sorts colours: hue in degrees, saturation and value 0..1.
struct Hsv {
  double hue, saturation, value;
};

Hsv HsvOf(uint32_t pixel) {  // premultiplied ARGB of an opaque pixel
  const double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0, b = (pixel & 0xFF) / 255.0;
  const double high = std::max({r, g, b}), spread = high - std::min({r, g, b});
  double hue = 0;
  if (spread > 0 && high == r) hue = 60 * std::fmod((g - b) / spread + 6, 6.0);
  if (spread > 0 && high == g && high != r) hue = 60 * ((b - r) / spread + 2);
  if (spread > 0 && high == b && high != r && high != g) hue = 60 * ((r - g) / spread + 4);
  return {hue, high > 0 ? spread / high : 0, high};
}

// Whether the eye tells the two colours apart: another hue (of colours that
// have one), or a clearly paler or darker shade.
bool LookApart(uint32_t p, uint32_t q) {
  const Hsv a = HsvOf(p), b = HsvOf(q);
  double hues = std::abs(a.hue - b.hue);
  hues = std::min(hues, 360 - hues);
  const bool coloured = a.saturation > 0.2 && b.saturation > 0.2;
  return (coloured && hues > 15) || std::abs(a.saturation - b.saturation) > 0.25 || std::abs(a.value - b.value) > 0.2;
}

// Told apart at a glance: any two liquids' drops differ in colour or in
// their emblem over a good part of the drop.
TEST(Liquids, AnyTwoPicturesLookApart) {
  std::vector<std::unique_ptr<Canvas>> pictures;
  for (const ArtJob& job : LiquidJobs()) pictures.push_back(job.paint());
  ASSERT_EQ(static_cast<int>(pictures.size()), LIQUID_COUNT);
  auto pixel = [](Canvas& canvas, int x, int y) {
    uint32_t p;
    std::memcpy(&p, canvas.Data() + y * canvas.Stride() + x * 4, 4);
    return p;
  };
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      int drop = 0, apart = 0;
      for (int y = 0; y < pictures[a]->Height(); ++y) {
        for (int x = 0; x < pictures[a]->Width(); ++x) {
          const uint32_t p = pixel(*pictures[a], x, y), q = pixel(*pictures[b], x, y);
          if ((p >> 24) < 0xFF || (q >> 24) < 0xFF) continue;
          ++drop;
          apart += LookApart(p, q);
        }
      }
      // Two drops of one hue with different emblems differ over about a fifth.
      EXPECT_GT(apart, drop / 6) << Liquids()[a].name << " and " << Liquids()[b].name;
    }
  }
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// The first line is the caption and is not counted. In the last text Anna, Bob, Dan and Cleo make
// 4: the empty line and the one with just a tab and a space are skipped, "Bob\tx" counts once, and
// Cleo needs no line end.
TEST(NameTable, CountsNamesAfterTheCaptionLine) {
  EXPECT_EQ(CountBotNames(""), 0);
  EXPECT_EQ(CountBotNames("name\n"), 0);
  // Trimming comes first, so "\tDan" names Dan.
  EXPECT_EQ(CountBotNames("name\r\nAnna\r\n\r\n  Bob\tx\n\t \r\n\tDan\nCleo"), 4);
}

}  // namespace
}  // namespace art
