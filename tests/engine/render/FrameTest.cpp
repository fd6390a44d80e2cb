/*
 * Renders whole frames and checks them by the null renderer's counts or by pixels read back. It
 * covers batching, meshes, lines, particles, screenshots and one combined scene compared with a
 * stored picture. Each scene is built first and then stepped, and later changes show after the
 * next step. In the pixel tests a camera of size 1 shows 2 x 2 units on a screen of 64 x 64, so
 * one unit is 32 pixels, the origin is at (32, 32) and rows count up from the bottom.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "testing/TestSupport.h"
#include "testing/render/RenderTestSupport.h"

using namespace engine;
using render_test::Describe;
using render_test::Near;

namespace {

SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vec3 position, int layer = 0) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  return renderer;
}

Camera* AddCamera(float size, std::uint32_t mask = Camera::EVERYTHING) {
  GameObject* object = GameObject::Create("camera");
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographicSize(size);
  camera->SetCullingMask(mask);
  // Opaque black, so a pixel that nothing covers reads {0, 0, 0, 255}.
  camera->SetBackgroundColor({0, 0, 0, 1});
  return camera;
}

TEST(NullRendererTest, NeighboursSharingTextureAndMaterialDrawAsOneBatch) {
  World world;
  auto graphics = Graphics::CreateNull(720, 1280);
  // Once attached, the renderer draws in world.Step(), so the stats below belong to the last step.
  graphics->AttachTo(world);
  auto sheet = Sprite::Create(Texture::Filled("sheet", 8, 8, Color::White()));
  auto other = Sprite::Create(Texture::Filled("other", 8, 8, Color::White()));
  // Five sprites with one texture and one material make a single batch, at two triangles each: 10.
  for (int i = 0; i < 5; ++i) AddSprite("ball", sheet, {i * 0.1f, 0, 0});
  AddCamera(5);
  world.Step();
  EXPECT_EQ(graphics->stats().passes, 2) << "the camera and the overlay";
  EXPECT_EQ(graphics->stats().batches, 1);
  EXPECT_EQ(graphics->stats().triangles, 10);

  // A sprite of another texture sorted between them splits the run.
  AddSprite("between", other, {0, 0, 0})->SetSortingOrder(1);
  // In sorting order the run is now sheet, other, sheet. The last sprite shares its texture with
  // the balls but cannot join their batch without being drawn too early, hence three.
  AddSprite("after", sheet, {0, 0, 0})->SetSortingOrder(2);
  world.Step();
  EXPECT_EQ(graphics->stats().batches, 3);

  // Layers outside the culling mask are not drawn at all.
  AddCamera(5, 1u << 7);
  world.Step();
  EXPECT_EQ(graphics->stats().batches, 3);
}

TEST(NullRendererTest, HasNoPixelsToScreenshot) {
  World world;
  auto graphics = Graphics::CreateNull(64, 64);
  // Renders once first, so the empty pixels come from the null renderer and not from a frame that
  // was never drawn.
  graphics->Render();
  EXPECT_TRUE(graphics->ReadPixels().empty());
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  EXPECT_FALSE(WriteScreenshot(dir / "shot.png"));
  EXPECT_TRUE(log.Contains("null renderer"));
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

class FrameTest : public render_test::GlRenderTest {};

TEST_F(FrameTest, MeshesBlendTheirVertexColours) {
  GameObject* object = GameObject::Create("water");
  auto mesh = std::make_shared<Mesh>("strip");
  // A square from (-1, -1) to (1, 1): white along the top, blue along the bottom.
  mesh->SetVertices({{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}});
  mesh->SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
  // The corners are top left, top right, bottom left, bottom right. The two triangles share the
  // diagonal from 0 to 3 and together fill the square.
  mesh->SetTriangles({0, 1, 3, 3, 2, 0});
  object->AddComponent<MeshFilter>()->SetMesh(mesh);
  object->AddComponent<MeshRenderer>();
  AddCamera(1);
  Step();
  auto screen = Screen();
  // The centre of the top row lies half a pixel below the edge, so its colour is already about two
  // steps off pure white; the tolerance allows for this.
  EXPECT_TRUE(Near(screen.At(32, 63), {255, 255, 255, 255}, 6)) << Describe(screen.At(32, 63));
  EXPECT_TRUE(Near(screen.At(32, 0), {0, 0, 255, 255}, 6)) << Describe(screen.At(32, 0));
  EXPECT_TRUE(Near(screen.At(32, 32), {128, 128, 255, 255}, 6)) << Describe(screen.At(32, 32));

  testing_support::LogCapture log;
  // The mesh has four vertices, so index 7 is out of range. The mesh is then left out with a log
  // message and the black background shows.
  mesh->SetTriangles({0, 1, 7});
  Step();
  EXPECT_TRUE(log.Contains("outside its vertices"));
  EXPECT_TRUE(Near(Screen().At(32, 32), {0, 0, 0, 255}));
}

TEST_F(FrameTest, LinesHaveTheirWidthAndColours) {
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  // The count makes room for the points, which are then set by index.
  line->SetPositionCount(2);
  line->SetPosition(0, {-1, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->SetWidth(0.25f, 0.25f);
  line->SetColors({1, 0, 0, 1}, {0, 1, 0, 1});
  AddCamera(1);
  Step();
  auto screen = Screen();
  // Column 2 is about 4 % along the line, so red has already lost a little; hence a lower bound
  // and not an exact colour.
  EXPECT_GT(screen.At(2, 32).r, 200);
  EXPECT_GT(screen.At(61, 32).g, 200);
  EXPECT_TRUE(Near(screen.At(32, 40), {0, 0, 0, 255}))
      << "a quarter unit wide is 8 pixels: " << Describe(screen.At(32, 40));
  // Eight pixels around row 32 reach from 28 to 36, so row 34 is inside. Halfway along, red and
  // green are mixed equally.
  EXPECT_TRUE(Near(screen.At(32, 34), {128, 128, 0, 255}, 8)) << Describe(screen.At(32, 34));
}

TEST_F(FrameTest, ParticlesAreDrawnWhereTheyAreInTheirColour) {
  GameObject* object = GameObject::Create("foam");
  object->transform()->SetPosition({0.5f, 0.5f, 0});
  auto* system = object->AddComponent<ParticleSystem>();
  // Nothing may be emitted before the call to Emit. Zero speed, radius and angle keep the particle
  // exactly at the emitter, which is pixel (48, 48).
  system->main.playOnAwake = false;
  system->main.startSpeed = 0;
  system->main.startSize = 0.5f;
  system->main.startColor = {1, 0, 0, 1};
  system->shape.radius = 0;
  system->shape.angle = 0;
  object->AddComponent<ParticleSystemRenderer>();
  AddCamera(1);
  Step();
  EXPECT_TRUE(Near(Screen().At(48, 48), {0, 0, 0, 255})) << "no particles yet";
  system->Emit(1);
  Step();
  auto screen = Screen();
  // The dot is solid at its centre and fades out before its quad's edge.
  EXPECT_TRUE(Near(screen.At(48, 48), {255, 0, 0, 255}, 40)) << Describe(screen.At(48, 48));
  // A size of 0.5 is 16 pixels, so the quad ends at column 56 and column 55 lies in the faded rim.
  EXPECT_LT(screen.At(55, 48).r, screen.At(50, 48).r);
  EXPECT_TRUE(Near(screen.At(16, 16), {0, 0, 0, 255}));
  // Moving the emitter leaves live particles where they are.
  object->transform()->SetPosition({-0.5f, -0.5f, 0});
  Step();
  EXPECT_GT(Screen().At(48, 48).r, 200);
  system->Clear();
  Step();
  EXPECT_TRUE(Near(Screen().At(48, 48), {0, 0, 0, 255}));
}

TEST_F(FrameTest, ScreenshotHoldsTheFrame) {
  // With the pivot at the lower left corner and 4 texels per unit, the sprite spans 0 to 1 on both
  // axes, which is pixels 32 to 64.
  AddSprite("red", Sprite::Create(Texture::Filled("red", 4, 4, {1, 0, 0, 1}), {0, 0}, 4), {0, 0, 0});
  AddCamera(1);
  Step();
  testing_support::TempDir dir;
  ASSERT_TRUE(WriteScreenshot(dir / "shot.png"));
  std::ifstream in(dir / "shot.png", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Decoding the written file checks the encoding as well as the picture.
  auto shot = DecodeTexture(bytes, "shot");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), WIDTH);
  ASSERT_EQ(shot->height(), HEIGHT);
  // The sprite fills the upper-right quarter.
  EXPECT_EQ(shot->GetPixel(48, 48), (Color{1, 0, 0, 1}));
  // Together the three points fix the orientation: a picture flipped either way would lose the red
  // at (48, 48).
  EXPECT_EQ(shot->GetPixel(16, 16), (Color{0, 0, 0, 1}));
  EXPECT_EQ(shot->GetPixel(16, 48), (Color{0, 0, 0, 1}));
}

// A small stage: a camera rendering the liquid layer into a texture shown by
// a masked raw image, sprites in three sorting orders, a mesh, a line and
// overlay UI with a filled gauge and a label.
TEST_F(FrameTest, StageMatchesItsReferencePicture) {
  auto ball = std::make_shared<Texture>("ball", 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // 3.5 is the middle of eight texels. The limit of 12 leaves a disc six texels wide with its
      // corners cut: at (1, 1) the sum is 6.25 + 6.25 = 12.5, which is outside.
      float dx = x - 3.5f, dy = y - 3.5f;
      ball->SetPixel(x, y, dx * dx + dy * dy <= 12 ? Color{0.2f, 0.6f, 1, 1} : Color::Clear());
    }
  auto ballSprite = Sprite::Create(ball, {0.5f, 0.5f}, 16);
  // At 16 texels per unit a ball's quad is half a unit wide and the balls are 0.3 apart, so
  // neighbouring quads overlap. Heights alternate between -0.6 and -0.4.
  for (int i = 0; i < 6; ++i) AddSprite("ball", ballSprite, {-0.75f + i * 0.3f, -0.6f + (i % 2) * 0.2f, 0}, 8);
  AddSprite("back", Sprite::Create(Texture::Filled("back", 4, 4, {0.9f, 0.8f, 0.2f, 1}), {0.5f, 0.5f}, 2), {0, 0.4f, 1})
      ->SetSortingOrder(-1);
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-0.9f, 0.9f, 0}, {0, 0.6f, 0}, {0.9f, 0.9f, 0}});
  line->SetWidth(0.1f, 0.04f);
  line->SetColors({1, 0, 0, 1}, {1, 1, 1, 1});

  auto stage = std::make_shared<RenderTexture>(32, 32, "stage");
  // Only layer 8, the balls, goes into the stage texture. The second camera draws all other
  // layers, so the balls reach the screen only through the raw image.
  Camera* stageCamera = AddCamera(1, 1u << 8);
  stageCamera->SetTargetTexture(stage);
  // A transparent background lets the scene show through the raw image between the balls.
  stageCamera->SetBackgroundColor(Color::Clear());
  AddCamera(1, ~(1u << 8))->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});

  GameObject* canvas = render_test::MakeCanvas(WIDTH, HEIGHT);
  auto mask = std::make_shared<Texture>("mask", 4, 4);
  // Only the two lower rows of four are set, so the liquid shows in the lower half of the image.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) mask->SetPixel(x, y, Color::White());
  auto liquid = std::make_shared<Material>(std::string(SHADER_LIQUID_MASK));
  liquid->SetTexture("_Mask", mask);
  auto* raw = render_test::MakeElement("liquid", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  raw->SetTexture(stage);
  raw->SetMaterial(liquid);
  auto* gauge = render_test::MakeElement("gauge", canvas, {56, 4, 6, 56})->AddComponent<engine::Image>();
  gauge->SetType(engine::Image::Type::Filled);
  gauge->SetFillAmount(0.6f);
  gauge->SetColor({0.98f, 0.86f, 0, 1});
  auto* label = render_test::MakeElement("label", canvas, {2, 44, 40, 18})->AddComponent<Text>();
  label->SetText("Lv 12");
  label->SetFontSize(14);
  Step();

  auto screen = Screen();
  render_test::ExpectLooksLikeReference(screen, testing_support::SourceDir() / "tests/engine/render/reference",
                                        "stage");
}

}  // namespace
