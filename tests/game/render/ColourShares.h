#pragma once
// How much of a picture shows a colour, as the eye sorts colours: by hue,
// lighter or darker alike.
#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "testing/render/RenderTestSupport.h"

namespace render_test {

// Hue in degrees, saturation and value 0..1.
struct Hsv {
  float hue;
  float saturation;
  float value;
};

inline Hsv HueOf(float r, float g, float b) {
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), spread = high - low;
  float hue = 0;
  if (spread > 0 && high == r) {
    hue = 60 * std::fmod((g - b) / spread + 6, 6.0f);
  } else if (spread > 0 && high == g) {
    hue = 60 * ((b - r) / spread + 2);
  } else if (spread > 0) {
    hue = 60 * ((r - g) / spread + 4);
  }
  return {hue, high > 0 ? spread / high : 0, high};
}

// The share of the picture in the hue of `liquid`, lighter or darker, and
// the share without colour (grey, white or black).
struct ColourShares {
  double liquid = 0;
  double grey = 0;
};

inline ColourShares SharesOf(const Image& image, engine::Color liquid) {
  const Hsv target = HueOf(liquid.r, liquid.g, liquid.b);
  ColourShares shares;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      engine::Color32 c = image.At(x, y);
      Hsv pixel = HueOf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
      float apart = std::abs(pixel.hue - target.hue);
      apart = std::min(apart, 360 - apart);
      if (pixel.saturation < 0.12f) {
        shares.grey += 1;
      } else if (apart < 20 && pixel.saturation > 0.25f && pixel.value > 0.35f) {
        shares.liquid += 1;
      }
    }
  }
  const double pixels = static_cast<double>(image.width) * image.height;
  return {shares.liquid / pixels, shares.grey / pixels};
}

}  // namespace render_test
