#include "tools/art/FailureArt.h"

#include <array>
#include <cmath>

#include "tools/art/Sprites.h"

namespace art {
namespace {

constexpr int SIZE = 192;
constexpr double INK = 7;
constexpr Rgba LIQUID = palette::SKY;

// The glass all three pictures show, open at the top: the rim from x 44 to
// 148 at y 36, the foot at y 176.
void GlassPath(cairo_t* cr) {
  cairo_move_to(cr, 44, 36);
  cairo_line_to(cr, 58, 160);
  cairo_curve_to(cr, 60, 172, 68, 176, 80, 176);
  cairo_line_to(cr, 112, 176);
  cairo_curve_to(cr, 124, 176, 132, 172, 134, 160);
  cairo_line_to(cr, 148, 36);
}

void PaintLiquid(cairo_t* cr, double top, double bottom) {
  SetVerticalGradient(cr, top, Lighter(LIQUID, 0.35), bottom, LIQUID);
}

// The glass with liquid from `level` down, then its edge and a gloss stripe.
void PaintGlass(cairo_t* cr, double level) {
  GlassPath(cr);
  cairo_close_path(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.45));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, level, SIZE, SIZE - level);
  PaintLiquid(cr, level, 176);
  cairo_fill(cr);
  cairo_move_to(cr, 0, level);
  cairo_line_to(cr, SIZE, level);
  InkStroke(cr, 4, WithAlpha(palette::INK, 0.6));
  cairo_restore(cr);
  GlassPath(cr);
  InkStroke(cr, INK);
  cairo_move_to(cr, 62, 52);
  cairo_line_to(cr, 70, 140);
  InkStroke(cr, 8, WithAlpha(palette::WHITE, 0.7));
}

// A drop of `height` px at (x, y), its tip turned by `degrees` from pointing up.
void DropAt(cairo_t* cr, double x, double y, double height, double degrees) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kPi / 180);
  DropPath(cr, 0, 0, height);
  PaintLiquid(cr, -height / 2, height / 2);
  cairo_fill_preserve(cr);
  InkStroke(cr, 4);
  cairo_restore(cr);
}

// A drop flying away from (fromX, fromY): its tip trails towards it.
void FlyingDrop(cairo_t* cr, double fromX, double fromY, double x, double y, double height) {
  DropAt(cr, x, y, height, std::atan2(fromX - x, y - fromY) * 180 / kPi);
}

// Short of its mark: a low liquid, the dashed mark near the rim and an arrow
// pointing up to it.
std::unique_ptr<Canvas> NotEnough() {
  auto c = std::make_unique<Canvas>(SIZE, SIZE);
  cairo_t* cr = c->Cr();
  PaintGlass(cr, 134);
  const double dashes[] = {12, 9};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 56, 58);
  cairo_line_to(cr, 136, 58);
  InkStroke(cr, 6, palette::GOLD_DEEP);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 96, 68);
  cairo_line_to(cr, 122, 96);
  cairo_line_to(cr, 106, 96);
  cairo_line_to(cr, 106, 124);
  cairo_line_to(cr, 86, 124);
  cairo_line_to(cr, 86, 96);
  cairo_line_to(cr, 70, 96);
  cairo_close_path(cr);
  PaintGlyph(cr, 5, palette::GOLD);
  AddDropShadow(*c, 4, 4);
  return c;
}

