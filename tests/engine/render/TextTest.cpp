/*
 * Checks text from measuring to the finished screen. Most tests call the shared TextRenderer
 * directly: Measure returns a layout with the chosen size, the lines, the extent and whether the
 * text is complete, while Render returns a bitmap, and one test holds the two to the same numbers.
 * The last two tests put a Text component on a canvas, call Step to draw a frame and count
 * coloured pixels read back from the screen. Ink is judged by thresholds and regions, not by exact
 * glyph shapes.
 */
#include <string>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/TextRenderer.h"
#include "engine/render/ui/UiDrawer.h"
#include "engine/ui/Text.h"
#include "testing/TestSupport.h"
#include "testing/render/RenderTestSupport.h"

using namespace engine;
using render_test::MakeCanvas;
using render_test::MakeElement;

namespace {

// Counts the pixels whose alpha is above 128. A pixel is four bytes with alpha last, so the walk
// starts at byte 3 and goes on to 7, 11 and so forth; faint edge pixels at 128 or below do not
// count.
int InkedPixels(const Texture& texture) {
  int inked = 0;
  auto pixels = texture.pixels();
  for (std::size_t i = 3; i < pixels.size(); i += 4) inked += pixels[i] > 128;
  return inked;
}

struct Script {
  const char* name;
  const char* text;
  const char* fontFile;  // part of the font's file name
};

TEST(TextRendererTest, EveryScriptGetsAFontWithItsGlyphs) {
  const Script scripts[] = {
      {"Latin", "Fill the cat!", "DejaVuSans"},
      {"Cyrillic", "Налей кота!", "DejaVuSans"},
      {"Chinese", "把猫装满", "wqy-microhei"},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    TextStyle style;
    style.pixelSize = 24;
    TextBitmap bitmap = TextRenderer::Instance().Render(script.text, style);
    ASSERT_TRUE(bitmap.texture);
    EXPECT_NE(bitmap.fontFile.find(script.fontFile), std::string::npos) << bitmap.fontFile;
    // The right font could still yield a blank bitmap, so a minimum of solid pixels is asked for
    // as well.
    EXPECT_GT(InkedPixels(*bitmap.texture), 40);
    EXPECT_EQ(bitmap.lines, 1);
  }
  // Different Chinese characters must not come out as the same missing-glyph boxes.
  TextStyle style;
  style.pixelSize = 24;
  // Both characters are rendered with one style, so a difference in width or pixels can come from
  // the characters alone.
  auto a = TextRenderer::Instance().Render("猫", style).texture;
  auto b = TextRenderer::Instance().Render("水", style).texture;
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->width() == b->width() && std::equal(a->pixels().begin(), a->pixels().end(), b->pixels().begin()));
}

TEST(TextRendererTest, WrapsToTheWidthAndDropsLinesThatDoNotFit) {
  TextStyle style;
  style.pixelSize = 20;
  style.wrapWidth = 80;
  TextBitmap words = TextRenderer::Instance().Render("one two three four five", style);
  ASSERT_TRUE(words.texture);
  EXPECT_GE(words.lines, 3);
  EXPECT_LE(words.texture->width(), 80);
  // Chinese has no spaces and still wraps.
  TextBitmap chinese = TextRenderer::Instance().Render("今天的猫装满了水和果汁", style);
  ASSERT_TRUE(chinese.texture);
  EXPECT_GE(chinese.lines, 2);
  EXPECT_LE(chinese.texture->width(), 80);

  style.maxHeight = 30;  // room for one line of a 20-pixel font
  TextBitmap truncated = TextRenderer::Instance().Render("one two three four five", style);
  EXPECT_EQ(truncated.lines, 1);
  // The wrap width of 80 is still set here. When no line fits, the result carries a null texture,
  // so callers have to test it before use.
  style.maxHeight = 5;
  EXPECT_FALSE(TextRenderer::Instance().Render("one", style).texture) << "not even one line fits";
  // The empty line between the two newlines counts: "a", nothing and "b" make 3. A fresh style
  // keeps the height limit of 5 above from applying.
  EXPECT_EQ(TextRenderer::Instance().Render("a\n\nb", TextStyle{}).lines, 3);
}

