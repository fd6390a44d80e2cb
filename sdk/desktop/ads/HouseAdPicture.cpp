/*
 * Paints a sky gradient over a wavy, bubbly liquid into an RGBA texture. The colours, level, wave
 * and bubbles come from one seeded generator before the pixel loop, so the same seed and size give
 * the same picture.
 */
#include "sdk/desktop/ads/HouseAdPicture.h"

#include <cmath>
#include <random>
#include <vector>

#include "engine/sprite/Texture.h"

namespace sdk {
namespace {

using engine::Color;

// Hue 0..1 at full value, with the given saturation.
Color Hue(float hue, float saturation) {
  // Keeps only the fraction, so 1.05 acts as 0.05. Hue 0.5 gives h = 3 and x = 1, hence {0, 1, 1};
  // at saturation 0.25 that pales to {0.75, 1, 1}.
  const float h = (hue - std::floor(hue)) * 6;
  const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  const float channels[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  const float* c = channels[static_cast<int>(h) % 6];
  auto mix = [&](float v) { return 1 - saturation + saturation * v; };
  return {mix(c[0]), mix(c[1]), mix(c[2]), 1};
}

// The position is in fractions of the picture, the radius in fractions of its height.
struct Bubble {
  float x, y, radius;
};

}  // namespace

std::shared_ptr<engine::Texture> DrawHouseAdPicture(std::uint32_t seed, int width, int height) {
  std::minstd_rand random(seed | 1u);
  std::uniform_real_distribution<float> unit(0, 1);
  const float hue = unit(random);
  const Color skyTop = Hue(hue + 0.5f, 0.25f), skyBottom = Hue(hue + 0.55f, 0.5f);
  const Color liquidTop = Hue(hue, 0.7f), liquidBottom = Hue(hue + 0.05f, 1.0f);
  // The level lies between 0.35 and 0.55 and the wave adds at most 0.04 either way, so the
  // gradients below never divide by zero.
  const float level = 0.35f + 0.2f * unit(random), waves = 2 + 3 * unit(random), phase = 6.3f * unit(random);
  std::vector<Bubble> bubbles(6);
  for (Bubble& bubble : bubbles) bubble = {unit(random), unit(random) * level, 0.02f + 0.04f * unit(random)};

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      const float surface = level + 0.04f * std::sin(u * waves * 6.2832f + phase);
      Color color = v > surface ? Lerp(skyBottom, skyTop, (v - surface) / (1 - surface))
                                : Lerp(liquidBottom, liquidTop, v / surface);
      for (const Bubble& bubble : bubbles) {
        // Scaling by the aspect keeps bubbles round: at 640 by 96, a radius of 0.05 is 4.8 pixels
        // both ways.
        const float dx = (u - bubble.x) * aspect, dy = v - bubble.y;
        // Bubbles are cut off at the surface, and where two overlap the white builds up from 60%
        // to 84%.
        if (v < surface && dx * dx + dy * dy < bubble.radius * bubble.radius) color = Lerp(color, Color::White(), 0.6f);
      }
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = engine::Texture::ToByte(color.r), p[1] = engine::Texture::ToByte(color.g);
      p[2] = engine::Texture::ToByte(color.b), p[3] = 255;
    }
  }
  return std::make_shared<engine::Texture>("house ad", width, height, std::move(pixels));
}

}  // namespace sdk