// Running over: a dome of liquid above the rim, streams down both sides and
// a puddle at the foot.
std::unique_ptr<Canvas> TooMuch() {
  auto c = std::make_unique<Canvas>(SIZE, SIZE);
  cairo_t* cr = c->Cr();
  cairo_save(cr);
  cairo_scale(cr, 1, 0.12);
  cairo_arc(cr, 96, 180 / 0.12, 80, 0, 2 * kPi);
  cairo_restore(cr);
  PaintLiquid(cr, 172, 188);
  cairo_fill_preserve(cr);
  InkStroke(cr, 4);
  PaintGlass(cr, 36);
  // The dome and the streams, one outline.
  cairo_move_to(cr, 30, 118);
  cairo_curve_to(cr, 24, 118, 24, 110, 26, 104);
  cairo_line_to(cr, 38, 40);
  cairo_curve_to(cr, 46, 14, 146, 14, 154, 40);
  cairo_line_to(cr, 162, 86);
  cairo_curve_to(cr, 164, 96, 152, 98, 150, 88);
  cairo_line_to(cr, 142, 44);
  cairo_curve_to(cr, 120, 36, 72, 36, 50, 44);
  cairo_line_to(cr, 36, 110);
  cairo_curve_to(cr, 36, 116, 34, 118, 30, 118);
  cairo_close_path(cr);
  PaintLiquid(cr, 16, 118);
  cairo_fill_preserve(cr);
  InkStroke(cr, 5);
  DropAt(cr, 172, 122, 22, 0);
  DropAt(cr, 18, 146, 18, 0);
  cairo_move_to(cr, 74, 28);
  cairo_curve_to(cr, 86, 22, 106, 22, 118, 26);
  InkStroke(cr, 6, WithAlpha(palette::WHITE, 0.75));
  AddDropShadow(*c, 4, 4);
  return c;
}

// Burst: a star of the bang behind a glass broken off jaggedly half way,
// its top flying off in shards and the liquid flying out in drops.
std::unique_ptr<Canvas> Burst() {
  auto c = std::make_unique<Canvas>(SIZE, SIZE);
  cairo_t* cr = c->Cr();
  cairo_new_sub_path(cr);
  for (int i = 0; i < 24; ++i) {
    const double a = i * kPi / 12, r = (i % 2) ? 58 : 90;
    cairo_line_to(cr, 96 + r * std::cos(a), 92 + r * std::sin(a));
  }
  cairo_close_path(cr);
  SetRadialGradient(cr, 96, 92, 90, palette::WHITE, palette::GOLD);
  cairo_fill_preserve(cr);
  InkStroke(cr, 5);

  // The lower half of the glass, its top edge broken off unevenly.
  auto brokenGlass = [cr] {
    cairo_move_to(cr, 52, 112);
    cairo_line_to(cr, 58, 160);
    cairo_curve_to(cr, 60, 172, 68, 176, 80, 176);
    cairo_line_to(cr, 112, 176);
    cairo_curve_to(cr, 124, 176, 132, 172, 134, 160);
    cairo_line_to(cr, 138, 124);
    cairo_line_to(cr, 120, 134);
    cairo_line_to(cr, 108, 116);
    cairo_line_to(cr, 84, 130);
    cairo_line_to(cr, 70, 104);
    cairo_close_path(cr);
  };
  brokenGlass();
  SetColor(cr, WithAlpha(palette::WHITE, 0.6));
  cairo_fill(cr);
  cairo_save(cr);
  brokenGlass();
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 140, SIZE, SIZE);
  PaintLiquid(cr, 140, 176);
  cairo_fill(cr);
  cairo_restore(cr);
  brokenGlass();
  InkStroke(cr, INK);

  // Shards of the top, thrown apart.
  auto shard = [cr](double x, double y, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * kPi / 180);
    cairo_move_to(cr, -12, -8);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, 4, 14);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColor(cr, WithAlpha(palette::WHITE, 0.85));
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
  };
  shard(40, 40, -20);
  shard(158, 58, 35);
  for (auto [x, y, height] : {std::array{84.0, 36.0, 30.0}, std::array{136.0, 30.0, 22.0}, std::array{30.0, 94.0, 26.0},
                              std::array{166.0, 112.0, 26.0}, std::array{20.0, 152.0, 18.0}}) {
    FlyingDrop(cr, 96, 112, x, y, height);
  }
  AddDropShadow(*c, 4, 4);
  return c;
}

}  // namespace

std::vector<ArtJob> FailureArtJobs() {
  return {{"UI/fail_not_enough", NotEnough, nullptr},
          {"UI/fail_too_much", TooMuch, nullptr},
          {"UI/fail_burst", Burst, nullptr}};
}

}  // namespace art