// A text too big for its box shrinks before it wraps, wraps before it breaks
// a word, and only at the minimum size breaks words and loses lines.
TEST(TextRendererTest, ATextShrinksToFitItsBoxThenWraps) {
  TextStyle box;
  box.pixelSize = 40;
  box.minPixelSize = 20;
  box.wrapWidth = 200;
  box.maxHeight = 100;
  // Measures in the same 200 by 100 box with other sizes. Giving one number for both size and
  // minimum pins the size, because no room to shrink is left; a minimum of 0 turns shrinking off.
  auto measure = [&](const char* text, int size, int minimum) {
    TextStyle style = box;
    style.pixelSize = size;
    style.minPixelSize = minimum;
    return TextRenderer::Instance().Measure(text, style);
  };
  struct Case {
    const char* name;
    const char* text;
    bool shrinks;
    bool wraps;
  };
  const Case cases[] = {
      {"fits as it is", "Pour!", false, false},
      {"one line, smaller", "Let go to pour", true, false},
      {"too long for one line at the minimum", "Hold to fill the pump with water", true, true},
      {"Chinese wraps between characters", "按住屏幕给水泵注满水然后松开手指倒水", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout layout = TextRenderer::Instance().Measure(c.text, box);
    EXPECT_TRUE(layout.complete);
    EXPECT_EQ(layout.lines.size() > 1, c.wraps) << layout.lines.size() << " lines";
    EXPECT_LE(layout.width, box.wrapWidth);
    EXPECT_LE(layout.height, box.maxHeight);
    EXPECT_GE(layout.pixelSize, box.minPixelSize);
    EXPECT_EQ(layout.pixelSize < box.pixelSize, c.shrinks) << layout.pixelSize;
    // Shows that the chosen size is the largest that works. If 28 was chosen, the text is measured
    // at exactly 29 and must then need more lines, overflow the box or lose text. A text that kept
    // its full 40 pixels has no larger size to try.
    if (layout.pixelSize < box.pixelSize) {
      TextLayout larger = measure(c.text, layout.pixelSize + 1, layout.pixelSize + 1);
      EXPECT_TRUE(larger.lines.size() > layout.lines.size() || larger.width > box.wrapWidth || !larger.complete ||
                  larger.height > box.maxHeight)
          << "one pixel more would have fitted too";
    }
  }
  // Wrapped, it would have kept its size; shrinking comes first.
  EXPECT_EQ(measure("Let go to pour", 40, 40).lines.size(), 2u);
  // A word is kept whole as long as some size lets it.
  TextLayout word = TextRenderer::Instance().Measure("Unbreakable", box);
  EXPECT_TRUE(word.complete);
  EXPECT_EQ(word.lines.size(), 1u);
  // Past the minimum the word is broken, and the lines that do not fit go.
  TextLayout tooLong = measure("Unbreakable words keep coming down the page", 40, 36);
  // Shrinking stops at 36 although the box's own style would allow 20. The layout reports the loss
  // through its complete flag, and the height limit of 100 holds even then.
  EXPECT_EQ(tooLong.pixelSize, 36);
  EXPECT_FALSE(tooLong.complete);
  EXPECT_LE(tooLong.height, box.maxHeight);
  // Without a minimum nothing shrinks.
  EXPECT_EQ(measure("Let go to pour", 40, 0).pixelSize, 40);
}

// Measure and Render get the same text and style and must agree on size, line count and exact
// pixel extent, so a caller can reserve space from a measurement before anything is drawn. The
// texts cover shrinking, wrapping and Chinese.
TEST(TextRendererTest, ThePictureIsAsMeasured) {
  TextStyle style;
  style.pixelSize = 40;
  style.minPixelSize = 20;
  style.wrapWidth = 200;
  style.maxHeight = 100;
  for (const char* text : {"Let go to pour", "Hold to fill the pump with water", "松开手指倒水"}) {
    SCOPED_TRACE(text);
    TextLayout layout = TextRenderer::Instance().Measure(text, style);
    TextBitmap bitmap = TextRenderer::Instance().Render(text, style);
    ASSERT_TRUE(bitmap.texture);
    EXPECT_EQ(bitmap.pixelSize, layout.pixelSize);
    EXPECT_EQ(bitmap.lines, static_cast<int>(layout.lines.size()));
    EXPECT_EQ(bitmap.texture->width(), layout.width);
    EXPECT_EQ(bitmap.texture->height(), layout.height);
  }
}

TEST(TextRendererTest, AMissingFontIsLoggedAndTheDefaultDraws) {
  // The capture has to exist before Render, or the message about the font would be missed.
  testing_support::LogCapture log;
  TextStyle style;
  style.font = "NoSuchFont";
  TextBitmap bitmap = TextRenderer::Instance().Render("Hello", style);
  ASSERT_TRUE(bitmap.texture);
  EXPECT_NE(bitmap.fontFile.find("DejaVuSans"), std::string::npos);
  EXPECT_TRUE(log.Contains("no font \"NoSuchFont\""));
}

class TextDrawTest : public render_test::GlRenderTest {};

TEST_F(TextDrawTest, TextIsDrawnInItsColourAtItsAlignment) {
  GameObject* canvas = MakeCanvas(WIDTH, HEIGHT);
  auto* text = MakeElement("label", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<Text>();
  text->SetText("猫");
  text->SetFontSize(16);
  text->SetColor({1, 0, 0, 1});
  text->SetAlignment(TextAnchor::UpperLeft);
  // Counts red pixels in a rectangle that includes x0 and y0 but not x1 and y1, with y growing
  // upwards. It also expects zero green at each pixel it visits, which holds for red text on black
  // but fails if the text comes out white.
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    auto screen = Screen();
    int red = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        auto c = screen.At(x, y);
        EXPECT_EQ(c.g, 0);
        red += c.r > 128;
      }
    return red;
  };
  Step();
  EXPECT_GT(inkIn(0, 44, 20, 64), 10) << "upper left";
  // Together with the corner check this pins the position: columns 20 to 63 of the lower 40 rows
  // must be empty.
  EXPECT_EQ(inkIn(20, 0, 64, 40), 0);
  text->SetAlignment(TextAnchor::LowerRight);
  // The new alignment shows on screen after another frame, so Step comes before the next reading.
  Step();
  EXPECT_GT(inkIn(44, 0, 64, 20), 10) << "lower right";
  EXPECT_EQ(inkIn(0, 24, 64, 64), 0);
}

