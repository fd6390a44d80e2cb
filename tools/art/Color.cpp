/*
 * Blends colours channel by channel and turns text into a colour, by exact palette name or by hex
 * digits; text that fits neither form yields nullopt.
 */
#include "tools/art/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace art {

// t is not clamped: 0 gives a, 1 gives b, and values outside extrapolate.
Rgba Mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {

constexpr std::array<std::pair<std::string_view, unsigned>, 30> kNamed{{
    {"ink", 0x3D2C4E},    {"dark", 0x3D2C4E},   {"white", 0xFFFFFF},  {"cream", 0xFFF4DC},  {"red", 0xF2545B},
    {"berry", 0xD6336C},  {"coral", 0xFF7F6B},  {"orange", 0xFF9F43}, {"peach", 0xFFC29E},  {"yellow", 0xFFD23F},
    {"lemon", 0xFFF07A},  {"gold", 0xFFC83D},   {"lime", 0xA6E05A},   {"green", 0x4CC46B},  {"leaf", 0x2FA85A},
    {"mint", 0x7FE0C0},   {"teal", 0x2EC4B6},   {"sky", 0x6CCFF6},    {"blue", 0x3A86FF},   {"navy", 0x2B4C9B},
    {"violet", 0x8E6CF0}, {"purple", 0xB15FD6}, {"pink", 0xFF7EB6},   {"rose", 0xFFB3D1},   {"sand", 0xF2D49B},
    {"wood", 0xC98B55},   {"brown", 0xA8693D},  {"choco", 0x6B3E26},  {"silver", 0xC9D3E0}, {"gray", 0x8A94A6},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters because tolower is undefined for negative char values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<Rgba> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    // Names must match in case too, unlike hex digits.
    for (const auto& [name, rgb] : kNamed) {
      if (name == text) return Hex(rgb);
    }
    return std::nullopt;
  }
  std::string digits(text.substr(1));
  // Doubles each digit, so #fa0 reads as ffaa00.
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Alpha starts at 1 and stays so with six digits; eight digits replace it, as 80 at the end
  // gives 128 / 255, about 0.5.
  std::array<double, 4> channels{0, 0, 0, 1};
  for (size_t i = 0; i < digits.size(); i += 2) {
    int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = (hi * 16 + lo) / 255.0;
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace art
