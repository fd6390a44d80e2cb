/*
 * Paints small emblems with cairo around a given centre. PaintEmblem picks the painter for an enum
 * value, and the painters place their points as fractions of the size, then fill and ink the
 * paths. Stroke widths are fixed in pixels, so a larger emblem gets relatively thinner lines.
 * Later shapes cover earlier ones, which makes the order of calls inside a painter its stacking
 * order.
 */
#include "tools/art/LiquidEmblems.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "tools/art/Canvas.h"

namespace art {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double INK_WIDTH = 3.5;

// Expects the outline as the current path. The fill preserves it so that the same path can be
// stroked, with the ink lying over the edge of the colour.
void Fill(cairo_t* cr, Rgba color) {
  SetColor(cr, color);
  cairo_fill_preserve(cr);
  InkStroke(cr, INK_WIDTH);
}

// Two rolling waves across the drop, white on an ink edge.
void PaintWave(cairo_t* cr, double cx, double cy, double s) {
  for (double row : {-0.18, 0.18}) {
    const double y = cy + row * s;
    // Each row is stroked twice along the same curve, 9 px of ink and then 4 px of white, which
    // leaves 2.5 px of ink showing on either side. Swapping the two would hide the white.
    for (const auto& [width, color] : {std::pair{9.0, palette::INK}, std::pair{4.0, palette::WHITE}}) {
      cairo_move_to(cr, cx - 0.5 * s, y);
      cairo_curve_to(cr, cx - 0.3 * s, y - 0.2 * s, cx - 0.15 * s, y - 0.2 * s, cx, y);
      cairo_curve_to(cr, cx + 0.15 * s, y + 0.2 * s, cx + 0.3 * s, y + 0.2 * s, cx + 0.5 * s, y);
      InkStroke(cr, width, color);
    }
  }
}

// A round fruit slice: rind, pith and segments in the liquid's colour.
void PaintSlice(cairo_t* cr, double cx, double cy, double s, Rgba tint) {
  const double r = 0.5 * s;
  CirclePath(cr, cx, cy, r);
  Fill(cr, Darker(tint, 0.15));
  CirclePath(cr, cx, cy, r * 0.8);
  SetColor(cr, Lighter(tint, 0.8));
  cairo_fill(cr);
  // Each segment spans 60 degrees less 0.12 rad at both ends, so pith shows between neighbours. It
  // starts a little way out from the centre along its own middle line, which keeps the six tips
  // apart; cairo_arc adds the straight side from there to the rim.
  for (int i = 0; i < 6; ++i) {
    const double a0 = i * PI / 3 + 0.12, a1 = (i + 1) * PI / 3 - 0.12;
    cairo_move_to(cr, cx + 0.12 * r * std::cos((a0 + a1) / 2), cy + 0.12 * r * std::sin((a0 + a1) / 2));
    cairo_arc(cr, cx, cy, r * 0.68, a0, a1);
    cairo_close_path(cr);
  }
  SetColor(cr, Lighter(tint, 0.25));
  cairo_fill(cr);
}

void PaintStrawberry(cairo_t* cr, double cx, double cy, double s) {
  // The fruit is laid out on a grid of ten units across the size, with the tip 5 units below the
  // centre.
  const double u = s / 10;
  cairo_move_to(cr, cx, cy + 5 * u);
  cairo_curve_to(cr, cx - 3 * u, cy + 3 * u, cx - 5 * u, cy, cx - 4.2 * u, cy - 2.6 * u);
  cairo_curve_to(cr, cx - 3.4 * u, cy - 4.6 * u, cx + 3.4 * u, cy - 4.6 * u, cx + 4.2 * u, cy - 2.6 * u);
  cairo_curve_to(cr, cx + 5 * u, cy, cx + 3 * u, cy + 3 * u, cx, cy + 5 * u);
  cairo_close_path(cr);
  Fill(cr, Hex(0xE63946));
  const double seeds[][2] = {{-2, -1}, {0, -1.4}, {2, -1}, {-1, 1}, {1, 1}, {0, 3}};
  for (const auto& [x, y] : seeds) {
    // Without a new sub-path, cairo_arc would draw a line from the previous seed to this one. The
    // six ellipses gather in one path and are filled together.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + x * u, cy + y * u);
    cairo_scale(cr, 0.32 * u, 0.5 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
  }
  SetColor(cr, Hex(0xFFE45C));
  cairo_fill(cr);
  // Leaves on top.
  for (int side : {-1, 0, 1}) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * 1.8 * u, cy - 4 * u);
    cairo_rotate(cr, side * 0.7);
    cairo_scale(cr, 1.1 * u, 2 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    // The restore has to come before Fill, because cairo shapes the pen by the transform in force
    // when it strokes. Under the 1.1 by 2 unit scale the ink would be far too thick and uneven.
    cairo_restore(cr);
    Fill(cr, palette::GREEN);
  }
}

void PaintRound(cairo_t* cr, double x, double y, double r, Rgba color) {
  CirclePath(cr, x, y, r);
  Fill(cr, color);
  // The highlight's far edge lies about 0.75 r from the centre, so it stays inside the circle and
  // clear of the ink.
  CirclePath(cr, x - 0.35 * r, y - 0.35 * r, 0.25 * r);
  SetColor(cr, WithAlpha(palette::WHITE, 0.8));
  cairo_fill(cr);
}

// A bunch of six, three over two over one.
void PaintGrapes(cairo_t* cr, double cx, double cy, double s, Rgba tint) {
  const double r = 0.13 * s;
  // Columns count in grape radii and rows in fractions of the size. Columns two apart put
  // neighbouring centres 2 r apart, so the grapes of a row touch.
  const double rows[][2] = {{-2, -0.3}, {0, -0.3}, {2, -0.3}, {-1, 0.05}, {1, 0.05}, {0, 0.4}};
  for (const auto& [column, row] : rows) PaintRound(cr, cx + column * r, cy + row * s, r, Darker(tint, 0.25));
  // The stalk starts at the top edge of the middle grape in the upper row.
  cairo_move_to(cr, cx, cy - 0.3 * s - r);
  cairo_curve_to(cr, cx, cy - 0.5 * s, cx + 0.1 * s, cy - 0.55 * s, cx + 0.2 * s, cy - 0.55 * s);
  InkStroke(cr, INK_WIDTH);
}

void PaintLeaf(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The transform stays in force while filling and stroking. It holds no scaling, so the ink keeps
  // its width, and the leaf leans with its tip to the left.
  cairo_rotate(cr, -0.6);
  const double h = 0.55 * s, w = 0.3 * s;
  cairo_move_to(cr, 0, -h);
  cairo_curve_to(cr, w * 1.4, -h * 0.4, w * 1.2, h * 0.6, 0, h);
  cairo_curve_to(cr, -w * 1.2, h * 0.6, -w * 1.4, -h * 0.4, 0, -h);
  cairo_close_path(cr);
  Fill(cr, Hex(0x3FA34D));
  cairo_move_to(cr, 0, -h * 0.7);
  // The midrib runs past the blade's end at h to 1.05 h, which gives the leaf a short stem.
  cairo_line_to(cr, 0, h * 1.05);
  // Each pair of veins leaves the midrib 0.25 h below its outer ends, so the veins slope up
  // towards the tip.
  for (double y : {-0.3, 0.1, 0.45}) {
    cairo_move_to(cr, 0, y * h + 0.25 * h);
    cairo_line_to(cr, -0.45 * w, y * h);
    cairo_move_to(cr, 0, y * h + 0.25 * h);
    cairo_line_to(cr, 0.45 * w, y * h);
  }
  InkStroke(cr, 2.5);
  cairo_restore(cr);
}

// Rising fizz: bubbles of three sizes.
void PaintFizz(cairo_t* cr, double cx, double cy, double s) {
  const double bubbles[][3] = {{-0.2, 0.25, 0.17}, {0.2, 0.05, 0.13}, {-0.05, -0.3, 0.1}, {0.28, -0.38, 0.07}};
  for (const auto& [x, y, r] : bubbles) {
    CirclePath(cr, cx + x * s, cy + y * s, r * s);
    // The fill is translucent, so the drop's colour shows through the bubbles.
    Fill(cr, WithAlpha(palette::WHITE, 0.35));
    CirclePath(cr, cx + (x - 0.4 * r) * s, cy + (y - 0.4 * r) * s, 0.3 * r * s);
    SetColor(cr, palette::WHITE);
    cairo_fill(cr);
  }
}

// Cow spots.
void PaintSpots(cairo_t* cr, double cx, double cy, double s) {
  const double spots[][4] = {
      {-0.22, -0.12, 0.2, 0.15}, {0.22, 0.2, 0.16, 0.12}, {0.2, -0.3, 0.09, 0.07}, {-0.18, 0.32, 0.08, 0.07}};
  for (const auto& [x, y, rx, ry] : spots) {
    cairo_save(cr);
    cairo_translate(cr, cx + x * s, cy + y * s);
    // The tilt follows from the horizontal offset: the spot at -0.22 turns by -0.66 rad and the
    // one at 0.22 by 0.66, so the two sides lean opposite ways.
    cairo_rotate(cr, x * 3);
    cairo_scale(cr, rx * s, ry * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    SetColor(cr, palette::INK);
    cairo_fill(cr);
  }
}

// Three berries, each with a star-shaped crown.
void PaintBerries(cairo_t* cr, double cx, double cy, double s, Rgba tint) {
  const double r = 0.2 * s;
  // The lower centres are 0.44 of the size apart and the radii add up to 0.4, so the berries sit
  // close without overlapping.
  const double berries[][2] = {{-0.22, 0.16}, {0.22, 0.16}, {0, -0.2}};
  for (const auto& [x, y] : berries) {
    PaintRound(cr, cx + x * s, cy + y * s, r, Darker(tint, 0.2));
    StarPath(cr, cx + x * s, cy + y * s - 0.1 * r, 0.38 * r, 0.45, 0.2);
    SetColor(cr, palette::INK);
    cairo_fill(cr);
  }
}

// A gum bubble with its shine.
void PaintBubble(cairo_t* cr, double cx, double cy, double s, Rgba tint) {
  CirclePath(cr, cx, cy, 0.45 * s);
  Fill(cr, Lighter(tint, 0.45));
  // Angles grow clockwise on screen because y points down, so 1.1 to 1.45 pi is an arc at the
  // upper left.
  cairo_arc(cr, cx, cy, 0.3 * s, PI * 1.1, PI * 1.45);
  InkStroke(cr, 5, palette::WHITE);
  CirclePath(cr, cx + 0.18 * s, cy - 0.2 * s, 0.06 * s);
  SetColor(cr, palette::WHITE);
  cairo_fill(cr);
}

void HexagonPath(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at the top and bottom and upright sides left and right,
    // which the honeycomb's spacing relies on.
    const double a = PI / 6 + i * PI / 3;
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Three cells of honeycomb.
void PaintHoneycomb(cairo_t* cr, double cx, double cy, double s, Rgba tint) {
  // Half a cell's width is r * sqrt(3) / 2, and the rows are 1.5 r apart. That puts the three
  // centres r * sqrt(3) from one another, so the cells share their sides without gaps.
  const double r = 0.24 * s, dx = r * std::sqrt(3.0) / 2;
  const double cells[][2] = {{-dx, -0.75 * r}, {dx, -0.75 * r}, {0, 0.75 * r}};
  for (const auto& [x, y] : cells) {
    HexagonPath(cr, cx + x, cy + y, r);
    Fill(cr, Lighter(tint, 0.4));
    HexagonPath(cr, cx + x, cy + y, 0.55 * r);
    SetColor(cr, Darker(tint, 0.1));
    cairo_fill(cr);
  }
}

}  // namespace

// The tint matters for the slice, grapes, berries, bubble and honeycomb; the other emblems have
// fixed colours and ignore it.
void PaintEmblem(cairo_t* cr, Emblem emblem, double cx, double cy, double size, Rgba tint) {
  switch (emblem) {
    case Emblem::Wave: PaintWave(cr, cx, cy, size); break;
    case Emblem::Slice: PaintSlice(cr, cx, cy, size, tint); break;
    case Emblem::Strawberry: PaintStrawberry(cr, cx, cy, size); break;
    case Emblem::Grapes: PaintGrapes(cr, cx, cy, size, tint); break;
    case Emblem::Leaf: PaintLeaf(cr, cx, cy, size); break;
    case Emblem::Fizz: PaintFizz(cr, cx, cy, size); break;
    case Emblem::Spots: PaintSpots(cr, cx, cy, size); break;
    case Emblem::Berries: PaintBerries(cr, cx, cy, size, tint); break;
    case Emblem::Bubble: PaintBubble(cr, cx, cy, size, tint); break;
    case Emblem::Honeycomb: PaintHoneycomb(cr, cx, cy, size, tint); break;
  }
}

}  // namespace art
