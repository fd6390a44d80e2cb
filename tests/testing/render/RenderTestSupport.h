#pragma once
// A headless GL renderer on an off-screen window (SDL's offscreen driver), a fresh World per
// test, and pixel helpers. Tests skip (saying why) only when no GL context
// can be made at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

namespace render_test {

// RGBA8 pixels, rows bottom-up, as read back.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  engine::Color32 At(int x, int y) const;
};

// A GL renderer drawing `world` into an off-screen window.
struct OffscreenRenderer {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Graphics> graphics;
  Image Screen() const;
};
// Nothing, with the reason in `whyNot`, when no GL context can be made.
std::optional<OffscreenRenderer> OpenOffscreen(engine::World& world, int width, int height, std::string& whyNot);

class GlRenderTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 64;
  static constexpr int HEIGHT = 64;

  void SetUp() override;
  void TearDown() override;

  // One frame through the world's Render stage.
  void Step();
  Image Screen();
  Image Target(engine::RenderTexture& texture);

  std::unique_ptr<engine::World> world;
  engine::Graphics* graphics = nullptr;

 private:
  std::optional<OffscreenRenderer> renderer_;
};

// Whether every channel is within `tolerance` of the expected colour.
bool Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3);
std::string Describe(engine::Color32 color);

// The fraction of pixels further than `tolerance` (per channel) from the
// reference picture; 1 when the sizes differ or the reference is unreadable.
double DifferenceFromReference(const Image& image, const std::filesystem::path& reference, int tolerance);
// Writes the image next to the test binary's working folder for inspection
// when a comparison fails, or to create a reference.
void SaveForInspection(const Image& image, const std::string& name);
// Expects the image to look like the reference picture `folder`/`name`.png:
// at most 1 % of its pixels further than 24 per channel, since rasterisers
// differ a little at edges and in glyph hinting. BRIMBLE_WRITE_REFERENCE set
// writes the reference first; an image unlike it is saved for inspection.
void ExpectLooksLikeReference(const Image& image, const std::filesystem::path& folder, const std::string& name);

}  // namespace render_test
