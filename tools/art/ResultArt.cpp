#include "tools/art/ResultArt.h"

#include <cmath>

#include "tools/art/Sprites.h"

namespace art {
namespace {

// Soft sun rays fading out from the centre; drawn white, faint, so they
// brighten whatever background they sit on.
std::unique_ptr<Canvas> ResultRays() {
  constexpr int size = 512;
  constexpr int rays = 14;
  auto c = std::make_unique<Canvas>(size, size);
  cairo_t* cr = c->Cr();
  const double centre = size / 2.0, reach = size / 2.0;
  for (int i = 0; i < rays; ++i) {
    const double a = 2 * kPi * i / rays, half = kPi / rays * 0.55;
    cairo_move_to(cr, centre, centre);
    cairo_line_to(cr, centre + reach * std::cos(a - half), centre + reach * std::sin(a - half));
    cairo_line_to(cr, centre + reach * std::cos(a + half), centre + reach * std::sin(a + half));
    cairo_close_path(cr);
  }
  SetRadialGradient(cr, centre, centre, reach, WithAlpha(palette::WHITE, 0.55), WithAlpha(palette::WHITE, 0));
  cairo_fill(cr);
  cairo_arc(cr, centre, centre, reach * 0.55, 0, 2 * kPi);
  SetRadialGradient(cr, centre, centre, reach * 0.55, WithAlpha(palette::WHITE, 0.45), WithAlpha(palette::WHITE, 0));
  cairo_fill(cr);
  return c;
}

// The pill behind the coin counter: the coin sits over its left end.
std::unique_ptr<Canvas> CoinPill() {
  auto c = std::make_unique<Canvas>(220, 72);
  cairo_t* cr = c->Cr();
  RoundedRectPath(cr, 24, 10, 190, 52, 26);
  SetColor(cr, WithAlpha(palette::CREAM, 0.95));
  cairo_fill_preserve(cr);
  InkStroke(cr, 4);
  return c;
}

std::unique_ptr<Canvas> GiftGlow() {
  auto c = std::make_unique<Canvas>(256, 256);
  cairo_t* cr = c->Cr();
  cairo_arc(cr, 128, 128, 126, 0, 2 * kPi);
  SetRadialGradient(cr, 128, 128, 126, WithAlpha(palette::GOLD, 0.85), WithAlpha(palette::GOLD, 0));
  cairo_fill(cr);
  return c;
}

// A panel with the lip, rim and shadow of the small tiles, kept at their
// widths instead of growing with the panel.
std::unique_ptr<Canvas> Panel(int width, int height, double radius, Rgba color = palette::CREAM) {
  constexpr double x = 10, y = 8, lip = 12, ink = 6;
  const double w = width - 2 * x, h = height - y - lip - 14;
  auto c = std::make_unique<Canvas>(width, height);
  cairo_t* cr = c->Cr();
  PaintSlab(cr, x, y, w, h, radius, lip, color);
  RoundedRectPath(cr, x, y, w, h + lip, radius);
  InkStroke(cr, ink);
  AddDropShadow(*c, 6, 6);
  return c;
}

}  // namespace

std::vector<ArtJob> ResultArtJobs() {
  return {{"UI/result_rays", ResultRays, nullptr},
          {"UI/coin_pill", CoinPill, nullptr},
          {"UI/gift_glow", GiftGlow, nullptr},
          {"UI/daily_day", [] { return Panel(140, 170, 24, palette::WHITE); }, nullptr},
          // Drawn at the size they are shown, so their rims keep one width.
          {"UI/panel_daily", [] { return Panel(660, 640, 44); }, nullptr},
          {"UI/panel_gift", [] { return Panel(600, 560, 44); }, nullptr},
          {"UI/panel_trivia", [] { return Panel(600, 150, 36); }, nullptr}};
}

}  // namespace art
