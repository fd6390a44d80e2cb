/*
 * Paints small level definitions written in the tests and examines the pixels of the results. The
 * pictures of one level have to fit together: the shape is a crop about the picture's centre, the
 * outline and finished pictures must line up with it, each star must add something, and the shadow
 * must fall below. Further tests feed sound and faulty drawings to the picture checks and try the
 * alpha blur by itself. Nearly all of them go from text through Parse to a painted canvas, whose
 * alpha or colour words are then compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tools/art/LevelCatalog.h"
#include "tools/art/LevelPainter.h"
#include "tools/art/Raster.h"

namespace art {
namespace {

// Text that does not parse is recorded as a failure and yields an empty definition, so the calling
// test carries on without reading an empty optional.
LevelDefinition Parse(const std::string& text) {
  std::vector<std::string> errors;
  auto level = ParseLevelDefinition(text, "fixture.txt", errors);
  EXPECT_TRUE(level) << (errors.empty() ? "" : errors[0]);
  return level.value_or(LevelDefinition{});
}

// A cup with a handle, a detail and a clipped deco: every painting path.
const char* const kCup =
    "level 1 \"Cup\"\n"
    "body sky blue\n"
    "shape rect 150 160 212 240 r=40\n"
    "part path \"M 350 220 C 430 210 430 330 350 340 L 350 310 C 400 300 400 250 350 250 Z\" fill=pink\n"
    "part ellipse 256 410 150 22 fill=cream\n"
    "detail ellipse 256 170 90 10 width=5\n"
    "deco circle 210 300 14 fill=white star=2 clip\n"
    "deco circle 300 330 14 fill=yellow star=3 clip\n";

// Rows are copied one at a time because the canvas's stride may be wider than its pixels; padding
// bytes would otherwise shift the rows and enter the comparisons.
std::vector<uint32_t> PixelWords(Canvas& canvas) {
  std::vector<uint32_t> pixels(static_cast<size_t>(canvas.Width()) * canvas.Height());
  const unsigned char* data = canvas.Data();
  for (int y = 0; y < canvas.Height(); ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * canvas.Width()], data + y * canvas.Stride(), canvas.Width() * 4);
  return pixels;
}

// The shape's alpha at a point of the 512 pictures: the shape is cropped
// about their common centre.
struct PlacedShape {
  // For the cup's crop of 212 x 288 the offsets are (512 - 212) / 2 = 150 and (512 - 288) / 2 =
  // 112, the place of the crop's corner in the full picture.
  explicit PlacedShape(Canvas& shape)
      : alpha(shape.Alphas()),
        width(shape.Width()),
        height(shape.Height()),
        left((LEVEL_PICTURE_SIZE - width) / 2),
        top((LEVEL_PICTURE_SIZE - height) / 2) {}
  // Points outside the crop read as fully transparent, so callers may probe across its edges. For
  // the cup, x = 256 is column 106 of the crop.
  int At(int x, int y) const {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }
  std::vector<uint8_t> alpha;
  // The width and height must stay declared before left and top: members are initialised in the
  // order of their declaration, and the offsets are computed from the sizes.
  int width, height, left, top;
};

TEST(LevelPictures, TheShapeIsCroppedToItsAreaAndTheRestShareOneSize) {
  LevelDefinition cup = Parse(kCup);
  std::set<std::string> suffixes;
  // A set drops repeats, so six entries mean that no two pictures share a suffix.
  for (LevelPicture picture : ALL_LEVEL_PICTURES) suffixes.emplace(LevelPictureSuffix(picture));
  EXPECT_EQ(suffixes.size(), 6u) << "the list names each of the six pictures once";
  for (LevelPicture picture : ALL_LEVEL_PICTURES) {
    if (picture == LevelPicture::Shape) continue;
    auto canvas = PaintLevelPicture(cup, picture);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Width(), LEVEL_PICTURE_SIZE) << LevelPictureSuffix(picture);
    EXPECT_EQ(canvas->Height(), LEVEL_PICTURE_SIZE) << LevelPictureSuffix(picture);
  }
  // The cup's area is the rect 150..362 x 160..400; its crop is symmetric
  // about the picture's centre, so it is as tall as the area's farther half.
  auto shape = PaintLevelPicture(cup, LevelPicture::Shape);
  // Across, both halves reach 106 px from the centre at 256, giving 212. Down, the area reaches 96
  // px above and 144 px below, and the larger one gives 288.
  EXPECT_EQ(shape->Width(), 2 * (362 - 256));
  EXPECT_EQ(shape->Height(), 2 * (400 - 256));
  PixelBounds area = AlphaBounds(*shape, 128);
  EXPECT_EQ(area.y1, shape->Height() - 1) << "the area reaches the crop's far edge";
}

// The game measures the fill against the shape's height and centres the
// shape on the other pictures: the shipped drawings are moved so their area
// is centred, and shrunk where that would push the art past the margins.
TEST(LevelPictures, CentringPutsTheAreaInTheMiddleAndKeepsTheMargins) {
  // The area spans y 40 to 240, so its middle is at 140 and centring moves it down by 116. The
  // green part, which ends at 480, would then end at 596, beyond a 512 px picture, so the drawing
  // has to shrink and its area ends up less than 200 px tall.
  LevelDefinition tall = Parse(
      "level 2 \"Tall\"\n"
      "body sky\n"
      "shape rect 180 40 150 200 r=20\n"
      "part rect 240 240 30 240 fill=green\n");
  CentreOnLiquidArea(tall);
  auto shape = PaintLevelPicture(tall, LevelPicture::Shape);
  PixelBounds area = AlphaBounds(*shape, 128);
  // x1 is the last column inside the area, so equal margins make x0 + x1 + 1 equal to the width:
  // columns 5 to 94 of 100 give 100. One pixel of difference is allowed for odd sizes.
  EXPECT_LE(std::abs((area.x0 + area.x1 + 1) - shape->Width()), 1) << "the area is not centred across";
  EXPECT_LE(std::abs((area.y0 + area.y1 + 1) - shape->Height()), 1) << "the area is not centred up and down";
  auto full = PaintLevelPicture(tall, LevelPicture::Full3);
  EXPECT_TRUE(CheckFinishedPicture(tall, *full).empty()) << "the moved art runs past the margins";
  EXPECT_LT(area.Height(), 200) << "a drawing that cannot fit is not shrunk";
}

// The outline's ink hugs the liquid area from outside and leaves the area
// itself open (but for details), and the finished pictures cover it: the
// pictures register with the shape.
TEST(LevelPictures, OutlineAndFullPicturesRegisterWithTheShape) {
  LevelDefinition cup = Parse(kCup);
  auto shapeCanvas = PaintLevelPicture(cup, LevelPicture::Shape);
  const PlacedShape shape(*shapeCanvas);
  auto outline = PaintLevelPicture(cup, LevelPicture::Outline);
  auto full = PaintLevelPicture(cup, LevelPicture::Full1);
  const auto outlineAlpha = outline->Alphas(), fullAlpha = full->Alphas();
  const int S = LEVEL_PICTURE_SIZE;
  int inside = 0, inkedInside = 0, uncovered = 0, rim = 0, inkedRim = 0;
  // The border of 4 px keeps the probes below, which reach 4 px to each side, within the picture.
  for (int y = 4; y < S - 4; ++y) {
    for (int x = 4; x < S - 4; ++x) {
      const size_t i = static_cast<size_t>(y) * S + x;
      // Partly covered edge pixels fall in neither branch, so antialiasing does not blur the
      // counts.
      if (shape.At(x, y) == 255) {
        ++inside;
        inkedInside += outlineAlpha[i] > 128;
        uncovered += fullAlpha[i] < 255;
      } else if (shape.At(x, y) == 0) {
        // PixelWords 4 px outside the area's edge sit in the middle of the ring.
        const bool nearEdge = shape.At(x - 4, y) == 255 || shape.At(x + 4, y) == 255 || shape.At(x, y - 4) == 255 ||
                              shape.At(x, y + 4) == 255;
        const bool farther = shape.At(x - 2, y) == 255 || shape.At(x + 2, y) == 255 || shape.At(x, y - 2) == 255 ||
                             shape.At(x, y + 2) == 255;
        // Keeps pixels 3 or 4 px from the area. Beside the cup's last full column, 361, x = 364
        // counts because 360 is inside and 362 is not, while x = 362 is dropped because 360 is
        // still within 2 px.
        if (nearEdge && !farther) {
          ++rim;
          inkedRim += outlineAlpha[i] > 200;
        }
      }
    }
  }
  // The lower bounds on inside and rim stop the shares below from passing because hardly any
  // pixels were counted.
  ASSERT_GT(inside, 20000);
  // Up to a twentieth of the area may carry ink, which leaves room for the cup's detail line drawn
  // inside it.
  EXPECT_LT(inkedInside, inside / 20) << "the outline covers the liquid area";
  EXPECT_EQ(uncovered, 0) << "the finished picture leaves holes in the liquid area";
  ASSERT_GT(rim, 500);
  EXPECT_GT(inkedRim, rim * 95 / 100) << "the ink ring does not follow the area's edge";
}

TEST(LevelPictures, EachStarAddsToThePicture) {
  LevelDefinition cup = Parse(kCup);
  auto one = PaintLevelPicture(cup, LevelPicture::Full1);
  auto two = PaintLevelPicture(cup, LevelPicture::Full2);
  auto three = PaintLevelPicture(cup, LevelPicture::Full3);
  const auto p1 = PixelWords(*one), p2 = PixelWords(*two), p3 = PixelWords(*three);
  // Shading shows up as more distinct colours, so the test does not depend on where it is painted.
  EXPECT_LT(std::set<uint32_t>(p1.begin(), p1.end()).size(), std::set<uint32_t>(p2.begin(), p2.end()).size())
      << "two stars should add shading";
  size_t changed = 0;
  for (size_t i = 0; i < p2.size(); ++i) changed += p2[i] != p3[i];
  // At 512 x 512 this asks for more than 2621 changed pixels.
  EXPECT_GT(changed, p3.size() / 100) << "three stars should add gloss and decorations";
  // The star-3 deco (yellow at 300, 330) shows only in the three-star picture.
  auto at = [](const std::vector<uint32_t>& p, int x, int y) {
    return p[static_cast<size_t>(y) * LEVEL_PICTURE_SIZE + x];
  };
  // Cairo's 32-bit colour pixels are native words with red in bits 16 to 23 and blue in the lowest
  // eight, so these shifts do not depend on byte order.
  auto red = [](uint32_t pixel) { return (pixel >> 16) & 0xFF; };
  auto blue = [](uint32_t pixel) { return pixel & 0xFF; };
  // The point is the centre of a deco of radius 14, well away from its softened edge. Yellow has
  // high red and low blue, and the body beneath has the reverse, so the two channels tell them
  // apart.
  EXPECT_GT(red(at(p3, 300, 330)), 0xD0u);  // yellow
  EXPECT_LT(blue(at(p3, 300, 330)), 0x90u);
  EXPECT_LT(red(at(p2, 300, 330)), 0xC0u);  // still the blue body
  EXPECT_GT(blue(at(p2, 300, 330)), 0xD0u);
}

TEST(LevelPictures, ShadowFallsBelowThePicture) {
  LevelDefinition cup = Parse(kCup);
  auto shadow = PaintLevelPicture(cup, LevelPicture::Shadow);
  auto full = PaintLevelPicture(cup, LevelPicture::Full1);
  // The alpha threshold of 40 leaves the faintest fringe out of both boxes, so they are compared
  // by their visible extent.
  PixelBounds shadowBox = AlphaBounds(*shadow, 40), fullBox = AlphaBounds(*full, 40);
  ASSERT_FALSE(shadowBox.Empty());
  EXPECT_GT(shadowBox.y1, fullBox.y1);
  EXPECT_NEAR((shadowBox.x0 + shadowBox.x1) / 2.0, (fullBox.x0 + fullBox.x1) / 2.0, 3);
}

TEST(LevelPictures, PaintingIsDeterministic) {
  LevelDefinition cup = Parse(kCup);
  for (LevelPicture picture : {LevelPicture::Outline, LevelPicture::Full3, LevelPicture::Shadow}) {
    auto a = PaintLevelPicture(cup, picture);
    auto b = PaintLevelPicture(cup, picture);
    // The match must be exact, pixel for pixel, with no tolerance.
    EXPECT_EQ(PixelWords(*a), PixelWords(*b)) << LevelPictureSuffix(picture);
  }
}

TEST(LevelPictureChecks, AcceptASoundLevel) {
  // The same cup must pass both checks; without this, checks that refused everything would still
  // satisfy the rejection tests below.
  LevelDefinition cup = Parse(kCup);
  auto shape = PaintLevelPicture(cup, LevelPicture::Shape);
  auto full = PaintLevelPicture(cup, LevelPicture::Full3);
  EXPECT_TRUE(CheckShapePicture(cup, *shape).empty());
  EXPECT_TRUE(CheckFinishedPicture(cup, *full).empty());
}

// Circles of radius 60 at x = 150 and x = 360 end at 210 and begin at 300, so they stay apart. In
// the second case the cut lies wholly within the disc and leaves one region with a hole.
TEST(LevelPictureChecks, RejectAreasThatMakeNoSingleCollider) {
  struct Case {
    const char* body;
    const char* fragment;
  } cases[] = {
      {"shape circle 150 250 60\nshape circle 360 250 60\n", "2 separate regions"},
      {"shape circle 256 250 150\ncut circle 256 250 40\n", "1 hole(s)"},
  };
  for (const Case& c : cases) {
    LevelDefinition level = Parse(std::string("level 2 \"Bad\"\n") + c.body);
    auto shape = PaintLevelPicture(level, LevelPicture::Shape);
    auto problems = CheckShapePicture(level, *shape);
    // Exactly one problem is expected, so a fault must not set off a second, unrelated report.
    ASSERT_EQ(problems.size(), 1u) << c.body;
    EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("fixture.txt"), std::string::npos);
  }
}

// The star-3 deco lies far from the circle and makes a second piece. The red part overlaps the
// circle, whose top is at y = 150, so only its start at y = 4 is at fault. The last rect ends at y
// = 500, and even those 12 px of room are too few for the finished picture.
TEST(LevelPictureChecks, RejectFinishedPicturesInPiecesOrAtTheEdge) {
  struct Case {
    const char* body;
    const char* fragment;
  } cases[] = {
      {"shape circle 256 250 100\ndeco circle 460 60 10 fill=red star=3\n", "falls into 2 pieces"},
      {"shape circle 256 250 100\npart rect 240 4 30 160 fill=red\n", "reaches the picture's edge"},
      {"shape rect 100 300 312 200\n", "reaches the picture's edge"},
  };
  for (const Case& c : cases) {
    LevelDefinition level = Parse(std::string("level 3 \"Bad\"\n") + c.body);
    // The three-star picture is used because a star=3 deco is painted in no other.
    auto full = PaintLevelPicture(level, LevelPicture::Full3);
    auto problems = CheckFinishedPicture(level, *full);
    ASSERT_EQ(problems.size(), 1u) << c.body;
    EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
  }
}

TEST(Raster, BlurSpreadsAlphaAndKeepsItsMass) {
  // The square covers pixels 24 to 39 and leaves 24 px free on every side, room for the blur to
  // spread without losing alpha over the border.
  Canvas mask(64, 64, Canvas::Format::Alpha);
  cairo_rectangle(mask.Cr(), 24, 24, 16, 16);
  cairo_fill(mask.Cr());
  auto before = mask.Alphas();
  BoxBlurAlpha(mask, 4, 3);
  auto after = mask.Alphas();
  long sumBefore = 0, sumAfter = 0;
  for (size_t i = 0; i < before.size(); ++i) sumBefore += before[i], sumAfter += after[i];
  // The square holds 256 pixels of 255, or 65280 in all, so rounding may change the sum by about
  // 1305.
  EXPECT_NEAR(sumAfter, sumBefore, sumBefore * 0.02);
  // Indices are y * 64 + x: this point is 4 px above the square, the next is in its top row, and
  // the last is near the canvas corner.
  EXPECT_GT(after[20 * 64 + 32], 0);    // spread beyond the square
  EXPECT_LT(after[24 * 64 + 32], 255);  // its edge softened
  EXPECT_EQ(after[2 * 64 + 2], 0);      // far corners untouched
}

}  // namespace
}  // namespace art
