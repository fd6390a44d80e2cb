/*
 * Draws the flask logo from back to front: pale glass, clipped liquid with bubbles, gloss,
 * outline, lip and cork, then the shadow. FlaskPath is built anew for the glass, the clip and the
 * outline, because filling and clipping use the path up.
 */
#include "tools/art/SplashArt.h"

#include <cmath>

#include "tools/art/Sprites.h"

namespace art {

namespace {

constexpr double CX = 256, BULB_Y = 306, BULB_R = 168;
constexpr double NECK_W = 96, NECK_TOP = 92;

// The bulb and the neck as one outline.
void FlaskPath(cairo_t* cr) {
  // Half the neck's width seen from the bulb's centre: asin(48 / 168) is about 0.29 rad, so the
  // neck meets the bulb near y = 145.
  const double joint = std::asin((NECK_W / 2) / BULB_R);
  cairo_new_path(cr);
  cairo_move_to(cr, CX - NECK_W / 2, NECK_TOP);
  cairo_line_to(cr, CX - NECK_W / 2, BULB_Y - BULB_R * std::cos(joint));
  // Runs from the left joint around the bottom to the right one, leaving the top open for the
  // neck.
  cairo_arc_negative(cr, CX, BULB_Y, BULB_R, -kPi / 2 - joint, -kPi / 2 + joint - 2 * kPi);
  cairo_line_to(cr, CX + NECK_W / 2, NECK_TOP);
  cairo_close_path(cr);
}

// The liquid's top: a gentle wave across the bulb at `level`.
void LiquidPath(cairo_t* cr, double level) {
  cairo_new_path(cr);
  cairo_move_to(cr, CX - BULB_R, level);
  for (int i = 1; i <= 4; ++i) {
    const double x0 = CX - BULB_R + (i - 1) * BULB_R / 2, x1 = x0 + BULB_R / 2;
    // Odd quarters rise and even ones dip; with both control points 14 away, the curve swings
    // about 10.5 from `level`.
    const double lift = (i % 2 ? -14 : 14);
    cairo_curve_to(cr, x0 + BULB_R / 6, level + lift, x1 - BULB_R / 6, level + lift, x1, level);
  }
  cairo_line_to(cr, CX + BULB_R, 512);
  cairo_line_to(cr, CX - BULB_R, 512);
  cairo_close_path(cr);
}

std::unique_ptr<Canvas> SplashLogo() {
  auto canvas = std::make_unique<Canvas>(512, 512);
  cairo_t* cr = canvas->Cr();

  // Glass: a pale tint behind the liquid.
  FlaskPath(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.55));
  cairo_fill(cr);

  cairo_save(cr);
  FlaskPath(cr);
  cairo_clip(cr);
  LiquidPath(cr, 270);
  SetVerticalGradient(cr, 250, Lighter(palette::SKY, 0.15), BULB_Y + BULB_R, Darker(palette::SKY, 0.25));
  cairo_fill(cr);
  for (auto [x, y, r] :
       {std::array{200.0, 360.0, 16.0}, {292.0, 400.0, 11.0}, {318.0, 320.0, 8.0}, {236.0, 430.0, 7.0}}) {
    CirclePath(cr, x, y, r);
  }
  SetColor(cr, WithAlpha(palette::WHITE, 0.55));
  cairo_fill(cr);
  // The clip has to end here, or the outer half of the outline stroke would be cut off.
  cairo_restore(cr);

  // Gloss on the left of the bulb.
  cairo_new_path(cr);
  cairo_arc(cr, CX, BULB_Y, BULB_R - 30, kPi * 1.02, kPi * 1.32);
  InkStroke(cr, 18, WithAlpha(palette::WHITE, 0.75));

  FlaskPath(cr);
  InkStroke(cr, 12);

  // Lip and cork.
  RoundedRectPath(cr, CX - NECK_W / 2 - 14, NECK_TOP - 10, NECK_W + 28, 26, 12);
  PaintGlyph(cr, 9, palette::CREAM);
  RoundedRectPath(cr, CX - NECK_W / 2 + 8, NECK_TOP - 62, NECK_W - 16, 56, 14);
  PaintShaded(cr, NECK_TOP - 62, NECK_TOP - 6, Hex(0xC98B5A), 9);

  AddDropShadow(*canvas, 8, 8);
  return canvas;
}

}  // namespace

std::vector<ArtJob> SplashArtJobs() { return {{"UI/splash_logo", SplashLogo, nullptr}}; }

}  // namespace art
