#include "game/helpers/Numbers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <random>

namespace MyUtils {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// Reads the part of `rest` before its first dot and leaves what follows the
// dot; no dot left ends it. Versions are compared every frame on the main
// menu, so the parts are read in place.
std::int32_t TakeVersionPart(std::optional<std::string_view>& rest) {
  const size_t dot = rest->find('.');
  const std::string_view part = rest->substr(0, dot);
  std::int32_t value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);  // a non-number part counts as 0
  if (dot == std::string_view::npos)
    rest.reset();
  else
    rest = rest->substr(dot + 1);
  return value;
}

}  // namespace

float Round(float x, int n) {
  double scale = std::pow(10.0, n);
  // Scaling in double keeps 0.125 × 100 an exact half.
  double y = std::nearbyint(static_cast<double>(x) * scale);  // default rounding mode: halves to even
  return static_cast<float>(y / scale);
}

int CompareVersion(std::string_view v1, std::string_view v2) {
  std::optional<std::string_view> a = v1, b = v2;
  while (a && b) {
    const std::int32_t x = TakeVersionPart(a), y = TakeVersionPart(b);
    if (x != y) return x > y ? 1 : -1;
  }
  if (a.has_value() == b.has_value()) return 0;
  return a ? 1 : -1;
}

int Rand(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Rand(float min, float max) {
  if (max <= min) return min;
  // nextafter makes the upper end reachable.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace MyUtils
