/*
 * Guesses whether a picture is one colour by comparing up to 11 random pixels, each with the one
 * drawn before it. One clear difference settles it as not flat, while a small patch of another
 * colour can be missed.
 */
#include "game/content/FlatColour.h"

#include "engine/sprite/Texture.h"
#include "game/helpers/Numbers.h"

namespace MyUtils {
namespace {

constexpr int SMALL_SIDE = 9;
constexpr int SAMPLES = 10;
constexpr float SAME_COLOUR = 1e-10f;

engine::Color RandomPixel(const engine::Texture& tex) {
  return tex.GetPixel(Rand(0, tex.width()), Rand(0, tex.height()));
}

float SquaredDistance(engine::Color a, engine::Color b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

bool IsTex2DLiquid(const engine::Texture& tex) {
  if (tex.width() <= SMALL_SIDE || tex.height() <= SMALL_SIDE) return true;
  engine::Color reference = RandomPixel(tex);
  for (int i = 0; i < SAMPLES; ++i) {
    engine::Color sample = RandomPixel(tex);
    if (SquaredDistance(sample, reference) >= SAME_COLOUR) return false;
    reference = sample;
  }
  return true;
}

}  // namespace MyUtils
