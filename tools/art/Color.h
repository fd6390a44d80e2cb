#pragma once
// Colours of the art pipeline: straight (not premultiplied) RGBA in 0..1, and
// the shared palette every picture draws from so the game reads as one set.
#include <optional>
#include <string_view>

namespace art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba Hex(unsigned rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Mix(Rgba a, Rgba b, double t);
inline Rgba Lighter(Rgba c, double t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
inline Rgba Darker(Rgba c, double t) { return Mix(c, Rgba{0.17, 0.1, 0.24, c.a}, t); }
inline Rgba WithAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

// "#rgb", "#rrggbb", "#rrggbbaa" or a palette name ("sky", "berry").
std::optional<Rgba> ParseColor(std::string_view text);

namespace palette {
inline constexpr Rgba INK = Hex(0x3D2C4E);     // every outline stroke
inline constexpr Rgba SHADOW = Hex(0x2A1E3A);  // drop shadows
inline constexpr Rgba WHITE = Hex(0xFFFFFF);
inline constexpr Rgba CREAM = Hex(0xFFF4DC);
inline constexpr Rgba GOLD = Hex(0xFFC83D);
inline constexpr Rgba GOLD_DEEP = Hex(0xF08A1C);
inline constexpr Rgba SKY = Hex(0x6CCFF6);
inline constexpr Rgba BLUE = Hex(0x3A86FF);
inline constexpr Rgba GREEN = Hex(0x4CC46B);
inline constexpr Rgba RED = Hex(0xF2545B);
inline constexpr Rgba PINK = Hex(0xFF7EB6);
inline constexpr Rgba VIOLET = Hex(0x8E6CF0);
inline constexpr Rgba ORANGE = Hex(0xFF9F43);
inline constexpr Rgba SILVER = Hex(0xC9D3E0);
inline constexpr Rgba GRAY = Hex(0x8A94A6);
}  // namespace palette

}  // namespace art
