#include "game/helpers/Numbers.h"

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace MyUtils {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

std::vector<std::int32_t> VersionParts(std::string_view version) {
  std::vector<std::int32_t> parts;
  size_t start = 0;
  while (true) {
    size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    std::int32_t value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);  // a non-number part counts as 0
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

float Round(float x, int n) {
  double scale = std::pow(10.0, n);
  // Scaling in double keeps 0.125 × 100 an exact half.
  double y = std::nearbyint(static_cast<double>(x) * scale);  // default rounding mode: halves to even
  return static_cast<float>(y / scale);
}

int CompareVersion(std::string_view v1, std::string_view v2) {
  auto a = VersionParts(v1);
  auto b = VersionParts(v2);
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() > b.size() ? 1 : -1;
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
