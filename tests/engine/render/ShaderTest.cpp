/*
 * Draws with shaders that materials choose by name and reads the pixels back: a masked liquid, a
 * mask that fades at top and bottom, a sprite outline, and what happens when a shader cannot be
 * used. The material or the renderer's property block carries the values, an element on the canvas
 * or a sprite uses them, and Step draws the frame. A value changed between steps takes effect in
 * the next one, so a test can run through several settings with one scene.
 */
#include <cmath>
#include <memory>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "testing/TestSupport.h"
#include "testing/render/RenderTestSupport.h"

using namespace engine;
using render_test::Describe;
using render_test::MakeElement;
using render_test::Near;

namespace {

const Color32 GREEN{0, 255, 0, 255};
const Color32 BLACK{0, 0, 0, 255};

using ShaderTest = render_test::CanvasRenderTest;

// The left half opaque, the right half transparent.
std::shared_ptr<Texture> HalfMask() {
  auto mask = std::make_shared<Texture>("mask", 8, 8);
  // Columns 4 to 7 are never written and stay transparent.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) mask->SetPixel(x, y, {1, 1, 1, 1});
  // Point filtering keeps the edge sharp at the middle of the screen; smooth filtering would blend
  // the two halves there.
  mask->SetFilterMode(FilterMode::Point);
  return mask;
}

TEST_F(ShaderTest, MaskedLiquidShowsOnlyInsideTheMask) {
  auto liquid = std::make_shared<Material>(std::string(SHADER_LIQUID_MASK));
  liquid->SetTexture("_Mask", HalfMask());
  auto* raw = MakeElement("liquid", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  raw->SetTexture(Texture::Filled("water", 4, 4, {0, 1, 0, 1}));
  raw->SetMaterial(liquid);
  Step();
  auto screen = Screen();
  EXPECT_TRUE(Near(screen.At(10, 32), GREEN)) << Describe(screen.At(10, 32));
  EXPECT_TRUE(Near(screen.At(54, 32), BLACK)) << Describe(screen.At(54, 32));

  // A copy whose mask is cleared draws the overflowed liquid everywhere.
  auto full = std::make_shared<Material>(*liquid);
  // A null texture takes the mask away, and the shader then draws without one.
  full->SetTexture("_Mask", nullptr);
  raw->SetMaterial(full);
  Step();
  EXPECT_TRUE(Near(Screen().At(54, 32), GREEN)) << Describe(Screen().At(54, 32));
  EXPECT_TRUE(liquid->HasTexture("_Mask")) << "the copy's change leaves the original alone";
}

TEST_F(ShaderTest, SoftVerticalMaskFadesOverItsBands) {
  auto soft = std::make_shared<Material>(std::string(SHADER_UI_SOFT_VERTICAL_MASK));
  // Fractions of the screen height from the top: fade in from 0.125 to 0.375,
  // solid to 0.625, fade out to 0.875.
  soft->SetFloat("_yRangeTop", 0.25f);
  // The top band lies above _yMin and the bottom band below _yMax: 0.375 - 0.25 = 0.125 and 0.625
  // + 0.25 = 0.875.
  soft->SetFloat("_yMin", 0.375f);
  soft->SetFloat("_yMax", 0.625f);
  soft->SetFloat("_yRangeBottom", 0.25f);
  Image* image = MakeElement("list", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<Image>();
  image->SetMaterial(soft);
  Step();
  auto screen = Screen();
  // Captures the picture by reference, so after the second Step it reads the new one.
  auto alphaAtFromTop = [&](float fromTop) {
    // Turns a fraction from the top into a row counted from the bottom. For 0.25 this is 0.75 * 64
    // - 0.5 = 47.5, rounded to row 48.
    int row = static_cast<int>(std::lround((1 - fromTop) * HEIGHT - 0.5f));
    // The image is white over black, so a colour channel equals the alpha.
    return screen.At(32, row).g / 255.0f;
  };
  EXPECT_NEAR(alphaAtFromTop(0.05f), 0.0f, 0.02f);
  // The centre of row 48 is about 0.242 from the top and not exactly 0.25, so the tolerance is
  // wider here than in the flat parts.
  EXPECT_NEAR(alphaAtFromTop(0.25f), 0.5f, 0.05f);
  EXPECT_NEAR(alphaAtFromTop(0.5f), 1.0f, 0.02f);
  EXPECT_NEAR(alphaAtFromTop(0.75f), 0.5f, 0.05f);
  EXPECT_NEAR(alphaAtFromTop(0.95f), 0.0f, 0.02f);
  float previous = -1;
  // A step of 0.03 is nearly two rows, so each sample falls on a new row and can be strictly
  // brighter than the last.
  for (float t = 0.13f; t < 0.37f; t += 0.03f) {
    EXPECT_GT(alphaAtFromTop(t), previous) << "fades in steadily at " << t;
    previous = alphaAtFromTop(t);
  }

  // A top band of zero (a list resting at its top) is a hard edge at _yMin.
  soft->SetFloat("_yRangeTop", 0);
  // The edge is now 0.125 * 64 = 8 rows below the top; the samples at 0.1 and 0.15 lie on either
  // side of it.
  soft->SetFloat("_yMin", 0.125f);
  Step();
  screen = Screen();
  EXPECT_NEAR(alphaAtFromTop(0.1f), 0.0f, 0.02f);
  EXPECT_NEAR(alphaAtFromTop(0.15f), 1.0f, 0.02f);
}

TEST_F(ShaderTest, SpriteOutlineFollowsThePerRendererValues) {
  // A 4 x 4 opaque square in the middle of an 8 x 8 transparent texture.
  auto texture = std::make_shared<Texture>("shape", 8, 8);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) texture->SetPixel(x, y, {1, 1, 1, 1});
  texture->SetFilterMode(FilterMode::Point);
  GameObject* object = GameObject::Create("shape");
  auto* renderer = object->AddComponent<SpriteRenderer>();
  // 8 texels at 4 per unit fill the whole view, which is two units high.
  renderer->SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 4));  // 2 x 2 world units
  renderer->SetSharedMaterial(std::make_shared<Material>(std::string(SHADER_SPRITE_OUTLINE)));
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->SetOrthographicSize(1);
  // Each texel is 8 x 8 screen pixels; the square covers 16..48.
  Step();
  EXPECT_TRUE(Near(Screen().At(20, 32), {255, 255, 255, 255})) << "no outline while _Outline is unset";

