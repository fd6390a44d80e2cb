/*
 * Draws UI elements through the real renderer and compares single screen pixels with expected
 * colours. Each test builds elements under the fixture's canvas, calls Step to render a frame and
 * then reads the screen, so a changed property needs another Step before it can be seen. The tests
 * cover partial fills, group alpha, rectangular clipping, texture tiling and pictures that a
 * second camera renders into a texture for a RawImage. Coordinates start at the lower-left corner,
 * and comparisons go through Near to absorb rounding.
 */
#include <memory>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "testing/TreeProperties.h"
#include "testing/render/RenderTestSupport.h"

using namespace engine;
using render_test::Describe;
using render_test::MakeElement;
using render_test::Near;

namespace {

const Color32 WHITE{255, 255, 255, 255};
const Color32 UI_BLACK{0, 0, 0, 255};

class UiRenderTest : public render_test::CanvasRenderTest {
 protected:
  // Adds an image over the whole screen with neither sprite nor colour set, which is expected to
  // draw as plain white.
  Image* FullImage() { return MakeElement("image", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<Image>(); }
};

// One fill setting with points to sample. The meaning of origin depends on the method: for
// Vertical 0 is the bottom and 1 the top, for Horizontal 0 is left and 1 right, and for Radial360
// 0 is the bottom and 2 the top.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  // Sample points (screen pixels) expected drawn and expected empty.
  std::vector<std::pair<int, int>> drawn;
  std::vector<std::pair<int, int>> empty;
};

// Samples lie close to the expected edge but not on it, so rounding there does not matter. A
// vertical fill of 0.25 covers 16 of 64 rows: row 14 must be white and row 18 black.
TEST_F(UiRenderTest, FilledImagesShowTheirFillAmount) {
  const FillCase cases[] = {
      {"vertical from bottom", Image::FillMethod::Vertical, 0, 0.25f, true, {{32, 4}, {32, 14}}, {{32, 18}, {32, 60}}},
      {"vertical from top", Image::FillMethod::Vertical, 1, 0.5f, true, {{32, 60}, {32, 34}}, {{32, 30}, {32, 2}}},
      {"horizontal from left",
       Image::FillMethod::Horizontal,
       0,
       0.75f,
       true,
       {{4, 32}, {46, 32}},
       {{50, 32}, {62, 32}}},
      {"horizontal from right",
       Image::FillMethod::Horizontal,
       1,
       0.5f,
       true,
       {{62, 32}, {34, 32}},
       {{30, 32}, {2, 32}}},
      // A quarter turn clockwise from the top is the upper-right quarter.
      {"radial quarter",
       Image::FillMethod::Radial360,
       2,
       0.25f,
       true,
       {{48, 48}, {60, 60}},
       {{16, 48}, {48, 16}, {16, 16}}},
      {"radial three quarters anticlockwise",
       Image::FillMethod::Radial360,
       0,
       0.75f,
       false,
       {{48, 16}, {48, 48}, {16, 48}},
       {{16, 16}}},
      {"nothing", Image::FillMethod::Vertical, 0, 0.0f, true, {}, {{32, 1}, {32, 32}}},
  };
  Image* image = FullImage();
  image->SetType(Image::Type::Filled);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The image is reused across cases, so all four settings are written each time; one left out
    // would carry over from the case before.
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    Step();
    auto screen = Screen();
    for (auto [x, y] : c.drawn)
      EXPECT_TRUE(Near(screen.At(x, y), WHITE)) << x << "," << y << " " << Describe(screen.At(x, y));
    for (auto [x, y] : c.empty)
      EXPECT_TRUE(Near(screen.At(x, y), UI_BLACK)) << x << "," << y << " " << Describe(screen.At(x, y));
  }
}

TEST_F(UiRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  // The group sits on the canvas, the image's parent, so its alpha must reach the child: 0.5 * 0.5
  // = 0.25, and 255 * 0.25 is about 64 over black.
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* image = FullImage();
  image->SetColor({1, 1, 1, 0.5f});
  Step();
  // A quarter of white over black.
  EXPECT_TRUE(Near(Screen().At(32, 32), {64, 64, 64, 255}, 3)) << Describe(Screen().At(32, 32));
  canvas->GetComponent<CanvasGroup>()->SetAlpha(0);
  Step();
  EXPECT_TRUE(Near(Screen().At(32, 32), UI_BLACK));
}

TEST_F(UiRenderTest, RectMaskClipsWhatLiesBelowIt) {
  GameObject* viewport = MakeElement("viewport", canvas, {16, 16, 32, 32});
  viewport->AddComponent<RectMask2D>();
  // Placed relative to the viewport's corner at (16, 16), the item covers the whole screen from
  // (0, 0) to (64, 64). Black outside the viewport can thus come from the mask alone.
  MakeElement("item", viewport, {-16, -16, 64, 64})->AddComponent<Image>();
  Step();
  auto screen = Screen();
  EXPECT_TRUE(Near(screen.At(32, 32), WHITE));
  // Just inside the upper-left corner of the clip area, which spans 16 to 48 both ways.
  EXPECT_TRUE(Near(screen.At(17, 46), WHITE));
  EXPECT_TRUE(Near(screen.At(8, 32), UI_BLACK)) << Describe(screen.At(8, 32));
  EXPECT_TRUE(Near(screen.At(32, 56), UI_BLACK)) << Describe(screen.At(32, 56));
}

