/*
 * Draws coloured squares through cameras and reads pixels back to check layer masks, camera order,
 * clearing, disabled cameras, unseen frames and sorting. A test places squares and cameras, calls
 * Step to run a frame, then reads a camera's texture with Target or the display with Screen. The
 * last test draws nothing and checks the conversion between screen and world points.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "testing/render/RenderTestSupport.h"

using namespace engine;
using render_test::Describe;
using render_test::Near;

namespace {

// Layer numbers are bit positions in a culling mask: layer 8 is selected by 1u << 8.
constexpr int LAYER_LIQUID = 8;
constexpr int LAYER_LIQUID_FULL = 10;
const Color32 RED{255, 0, 0, 255};
const Color32 CLEAR_GREEN{0, 255, 0, 255};
// What a camera's texture holds where nothing was drawn and the background colour was left at its
// default.
const Color32 CLEAR{0, 0, 0, 0};

// A square one world unit wide of one colour.
SpriteRenderer* Square(const char* name, Color color, Vec3 position, int layer) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  // The texture is white, so the renderer's colour alone decides the pixel.
  auto texture = Texture::Filled(name, 4, 4, Color::White());
  // 4 texels at 4 texels per unit make one world unit, and the pivot in the middle centres the
  // square on its position.
  renderer->SetSprite(std::make_shared<Sprite>(texture, Rect{0, 0, 4, 4}, Vec2{0.5f, 0.5f}, 4.0f));
  renderer->SetColor(color);
  return renderer;
}

// A camera two world units high over the origin.
Camera* MakeCamera(const char* name, std::uint32_t mask, std::shared_ptr<RenderTexture> target, float depth = 0) {
  GameObject* object = GameObject::Create(name);
  // The camera stands at z -10 and the squares lie around z 0, so a smaller z is nearer to it.
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  // The orthographic size is half the view height, so 1 shows two units.
  camera->SetOrthographicSize(1);
  camera->SetCullingMask(mask);
  // A null target makes the camera draw to the screen.
  camera->SetTargetTexture(std::move(target));
  camera->SetDepth(depth);
  return camera;
}

class CameraTest : public render_test::GlRenderTest {};

TEST_F(CameraTest, EachCameraDrawsOnlyItsCullingLayersIntoItsTexture) {
  Square("liquid", {1, 0, 0, 1}, {-0.5f, 0, 0}, LAYER_LIQUID);
  Square("overflow", {0, 1, 0, 1}, {0.5f, 0, 0}, LAYER_LIQUID_FULL);
  auto stage = std::make_shared<RenderTexture>(32, 32, "stage");
  auto full = std::make_shared<RenderTexture>(32, 32, "full");
  MakeCamera("stage camera", 1u << LAYER_LIQUID, stage);
  MakeCamera("full camera", 1u << LAYER_LIQUID_FULL, full);
  Step();

  // The view is 2 x 2 units over 32 x 32 pixels: left square at x 0..16, right at 16..32.
  auto stageImage = Target(*stage);
  EXPECT_TRUE(Near(stageImage.At(8, 16), RED)) << Describe(stageImage.At(8, 16));
  EXPECT_TRUE(Near(stageImage.At(24, 16), CLEAR)) << Describe(stageImage.At(24, 16));
  // One unit is 16 pixels here, so the square covers rows 8 to 24 and row 2 lies below it.
  EXPECT_TRUE(Near(stageImage.At(8, 2), CLEAR)) << "the square is one unit high";
  auto fullImage = Target(*full);
  EXPECT_TRUE(Near(fullImage.At(8, 16), CLEAR)) << Describe(fullImage.At(8, 16));
  EXPECT_TRUE(Near(fullImage.At(24, 16), CLEAR_GREEN)) << Describe(fullImage.At(24, 16));
}

TEST_F(CameraTest, ScreenCamerasDrawInDepthOrderAfterTextureCameras) {
  Square("red", {1, 0, 0, 1}, {0, 0, 0}, 1);
  Square("green", {0, 1, 0, 1}, {0, 0, 0}, 2);
  // Made first but deeper: it must draw last, over the red one.
  Camera* top = MakeCamera("top", 1u << 2, nullptr, 5);
  // Without this the second camera would clear the whole screen and wipe out the blue expected at
  // (2, 2).
  top->SetClearFlags(CameraClearFlags::Nothing);
  // Created second, but its depth of 1 puts it before the camera with depth 5. The square covers
  // only the middle, so the blue background stays visible in the corner.
  MakeCamera("bottom", 1u << 1, nullptr, 1)->SetBackgroundColor({0, 0, 1, 1});
  Step();
  auto screen = Screen();
  EXPECT_TRUE(Near(screen.At(32, 32), CLEAR_GREEN)) << Describe(screen.At(32, 32));
  EXPECT_TRUE(Near(screen.At(2, 2), {0, 0, 255, 255})) << "the first screen camera clears to its colour";
}

TEST_F(CameraTest, InactiveOrDisabledCamerasDrawNothing) {
  Square("red", {1, 0, 0, 1}, {0, 0, 0}, 0);
  auto target = std::make_shared<RenderTexture>(16, 16);
  Camera* camera = MakeCamera("mask", Camera::EVERYTHING, target);
  camera->gameObject()->SetActive(false);
  Step();
  EXPECT_TRUE(Near(Target(*target).At(8, 8), CLEAR));
  camera->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(Near(Target(*target).At(8, 8), RED));
  camera->SetEnabled(false);
  camera->SetBackgroundColor({0, 0, 1, 1});
  Step();
  EXPECT_TRUE(Near(Target(*target).At(8, 8), RED)) << "a disabled camera leaves its texture as it was";
}

// Frames nobody sees draw only what a texture would otherwise keep wrongly:
// a camera's first frame, and the frame after it was disabled while skipped.
TEST_F(CameraTest, FramesNobodySeesDrawTheTexturePicturesLaterFramesShow) {
  bool seen = false;
  // The filter captures the flag by reference, so setting it later changes how the following
  // frames are treated.
  world->SetSeenFilter([&] { return seen; });
  SpriteRenderer* once = Square("drawn once", {1, 0, 0, 1}, {0, 0, 0}, LAYER_LIQUID);
  SpriteRenderer* always = Square("drawn always", {1, 0, 0, 1}, {0, 0, 0}, LAYER_LIQUID_FULL);
  auto mask = std::make_shared<RenderTexture>(16, 16, "mask");
  auto full = std::make_shared<RenderTexture>(16, 16, "full");
  Camera* maskCamera = MakeCamera("mask camera", 1u << LAYER_LIQUID, mask);
  Camera* fullCamera = MakeCamera("full camera", 1u << LAYER_LIQUID_FULL, full);
  // Nobody sees this frame, yet both cameras must draw in it because it is their first. Both
  // textures are now red.
  Step();
  maskCamera->SetEnabled(false);  // its picture is taken in its one frame
  Step();
  Step();
  // The mask camera is already disabled, so its texture has to stay red. The full camera is
  // enabled but skipped, so its texture is still red too and out of date.
  once->SetColor({0, 1, 0, 1});
  always->SetColor({0, 1, 0, 1});
  Step();
  fullCamera->SetEnabled(false);  // after frames that did not draw it
  // This step makes up for the skipped draws and turns the full texture green.
  Step();
  // Blue arrives only after that last draw. At the end, red in the full texture would mean the
  // draw never happened, and blue that it happened too late.
  always->SetColor({0, 0, 1, 1});
  seen = true;
  Step();
  EXPECT_TRUE(Near(Target(*mask).At(8, 8), RED))
      << "the picture of its own frame: " << Describe(Target(*mask).At(8, 8));
  EXPECT_TRUE(Near(Target(*full).At(8, 8), CLEAR_GREEN))
      << "drawn in the frame after it was disabled: " << Describe(Target(*full).At(8, 8));
}

TEST_F(CameraTest, SortingLayerAndOrderDecideWhatIsOnTop) {
  SpriteRenderer* back = Square("back", {1, 0, 0, 1}, {0, 0, 0}, 0);
  SpriteRenderer* front = Square("front", {0, 1, 0, 1}, {0, 0, 0}, 0);
  MakeCamera("main", Camera::EVERYTHING, nullptr);
  // Both squares share one place, so only the order, 2 against 0, can put the first one on top.
  back->SetSortingOrder(2);
  Step();
  EXPECT_TRUE(Near(Screen().At(32, 32), RED)) << "a higher order draws over scene order";
  back->SetSortingOrder(0);
  // The camera is at z -10, so this square is now 9 units away and the other one 11.
  back->transform()->SetPosition({0, 0, -1});
  front->transform()->SetPosition({0, 0, 1});
  Step();
  EXPECT_TRUE(Near(Screen().At(32, 32), RED)) << "with equal orders the nearer object draws on top";
}

TEST(CameraMath, ScreenAndWorldPointsRoundTrip) {
  World world;
  Screen::SetSize(720, 1280);
  GameObject* object = GameObject::Create("camera");
  object->transform()->SetPosition({1, 2, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographicSize(6.4f);
  // The point straight ahead of the camera maps to the middle of the screen. Its z is the distance
  // from the camera, 0 - (-10) = 10.
  Vec3 centre = camera->WorldToScreenPoint({1, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, 360);
  EXPECT_FLOAT_EQ(centre.y, 640);
  EXPECT_FLOAT_EQ(centre.z, 10);
  Vec3 corner = camera->ScreenToWorldPoint({720, 1280, 10});
  // Half the view is 6.4 units high, and at 720 x 1280 half the width is 6.4 * 720 / 1280 = 3.6.
  EXPECT_NEAR(corner.x, 1 + 3.6f, 1e-4);
  EXPECT_NEAR(corner.y, 2 + 6.4f, 1e-4);
  EXPECT_NEAR(corner.z, 0, 1e-4);
}

}  // namespace
