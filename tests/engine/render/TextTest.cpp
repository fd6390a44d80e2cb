/*
 * Checks text from glyph rendering to the screen. The first tests call TextRenderer directly and
 * examine the returned bitmap: its texture, line count and the font file that was used. The last
 * one puts a Text element on a canvas and looks for its ink in parts of the frame, which covers
 * alignment and colour as well.
 */
#include <string>

#include "testing/render/RenderTestSupport.h"
#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/TextRenderer.h"
#include "engine/ui/Text.h"
#include "testing/TestSupport.h"

using namespace engine;
using render_test::MakeCanvas;
using render_test::MakeElement;

namespace {

// Counts texels that are more than about half opaque. Pixels are four bytes each with alpha last,
// so the loop starts at byte 3 and moves on by 4.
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
    // A null texture is how the renderer says that nothing was drawn, so this has to stop the test
    // before the texture is dereferenced.
    ASSERT_TRUE(bitmap.texture);
    EXPECT_NE(bitmap.fontFile.find(script.fontFile), std::string::npos) << bitmap.fontFile;
    EXPECT_GT(InkedPixels(*bitmap.texture), 40);
    EXPECT_EQ(bitmap.lines, 1);
  }
  // Different Chinese characters must not come out as the same missing-glyph boxes.
  TextStyle style;
  style.pixelSize = 24;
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
  // The wrap width of 80 still applies, so the text again needs several lines, and those beyond
  // the height limit are dropped.
  TextBitmap truncated = TextRenderer::Instance().Render("one two three four five", style);
  EXPECT_EQ(truncated.lines, 1);
  style.maxHeight = 5;
  EXPECT_FALSE(TextRenderer::Instance().Render("one", style).texture) << "not even one line fits";
  // The blank line between the two breaks counts, which makes three lines. A fresh style is used
  // so that the limits set above do not apply.
  EXPECT_EQ(TextRenderer::Instance().Render("a\n\nb", TextStyle{}).lines, 3);
}

TEST(TextRendererTest, AMissingFontIsLoggedAndTheDefaultDraws) {
  testing_support::LogCapture log;
  TextStyle style;
  style.font = "NoSuchFont";
  TextBitmap bitmap = TextRenderer::Instance().Render("Hello", style);
  ASSERT_TRUE(bitmap.texture);
  // The fallback is visible in fontFile, which names the font really used and not the one asked
  // for.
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
  // Counts strongly red pixels in a box whose upper bounds are excluded. It fetches the screen
  // itself, so it must be called after the Step() whose result is wanted. Green has to be zero
  // throughout, since red text over black may vary in strength but not in hue.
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
  // Rows count from the bottom, so rows 44 to 63 are the top 20, enough for a 16-pixel glyph.
  EXPECT_GT(inkIn(0, 44, 20, 64), 10) << "upper left";
  EXPECT_EQ(inkIn(20, 0, 64, 40), 0);
  text->SetAlignment(TextAnchor::LowerRight);
  Step();
  EXPECT_GT(inkIn(44, 0, 64, 20), 10) << "lower right";
  EXPECT_EQ(inkIn(0, 24, 64, 64), 0);
}

}  // namespace