  // The values go into this renderer's own block, so the shared material is not changed.
  renderer->propertyBlock().SetFloat("_Outline", 1);
  renderer->propertyBlock().SetColor("_OutlineColor", {0, 0, 1, 1});
  Step();
  auto screen = Screen();
  // The outline recolours the outermost texels of the shape itself: columns 16 to 24 are its edge,
  // while (28, 28) is one texel further in. Nothing is added outside the shape.
  EXPECT_TRUE(Near(screen.At(20, 32), {0, 0, 255, 255})) << "edge texel: " << Describe(screen.At(20, 32));
  EXPECT_TRUE(Near(screen.At(28, 28), {255, 255, 255, 255})) << "inner texel: " << Describe(screen.At(28, 28));
  EXPECT_TRUE(Near(screen.At(8, 32), {0, 0, 0, 0}))
      << "outside the shape, the camera's clear colour: " << Describe(screen.At(8, 32));

  renderer->propertyBlock().SetFloat("_Outline", 0);
  Step();
  EXPECT_TRUE(Near(Screen().At(20, 32), {255, 255, 255, 255}));
}

TEST_F(ShaderTest, AShaderThatDoesNotCompileDrawsWithTheDefault) {
  Shader::Register({"Test/Broken", "void main() { o_Color = undefinedThing; }", {}, {}, {}});
  auto broken = std::make_shared<Material>("Test/Broken");
  // The default shader still applies the material's _Color, so the image comes out green and not
  // white.
  broken->SetColor("_Color", {0, 1, 0, 1});
  Image* image = MakeElement("image", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<Image>();
  image->SetMaterial(broken);
  // Opened after the material is set and before the step, because the compile error is reported
  // when the image is drawn.
  testing_support::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("\"Test/Broken\" does not compile"));
  EXPECT_TRUE(Near(Screen().At(32, 32), GREEN)) << Describe(Screen().At(32, 32));
  // This material has no _Color, so the fallback draws the image in plain white.
  image->SetMaterial(std::make_shared<Material>("No/SuchShader"));
  Step();
  EXPECT_TRUE(log.Contains("no shader named \"No/SuchShader\""));
  EXPECT_TRUE(Near(Screen().At(32, 32), {255, 255, 255, 255}));
}

}  // namespace