TEST_F(UiRenderTest, RawImageShowsACameraPictureOfTheSameFrame) {
  GameObject* square = GameObject::Create("liquid");
  square->SetLayer(8);
  auto* sprite = square->AddComponent<SpriteRenderer>();
  // Four pixels at 4 pixels per unit make a square one unit wide, centred on the origin.
  sprite->SetSprite(Sprite::Create(Texture::Filled("red", 4, 4, {1, 0, 0, 1}), {0.5f, 0.5f}, 4));
  GameObject* cameraObject = GameObject::Create("stage camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  // A size of 1 is half the view's height, so the square picture shows 2 by 2 units and the red
  // square fills its middle, from 0.25 to 0.75 both ways.
  camera->SetOrthographicSize(1);
  // The mask has just the bit of layer 8, the layer given to the square above.
  camera->SetCullingMask(1u << 8);
  camera->SetTargetTexture(std::make_shared<RenderTexture>(32, 32));
  auto* raw = MakeElement("liquid image", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  // The image and the camera share one texture. A single Step must therefore render the camera
  // before the canvas, or the image would show an empty picture.
  raw->SetTexture(camera->targetTexture());
  // Show only the left half of the picture across the whole screen.
  raw->SetUvRect({0, 0, 0.5f, 1});
  Step();
  auto screen = Screen();
  EXPECT_TRUE(Near(screen.At(2, 32), UI_BLACK)) << "the left quarter of the picture is empty";
  // Column 48 shows u = 0.75 * 0.5, about 0.375, which lies inside the square's 0.25 to 0.75.
  EXPECT_TRUE(Near(screen.At(48, 32), {255, 0, 0, 255})) << Describe(screen.At(48, 32));
  EXPECT_TRUE(Near(screen.At(48, 2), UI_BLACK)) << "the square is half the picture high";
}

// A background pattern is one tile shown many times through its uvRect: a
// repeating texture tiles it, a clamped one smears its edge.
TEST_F(UiRenderTest, ARepeatingTextureTilesAcrossAUvRectBeyondOne) {
  auto tile = std::make_shared<Texture>("tile", 2, 1);
  tile->SetPixel(0, 0, {0, 0, 0, 1});
  tile->SetPixel(1, 0, {1, 1, 1, 1});
  // Point filtering keeps the two texels pure black and white; blending between them would give
  // greys at the samples.
  tile->SetFilterMode(FilterMode::Point);
  auto* raw = MakeElement("pattern", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  raw->SetTexture(tile);
  raw->SetUvRect({0, 0, 4, 1});  // four tiles across, 16 pixels each
  for (const char* wrap : {"repeat", "clamp"}) {
    SCOPED_TRACE(wrap);
    raw->Configure(testing_support::TreeProperties({{"wrap", std::string(wrap)}}));
    Step();
    auto screen = Screen();
    const bool repeats = std::string_view(wrap) == "repeat";
    // Column 36 falls at u of about 2.28. Repeating keeps the fraction 0.28, the black texel,
    // while clamping stays at the white right edge. Columns 60 and 4 look the same in both modes
    // and serve as controls.
    EXPECT_TRUE(Near(screen.At(36, 32), repeats ? UI_BLACK : WHITE)) << Describe(screen.At(36, 32));
    EXPECT_TRUE(Near(screen.At(60, 32), WHITE)) << Describe(screen.At(60, 32));
    EXPECT_TRUE(Near(screen.At(4, 32), UI_BLACK)) << Describe(screen.At(4, 32));
  }
}

TEST_F(UiRenderTest, HalfTransparentCameraPicturesKeepTheirColour) {
  GameObject* drop = GameObject::Create("drop");
  drop->SetLayer(8);
  auto* sprite = drop->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(Texture::Filled("red", 4, 4, {1, 0, 0, 1}), {0.5f, 0.5f}, 1));
  sprite->SetColor({1, 0, 0, 0.5f});
  GameObject* cameraObject = GameObject::Create("stage camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetCullingMask(1u << 8);
  camera->SetTargetTexture(std::make_shared<RenderTexture>(16, 16));
  // Created before the RawImage so that it is drawn beneath it.
  FullImage();  // white behind
  MakeElement("liquid image", canvas, {0, 0, WIDTH, HEIGHT})
      ->AddComponent<RawImage>()
      ->SetTexture(camera->targetTexture());
  Step();
  // Half red over white, not darkened by the picture's transparent background.
  EXPECT_TRUE(Near(Screen().At(32, 32), {255, 128, 128, 255}, 4)) << Describe(Screen().At(32, 32));
}

}  // namespace