// A label with a minimum size is laid out in the pixels of its box and drawn
// inside it, shrunk.
TEST_F(TextDrawTest, ALabelWithAMinimumSizeShrinksIntoItsBox) {
  GameObject* canvas = MakeCanvas(WIDTH, HEIGHT);
  auto* text = MakeElement("label", canvas, {0, 20, WIDTH, 24})->AddComponent<Text>();
  text->SetText("Pour it");
  text->SetFontSize(30);
  text->SetMinFontSize(6);
  text->SetAlignment(TextAnchor::MiddleCenter);
  // The style comes from the component itself, so the checks below cover how its box turns into
  // limits: the box's width becomes the wrap width and its height of 24 the maximum height.
  TextStyle style = UiDrawer::StyleFor(*text);
  EXPECT_EQ(style.pixelSize, 30);
  EXPECT_EQ(style.minPixelSize, 6);
  EXPECT_FLOAT_EQ(style.wrapWidth, WIDTH);
  EXPECT_FLOAT_EQ(style.maxHeight, 24);
  TextLayout layout = TextRenderer::Instance().Measure(text->text(), style);
  EXPECT_LT(layout.pixelSize, 30);
  EXPECT_EQ(layout.lines.size(), 1u);
  Step();
  auto screen = Screen();
  // The box starts at row 20 and is 24 high, so rows 20 to 43 are inside. The whole screen is
  // scanned to catch ink that spills over; the minimum inside keeps an undrawn label from passing.
  int inside = 0, outside = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      bool inked = screen.At(x, y).r > 128;
      (y >= 20 && y < 44 ? inside : outside) += inked;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

}  // namespace
