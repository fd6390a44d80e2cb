// A full 720 x 1280 frame of a typical pour stage on the software GL: a stage
// camera and a full camera rendering the liquid layers into render textures
// shown by masked raw images, a main camera with a few dozen sprites, a water
// mesh, foam particles and a line, and a UI canvas with a gauge, buttons and texts (one of
// them changing every frame). Measured up to the GPU finishing the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
// Both liquid layers are used as bit positions in the cameras' 32-bit culling masks (1u << layer),
// so a layer must stay below 32. Layer 10 becomes the mask 0x400.
constexpr int LAYER_LIQUID = 8;
constexpr int LAYER_LIQUID_FULL = 10;
constexpr int BALLS = 30;

std::shared_ptr<Texture> Disc(const char* name, int size, Color color) {
  auto texture = std::make_shared<Texture>(name, size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      if (dx * dx + dy * dy <= r * r) texture->SetPixel(x, y, color);
    }
  return texture;
}

SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec3 position, int layer) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  return renderer;
}

// The size 6.4 is 1280 / 2 / 100, the 100 being the last argument of the Sprite::Create calls in
// BuildStage, so a change of HEIGHT has to be carried over here by hand. A null target stands for
// no render texture, as the main camera uses it.
Camera* AddCamera(const char* name, std::uint32_t mask, std::shared_ptr<RenderTexture> target, float depth) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetCullingMask(mask);
  camera->SetTargetTexture(std::move(target));
  camera->SetDepth(depth);
  return camera;
}

// The rect is relative to the parent's lower left corner, in the order x, y, width, height. The
// gauge {663, 303, 24, 594} thus sits inside its back {660, 300, 30, 600} with a border of 3 on
// every side.
GameObject* Element(const char* name, GameObject* parent, Rect rect) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>()->PlaceFromLowerLeft(rect);
  return object;
}

