/*
 * Gives render tests an off-screen GL renderer and the means to judge its pictures. The fixture
 * makes a world, opens a window and a graphics object attached to that world, and skips the test
 * with a reason if a step fails; tests then step the world and read pixels back as images. Images
 * are compared by single colours or by the share of pixels that differ from a stored PNG.
 */
#include "testing/render/RenderTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Clock.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/sprite/Texture.h"

namespace render_test {

engine::Color32 Image::At(int x, int y) const {
  // Pixels lie row after row, four bytes each: in a 64 px wide image, At(3, 2) starts at byte (2 *
  // 64 + 3) * 4 = 524. Nothing checks the range, so x and y must lie inside the image.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::optional<OffscreenRenderer> OpenOffscreen(engine::World& world, int width, int height, std::string& whyNot) {
  // Mesa's software GL rasterises in this thread unless told otherwise:
  // ctest runs tests side by side, and raster threads of their own would only
  // contend for the same cores. The pictures are the same.
  setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
  OffscreenRenderer renderer;
  renderer.window = engine::Window::Open({"render test", width, height, engine::VideoMode::Offscreen});
  if (!renderer.window->sdlWindow()) {
    whyNot = "no off-screen window on this machine";
    return std::nullopt;
  }
  // The GL library stays loaded for the whole run: unloading the driver
  // between tests costs time and leaves its allocations unnamed for the leak
  // checker.
  static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  // The static keeps the first attempt's result, so after a failed load each later call gives up
  // here too.
  if (!glLoaded) {
    whyNot = std::string("no GL library: ") + SDL_GetError();
    return std::nullopt;
  }
  renderer.graphics = engine::Graphics::Create(renderer.window->sdlWindow());
  if (renderer.graphics->IsNull()) {
    whyNot = "no GL context could be made on this machine";
    return std::nullopt;
  }
  renderer.graphics->AttachTo(world);
  return renderer;
}

Image OffscreenRenderer::Screen() const {
  auto size = graphics->screenSize();
  return {size.width, size.height, graphics->ReadPixels()};
}

// The world comes first because the renderer attaches to it. A skip here leaves the graphics
// pointer null and the test body unrun, but TearDown still runs, which is why it checks the
// renderer before using it.
void GlRenderTest::SetUp() {
  world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
  std::string whyNot;
  renderer_ = OpenOffscreen(*world, WIDTH, HEIGHT, whyNot);
  if (!renderer_) GTEST_SKIP() << whyNot;
  graphics = renderer_->graphics.get();
}

void GlRenderTest::TearDown() {
  graphics = nullptr;
  // The renderer goes before the world it draws, the window last.
  if (renderer_) renderer_->graphics.reset();
  world.reset();
  renderer_.reset();
}

void GlRenderTest::Step() { world->Step(); }

Image GlRenderTest::Screen() { return renderer_->Screen(); }

Image GlRenderTest::Target(engine::RenderTexture& texture) {
  // The read-back fills the texture's own pixels, so it has to come before they are copied into
  // the image.
  EXPECT_TRUE(graphics->ReadPixels(texture));
  auto pixels = texture.pixels();
  return {texture.width(), texture.height(), {pixels.begin(), pixels.end()}};
}

// Each channel is judged alone: with a tolerance of 3, being off by 3 in all four passes and being
// off by 4 in one fails.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string Describe(engine::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

double DifferenceFromReference(const Image& image, const std::filesystem::path& reference, int tolerance) {
  std::ifstream in(reference, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto expected = engine::DecodeTexture(bytes, "reference");
  if (!expected || expected->width() != image.width || expected->height() != image.height) return 1.0;
  auto pixels = expected->pixels();
  std::size_t off = 0, count = static_cast<std::size_t>(image.width) * image.height;
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) {
      if (std::abs(int(pixels[i * 4 + c]) - int(image.rgba[i * 4 + c])) > tolerance) {
        // A pixel counts once however many of its channels are off, so the result is a share of
        // pixels and not of channels.
        ++off;
        break;
      }
    }
  }
  return static_cast<double>(off) / static_cast<double>(count);
}

void SaveForInspection(const Image& image, const std::string& name) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("brimble-render-" + name + ".png");
  if (engine::WritePng(path, image.width, image.height, image.rgba)) {
    std::printf("wrote %s\n", path.string().c_str());
  }
}

void ExpectLooksLikeReference(const Image& image, const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path reference = folder / (name + ".png");
  if (std::getenv("BRIMBLE_WRITE_REFERENCE")) {
    // A failed write ends this function, so the image is not then compared with an older
    // reference. After a successful write the comparison still runs, against the file just
    // written.
    ASSERT_TRUE(engine::WritePng(reference, image.width, image.height, image.rgba));
  }
  const double unlike = DifferenceFromReference(image, reference, 24);
  // For a 64 x 64 image of 4096 pixels, 40 unlike pixels (0.0098) pass and 41 (0.0100098) fail.
  if (unlike > 0.01) SaveForInspection(image, name);
  EXPECT_LE(unlike, 0.01) << "share of pixels unlike " << reference;
}

}  // namespace render_test