// Needs a live World, since the objects are created without naming one. Nothing is returned: the
// caller finds the canvas again through Canvas::RootCanvases().
void BuildStage(int foamParticles) {
  auto outline = Sprite::Create(Disc("outline", 512, {1, 1, 1, 1}), {0.5f, 0.5f}, 100);
  auto ball = Sprite::Create(Disc("ball", 48, {0.2f, 0.6f, 1, 1}), {0.5f, 0.5f}, 100);
  auto drop = Sprite::Create(Disc("drop", 16, {0.2f, 0.6f, 1, 1}), {0.5f, 0.5f}, 100);
  auto decor = Sprite::Create(Texture::Filled("decor", 256, 128, {0.9f, 0.7f, 0.3f, 1}), {0.5f, 0.5f}, 100);

  // The shape's picture behind and the decorations on the main camera.
  AddSprite("full", outline, {0, 1, 1}, 0)->SetSortingOrder(-1);
  for (int i = 0; i < 6; ++i) AddSprite("decor", decor, {-3 + i * 1.2f, -5, 0}, 0);
  // Integer division makes rows of ten: ball 29 is in column 9 of row 2, at x = 2.05, y = -2.6.
  // All the balls share one sprite and so one texture.
  for (int i = 0; i < BALLS; ++i) {
    AddSprite("ball", ball, {-2.0f + (i % 10) * 0.45f, -3.5f + (i / 10) * 0.45f, 0}, 0);
  }
  // Drops on the liquid layers.
  for (int i = 0; i < 12; ++i) AddSprite("drop", drop, {-0.6f + i * 0.1f, 2 - i * 0.3f, 0}, LAYER_LIQUID);
  for (int i = 0; i < 4; ++i) AddSprite("drop", drop, {0.6f, 2 - i * 0.3f, 0}, LAYER_LIQUID_FULL);

  // The water surface.
  GameObject* water = GameObject::Create("water");
  water->SetLayer(LAYER_LIQUID);
  auto mesh = std::make_shared<Mesh>("surface");
  std::vector<Vec3> vertices;
  std::vector<Color> colors;
  std::vector<int> triangles;
  // 41 columns from x = -2.5 to 2.5, each adding a top vertex at an even index and a bottom one at
  // the odd index after it. The colours are pushed in the same order, so vertex and colour counts
  // stay equal.
  for (int i = 0; i <= 40; ++i) {
    float x = -2.5f + i * 0.125f;
    vertices.push_back({x, 0.1f * std::sin(i * 0.7f), 0});
    vertices.push_back({x, -2.5f, 0});
    colors.push_back({1, 1, 1, 1});
    colors.push_back({0, 0, 1, 1});
    // The first column has no left neighbour to join. From the second on, a is the top vertex of
    // the column before: i = 1 gives a = 0 and the triangles 0, 2, 3 and 3, 1, 0. In all 40 quads,
    // 80 triangles.
    if (i > 0) {
      int a = (i - 1) * 2;
      triangles.insert(triangles.end(), {a, a + 2, a + 3, a + 3, a + 1, a});
    }
  }
  mesh->SetVertices(vertices);
  mesh->SetColors(colors);
  mesh->SetTriangles(triangles);
  water->AddComponent<MeshFilter>()->SetMesh(mesh);
  water->AddComponent<MeshRenderer>();

  // Surface foam.
  GameObject* foam = GameObject::Create("foam");
  foam->transform()->SetPosition({0, 0, 0});
  auto* particles = foam->AddComponent<ParticleSystem>();
  particles->main.startSpeed = 0.3f;
  particles->main.startSize = MinMax(0.05f, 0.15f);
  particles->shape.radius = 2.5f;
  // The seed and the start values are set before Emit, so that each run draws the same foam. The
  // particles are emitted once, and the benchmark never calls world.Step(), so the foam is not
  // aged between frames.
  particles->SetRandomSeed(7);
  particles->Emit(foamParticles);
  foam->AddComponent<ParticleSystemRenderer>();

  auto* flow = GameObject::Create("flow")->AddComponent<LineRenderer>();
  flow->SetPositions({{0, 5, 0}, {0.05f, 3, 0}, {0, 1, 0}});
  flow->SetWidth(0.2f, 0.1f);
  // On the liquid layer the line is seen by the stage camera alone and reaches the screen through
  // its texture.
  flow->gameObject()->SetLayer(LAYER_LIQUID);

  // Each texture is shared by the camera that draws into it and the raw image that shows it, so
  // the same pointer must go to both.
  auto stageTexture = std::make_shared<RenderTexture>(WIDTH, HEIGHT, "stage");
  auto fullTexture = std::make_shared<RenderTexture>(WIDTH, HEIGHT, "full");
  AddCamera("stage camera", 1u << LAYER_LIQUID, stageTexture, 1);
  AddCamera("full camera", 1u << LAYER_LIQUID_FULL, fullTexture, 2);
  // Clearing bits 8 and 10 gives 0xFFFFFAFF. Without this the liquid layers would be drawn a
  // second time, straight into the main picture.
  AddCamera("main camera", ~((1u << LAYER_LIQUID) | (1u << LAYER_LIQUID_FULL)), nullptr, 0)
      ->SetBackgroundColor({0.2f, 0.3f, 0.5f, 1});

  // The same size as the window and the render textures, so that the two full-size liquid images
  // cover the screen exactly.
  Canvas::SetScreenSize({WIDTH, HEIGHT});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto liquid = std::make_shared<Material>(std::string(SHADER_LIQUID_MASK));
  liquid->SetTexture("_Mask", Disc("mask", 256, {1, 1, 1, 1}));
  auto* liquidImage = Element("liquid", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  liquidImage->SetTexture(stageTexture);
  liquidImage->SetMaterial(liquid);
  auto* fullImage = Element("liquid full", canvas, {0, 0, WIDTH, HEIGHT})->AddComponent<RawImage>();
  fullImage->SetTexture(fullTexture);
  auto* gaugeBack = Element("slideBG", canvas, {660, 300, 30, 600})->AddComponent<Image>();
  gaugeBack->SetColor({0, 0, 0, 0.4f});
  auto* gauge = Element("slideRank", canvas, {663, 303, 24, 594})->AddComponent<Image>();
  gauge->SetType(Image::Type::Filled);
  gauge->SetFillAmount(0.6f);
  gauge->SetColor({0.98f, 0.86f, 0, 1});
  // Buttons start at x = 40, 210, 380 and 550, the last ending at 700 of 720. Each label is a
  // child of its button, hence its rect starts at 0, 0.
  for (int i = 0; i < 4; ++i) {
    auto* button = Element("button", canvas, {40.0f + i * 170, 40, 150, 90})->AddComponent<Image>();
    button->SetColor({1, 1, 1, 0.9f});
    auto* label = Element("label", button->gameObject(), {0, 0, 150, 90})->AddComponent<Text>();
    // Alternating Cyrillic and Chinese makes the text need glyphs outside the Latin set that the
    // title and the counter use.
    label->SetText(i % 2 ? "Подсказка" : "提示");
    label->SetFontSize(28);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor({0.1f, 0.1f, 0.1f, 1});
  }
  auto* title = Element("title", canvas, {40, 1150, 640, 80})->AddComponent<Text>();
  title->SetText("Level 12");
  title->SetFontSize(48);
}

// Window, world and graphics are declared in this order because locals are destroyed in reverse:
// the graphics go first, while the window they were made from still exists.
void BM_RenderStageFrame(benchmark::State& state) {
  auto window = Window::Open({"bench", WIDTH, HEIGHT, VideoMode::Offscreen});
  World world;
  auto graphics = Graphics::Create(window->sdlWindow());
  if (graphics->IsNull()) {
    state.SkipWithError("no GL context");
    return;
  }
  BuildStage(static_cast<int>(state.range(0)));
  // Has to follow BuildStage, which creates the root canvas; front() on an empty list would be
  // undefined.
  auto* counter =
      Element("coins", Canvas::RootCanvases().front()->gameObject(), {500, 1180, 200, 60})->AddComponent<Text>();
  counter->SetFontSize(32);
  int frame = 0;
  for (auto _ : state) {
    // A new string each frame keeps the text from being the same twice, so the cost of changing it
    // is part of the figure.
    counter->SetText(std::to_string(frame++));
    graphics->Render();
    // Without waiting here the time could end at the submission of the commands, with their
    // drawing left to a later iteration.
    graphics->Finish();
  }
  // Plain counters, read once after the loop and not divided by the number of iterations.
  state.counters["batches"] = graphics->stats().batches;
  state.counters["passes"] = graphics->stats().passes;
  state.counters["triangles"] = graphics->stats().triangles;
}
// The argument is the number of foam particles.
BENCHMARK(BM_RenderStageFrame)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
