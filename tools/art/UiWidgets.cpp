// Panels, buttons and game pieces of the interface.
#include <cmath>
#include <iterator>
#include <utility>

#include "tools/art/Sprites.h"
#include "tools/art/UiSprites.h"

namespace art {

namespace {

using Painter = std::unique_ptr<Canvas> (*)();

// Painters here draw on a fresh canvas from this helper and hand its ownership to the caller
// through the returned pointer.
std::unique_ptr<Canvas> Blank(int w, int h) { return std::make_unique<Canvas>(w, h); }

std::unique_ptr<Canvas> Panel() {
  auto c = Blank(256, 256);
  // The tile ends at x = 244 and y = 232, so the side margins are equal at 12 while 24 rows stay
  // free below against 10 above.
  PaintTile(*c, 12, 10, 232, 222, 40, palette::CREAM);
  return c;
}

std::unique_ptr<Canvas> Header() {
  auto c = Blank(384, 112);
  cairo_t* cr = c->Cr();
  // One set of offsets draws both tails, because side flips their sign: the left tail runs from x
  // = 42 out to 6, the right one from 342 out to 378. The point at 22 lies nearer the band than
  // its neighbours at 36 and cuts the notch.
  for (int side : {-1, 1}) {  // ribbon tails
    const double x = 192 + side * 150;
    cairo_move_to(cr, x, 34);
    cairo_line_to(cr, x + side * 36, 34);
    cairo_line_to(cr, x + side * 22, 58);
    cairo_line_to(cr, x + side * 36, 82);
    cairo_line_to(cr, x, 82);
    cairo_close_path(cr);
    PaintShaded(cr, 34, 82, Darker(palette::PINK, 0.2), 6);
  }
  // The band spans x = 40 to 344, so painting it after the tails hides their inner edges at 42 and
  // 342.
  RoundedRectPath(cr, 40, 18, 304, 68, 22);
  PaintShaded(cr, 18, 86, palette::PINK, 7);
  RoundedRectPath(cr, 60, 26, 264, 14, 7);
  SetColor(cr, WithAlpha(palette::WHITE, 0.35));
  cairo_fill(cr);
  // The shadow call comes after the last drawing step here and in the other painters that use it,
  // so parts added to a sprite belong above it.
  AddDropShadow(*c);
  return c;
}

// A Painter takes no arguments, so the table cannot pass a colour. The small wrappers below each
// fix one, and the shared geometry keeps the buttons the same size.
std::unique_ptr<Canvas> Button(Rgba color) {
  auto c = Blank(256, 104);
  PaintTile(*c, 10, 8, 236, 76, 38, color);
  return c;
}
std::unique_ptr<Canvas> ButtonGreen() { return Button(palette::GREEN); }
std::unique_ptr<Canvas> ButtonBlue() { return Button(palette::BLUE); }
std::unique_ptr<Canvas> ButtonOrange() { return Button(palette::ORANGE); }
std::unique_ptr<Canvas> ButtonPink() { return Button(palette::PINK); }
std::unique_ptr<Canvas> ButtonGray() { return Button(palette::SILVER); }

std::unique_ptr<Canvas> ButtonRound() {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  // Two discs of equal radius sit 6 apart. The darker one goes first, so that only its lower edge
  // shows under the face and reads as thickness.
  CirclePath(cr, 64, 66, 52);
  SetColor(cr, Darker(palette::GOLD, 0.3));
  cairo_fill(cr);
  CirclePath(cr, 64, 60, 52);
  SetVerticalGradient(cr, 8, Lighter(palette::GOLD, 0.35), 112, palette::GOLD);
  cairo_fill(cr);
  cairo_new_path(cr);
  // One outline goes round both discs, with no line between face and rim. The first arc runs over
  // the top of the face and ends at (116, 60); cairo_arc then adds a straight line to the second
  // arc's start at (116, 66). That arc runs round the bottom to (12, 66), and closing the path
  // draws the left side.
  cairo_arc(cr, 64, 60, 52, kPi, 2 * kPi);
  cairo_arc(cr, 64, 66, 52, 0, kPi);
  cairo_close_path(cr);
  InkStroke(cr, 6);
  AddDropShadow(*c);
  return c;
}

std::unique_ptr<Canvas> LevelItem() {
  auto c = Blank(192, 192);
  PaintTile(*c, 10, 8, 172, 166, 32, palette::WHITE);
  return c;
}

std::unique_ptr<Canvas> CategoryItem() {
  auto c = Blank(512, 192);
  PaintTile(*c, 12, 10, 488, 160, 40, palette::WHITE);
  return c;
}

std::unique_ptr<Canvas> ComingSoon() {
  auto c = Blank(512, 192);
  // This is the same tile geometry as CategoryItem, so the two sprites match in outline only while
  // both calls are edited together.
  PaintTile(*c, 12, 10, 488, 160, 40, palette::SILVER);
  QuestionMarkPath(c->Cr(), 256, 92, 110);
  PaintGlyph(c->Cr(), 7);
  return c;
}

// Both states use the same star path and canvas, so swapping one sprite for the other does not
// move the star.
std::unique_ptr<Canvas> StarSprite(bool earned) {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  StarPath(cr, 64, 68, 56, 0.5, 0.16);
  if (earned) {
    PaintShaded(cr, 12, 120, palette::GOLD, 6);
    // The gloss is a smaller star shifted 8 up and left, half transparent so the gold shows
    // through.
    StarPath(cr, 56, 60, 22, 0.5, 0.2);
    SetColor(cr, WithAlpha(palette::WHITE, 0.5));
    cairo_fill(cr);
  } else {
    PaintShaded(cr, 12, 120, Hex(0xB4BFCE), 6);
  }
  AddDropShadow(*c, 4, 4);
  return c;
}
std::unique_ptr<Canvas> Star() { return StarSprite(true); }
std::unique_ptr<Canvas> StarEmpty() { return StarSprite(false); }

std::unique_ptr<Canvas> CrownSprite(bool earned) {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  // The body and band both derive from this one colour, so the unearned crown turns grey as a
  // whole.
  const Rgba gold = earned ? palette::GOLD : Hex(0xB4BFCE);
  CrownPath(cr, 64, 66, 104);
  PaintShaded(cr, 24, 98, gold, 6);
  RoundedRectPath(cr, 20, 88, 88, 18, 8);
  PaintShaded(cr, 88, 106, Darker(gold, 0.1), 5);
  for (double x : {12.0, 64.0, 116.0}) {
    // The balls sit at 64 and at 52 to either side, half the crown's width of 104, with the middle
    // one higher. The exact comparison with 64 works because x comes straight from the literals in
    // the list.
    CirclePath(cr, x, x == 64 ? 24 : 40, 8);
    PaintGlyph(cr, 4, earned ? palette::PINK : palette::WHITE);
  }
  if (earned) {
    CirclePath(cr, 64, 70, 9);
    PaintGlyph(cr, 4, palette::SKY);
  }
  AddDropShadow(*c, 4, 4);
  return c;
}
std::unique_ptr<Canvas> Crown() { return CrownSprite(true); }
std::unique_ptr<Canvas> CrownEmpty() { return CrownSprite(false); }

std::unique_ptr<Canvas> CoinSprite(int size) {
  auto c = Blank(size, size);
  cairo_t* cr = c->Cr();
  // All coordinates below are on a 128 grid, and the scale fits them to the canvas. At size 192
  // the factor is 1.5, so the radius 52 becomes 78 and a line width of 6 becomes 9.
  cairo_scale(cr, size / 128.0, size / 128.0);
  CirclePath(cr, 64, 68, 52);
  SetColor(cr, palette::GOLD_DEEP);
  cairo_fill(cr);
  CirclePath(cr, 64, 62, 52);
  // The gradient's centre lies up and left of the coin's centre at (64, 62), which makes the light
  // seem to fall from that side.
  SetRadialGradient(cr, 48, 44, 70, Lighter(palette::GOLD, 0.45), palette::GOLD);
  cairo_fill(cr);
  CirclePath(cr, 64, 62, 36);
  SetColor(cr, WithAlpha(palette::GOLD_DEEP, 0.5));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  StarPath(cr, 64, 64, 22, 0.5, 0.2);
  SetColor(cr, Lighter(palette::GOLD, 0.5));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The outline is built as in ButtonRound: upper half of the face, lower half of the edge,
  // straight sides between them.
  cairo_arc(cr, 64, 62, 52, kPi, 2 * kPi);
  cairo_arc(cr, 64, 68, 52, 0, kPi);
  cairo_close_path(cr);
  InkStroke(cr, 6);
  AddDropShadow(*c, 3, 3);
  return c;
}
std::unique_ptr<Canvas> Coin() { return CoinSprite(128); }
std::unique_ptr<Canvas> CoinBig() { return CoinSprite(192); }

std::unique_ptr<Canvas> Hint() {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  CirclePath(cr, 64, 52, 38);
  SetRadialGradient(cr, 54, 40, 50, Hex(0xFFF7B0), palette::GOLD);
  // The preserving fill keeps the circle as the current path for the stroke that follows; a plain
  // cairo_fill would clear it.
  cairo_fill_preserve(cr);
  InkStroke(cr, 6);
  // The base starts at y = 84 and the bulb reaches down to 90, so the base has to be painted
  // second to cover the bulb's lower edge.
  RoundedRectPath(cr, 44, 84, 40, 28, 8);
  PaintShaded(cr, 84, 112, palette::SILVER, 6);
  cairo_move_to(cr, 46, 96);
  cairo_line_to(cr, 82, 96);
  InkStroke(cr, 4);
  cairo_move_to(cr, 54, 66);
  cairo_curve_to(cr, 54, 50, 74, 50, 74, 66);
  InkStroke(cr, 4);
  CirclePath(cr, 50, 40, 8);
  SetColor(cr, WithAlpha(palette::WHITE, 0.7));
  cairo_fill(cr);
  AddDropShadow(*c, 4, 4);
  return c;
}

std::unique_ptr<Canvas> GaugeBackground() {
  auto c = Blank(64, 512);
  cairo_t* cr = c->Cr();
  // The 6 wide stroke lies half inside the path and leaves a clear channel of 34 by 484. At equal
  // scale the 28 by 476 shape of GaugeFill fits in it with a small gap all round, so the two sizes
  // depend on each other.
  RoundedRectPath(cr, 12, 8, 40, 490, 20);
  SetColor(cr, Hex(0x5B4A70));
  cairo_fill_preserve(cr);
  InkStroke(cr, 6);
  RoundedRectPath(cr, 20, 16, 10, 474, 5);
  SetColor(cr, WithAlpha(palette::WHITE, 0.18));
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> GaugeFill() {
  // White so the game tints it (yellow while filling, black when lost).
  auto c = Blank(32, 480);
  cairo_t* cr = c->Cr();
  RoundedRectPath(cr, 2, 2, 28, 476, 14);
  SetColor(cr, palette::WHITE);
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Ball() {
  // A light sphere the container tints with the liquid's colour.
  auto c = Blank(64, 64);
  cairo_t* cr = c->Cr();
  CirclePath(cr, 32, 32, 28);
  SetRadialGradient(cr, 24, 22, 36, palette::WHITE, Hex(0xD5DDE8));
  cairo_fill_preserve(cr);
  // With its stroke the ball reaches 29.5 from the centre, inside the half width of 32, so the
  // outline is not cut off.
  InkStroke(cr, 3, WithAlpha(palette::INK, 0.5));
  CirclePath(cr, 23, 21, 6);
  SetColor(cr, palette::WHITE);
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Foam() {
  auto c = Blank(32, 32);
  cairo_t* cr = c->Cr();
  CirclePath(cr, 16, 16, 12);
  // The body is fainter than the rim, which keeps the bubble see-through with a firm edge.
  SetColor(cr, WithAlpha(palette::WHITE, 0.55));
  cairo_fill_preserve(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.95));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CirclePath(cr, 11, 11, 3.5);
  SetColor(cr, palette::WHITE);
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Drop() {
  auto c = Blank(48, 48);
  cairo_t* cr = c->Cr();
  DropPath(cr, 24, 24, 40);
  SetColor(cr, palette::WHITE);
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Sparkle() {
  auto c = Blank(64, 64);
  cairo_t* cr = c->Cr();
  SparklePath(cr, 32, 32, 28);
  // The gradient radius equals the star's reach of 28, so the colour turns fully yellow just at
  // the tips.
  SetRadialGradient(cr, 32, 32, 28, palette::WHITE, Hex(0xFFF07A));
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Flash() {
  auto c = Blank(256, 256);
  cairo_t* cr = c->Cr();
  // Both stops are white and the outer one has alpha 0. The radius is half the canvas, so the glow
  // has faded out where it meets the middle of each side and no square edge shows.
  SetRadialGradient(cr, 128, 128, 128, palette::WHITE, Hex(0xFFFFFF, 0));
  cairo_paint(cr);
  return c;
}

// Solid white: windows of the liquid mask, plain rectangles.
std::unique_ptr<Canvas> White() {
  auto c = Blank(16, 16);
  cairo_t* cr = c->Cr();
  SetColor(cr, palette::WHITE);
  cairo_paint(cr);
  return c;
}

// The pump bursting: a splash thrown out in spikes of uneven reach that end
// round, with loose drops. White and pale grey, so that the stage tints it
// with the player's liquid.
std::unique_ptr<Canvas> Burst() {
  auto c = Blank(256, 256);
  cairo_t* cr = c->Cr();
  constexpr double cx = 128, cy = 128, valley = 54;
  // The spike count comes from this list, so adding or removing a value respaces the spikes. Reach
  // is measured from the centre, and at 118 plus half the stroke the longest still fits the half
  // width of 128.
  constexpr double reach[] = {116, 84, 104, 76, 112, 90, 100, 80, 118, 86, 96, 78};
  constexpr int spikes = static_cast<int>(std::size(reach));
  auto at = [&](double radius, double angle) {
    return std::pair{cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
  };
  // With no current point, the first cairo_line_to in the loop acts as a move, so the first spike
  // needs no special case.
  cairo_new_sub_path(cr);
  for (int i = 0; i < spikes; ++i) {
    const double a = 2 * kPi * i / spikes, half = kPi / spikes;
    const double tipRadius = 9 + (i % 3) * 2;
    // Each spike adds the valley before it and then a half circle round its tip; the lines between
    // them make the sides. With 12 spikes, spike 1 points to 30 degrees and its valley lies at 15.
    auto [bx, by] = at(valley, a - half);
    cairo_line_to(cr, bx, by);
    // Pulling the tip's centre in by its own radius makes the rounded end touch the listed reach.
    // Spike 1 has reach 84 and tip radius 11, so its centre lies at 73.
    auto [tx, ty] = at(reach[i] - tipRadius, a);
    cairo_arc(cr, tx, ty, tipRadius, a - kPi / 2, a + kPi / 2);
  }
  cairo_close_path(cr);
  SetRadialGradient(cr, cx, cy, 116, palette::WHITE, Hex(0xC8D0DC));
  cairo_fill_preserve(cr);
  InkStroke(cr, 5);
  // Every second gap gets a drop, six in all, halfway between two spikes. The first is at 15
  // degrees and 0.92 * 116 = 106.7 from the centre. As i is even, the radius is 6 or 8.
  for (int i = 0; i < spikes; i += 2) {
    const double a = 2 * kPi * (i + 0.5) / spikes;
    auto [dx, dy] = at(reach[i] * 0.92, a);
    CirclePath(cr, dx, dy, 6 + (i % 4));
    SetColor(cr, Hex(0xE4E9F0));
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
  }
  CirclePath(cr, 108, 106, 12);
  SetColor(cr, WithAlpha(palette::WHITE, 0.9));
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> Container() {
  // The pump jar: a glass with a rim, open at the top, transparent inside so
  // the balls show through.
  auto c = Blank(192, 256);
  cairo_t* cr = c->Cr();
  // The path is left open on purpose of the shape: cairo closes it for the fill but not for the
  // stroke, so no ink runs across the mouth. The rim painted next covers both wall ends at y = 40.
  cairo_move_to(cr, 24, 40);
  cairo_line_to(cr, 36, 214);
  cairo_curve_to(cr, 38, 236, 50, 244, 70, 244);
  cairo_line_to(cr, 122, 244);
  cairo_curve_to(cr, 142, 244, 154, 236, 156, 214);
  cairo_line_to(cr, 168, 40);
  SetColor(cr, WithAlpha(palette::WHITE, 0.25));
  cairo_fill_preserve(cr);
  InkStroke(cr, 7);
  RoundedRectPath(cr, 14, 24, 164, 24, 12);
  PaintShaded(cr, 24, 48, palette::SILVER, 6);
  RoundedRectPath(cr, 46, 64, 12, 150, 6);
  SetColor(cr, WithAlpha(palette::WHITE, 0.55));
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> TutorialHand() {
  auto c = Blank(192, 192);
  cairo_t* cr = c->Cr();
  // A pointing hand: index finger up, palm below, cuff at the wrist.
  cairo_move_to(cr, 70, 110);
  cairo_line_to(cr, 70, 40);
  cairo_curve_to(cr, 70, 20, 100, 20, 100, 40);
  cairo_line_to(cr, 100, 92);
  // Three shallow curves form the folded fingers, meeting at x = 126 and 150. The last stretch,
  // from (58, 150) round to (58, 98), is the thumb.
  cairo_curve_to(cr, 100, 80, 126, 80, 126, 96);
  cairo_curve_to(cr, 126, 86, 150, 88, 150, 104);
  cairo_curve_to(cr, 150, 96, 172, 98, 172, 114);
  cairo_line_to(cr, 172, 140);
  cairo_curve_to(cr, 172, 164, 152, 176, 128, 176);
  cairo_line_to(cr, 96, 176);
  cairo_curve_to(cr, 80, 176, 66, 166, 58, 150);
  cairo_line_to(cr, 36, 112);
  cairo_curve_to(cr, 30, 100, 46, 88, 58, 98);
  cairo_close_path(cr);
  PaintShaded(cr, 20, 176, Hex(0xFFE0C8), 7);
  // The short creases stand at the middle of the first two folded curves, which span 100 to 126
  // and 126 to 150.
  for (double x : {113.0, 138.0}) {
    cairo_move_to(cr, x, 100);
    cairo_line_to(cr, x, 118);
    InkStroke(cr, 4);
  }
  RoundedRectPath(cr, 74, 38, 20, 10, 5);
  SetColor(cr, WithAlpha(palette::WHITE, 0.7));
  cairo_fill(cr);
  AddDropShadow(*c, 6, 6);
  return c;
}

std::unique_ptr<Canvas> ProgressBackground() {
  auto c = Blank(256, 40);
  RoundedRectPath(c->Cr(), 4, 4, 248, 32, 16);
  SetColor(c->Cr(), Hex(0x5B4A70));
  cairo_fill_preserve(c->Cr());
  InkStroke(c->Cr(), 5);
  return c;
}

std::unique_ptr<Canvas> ProgressFill() {
  auto c = Blank(256, 40);
  cairo_t* cr = c->Cr();
  // The canvas has the size of ProgressBackground and the bar is inset by 4 more on each side.
  // Laid over it at the same origin, the bar clears the inner half of the 5 wide stroke by 1.5.
  RoundedRectPath(cr, 8, 8, 240, 24, 12);
  SetVerticalGradient(cr, 8, Lighter(palette::GREEN, 0.4), 32, palette::GREEN);
  cairo_fill(cr);
  RoundedRectPath(cr, 16, 11, 224, 6, 3);
  SetColor(cr, WithAlpha(palette::WHITE, 0.45));
  cairo_fill(cr);
  return c;
}

std::unique_ptr<Canvas> AvatarFrame() {
  auto c = Blank(160, 160);
  cairo_t* cr = c->Cr();
  cairo_new_path(cr);
  cairo_arc(cr, 80, 80, 72, 0, 2 * kPi);
  // The inner circle runs the opposite way to the outer one, so under cairo's default winding rule
  // the two cancel inside it and the middle stays empty.
  cairo_arc_negative(cr, 80, 80, 60, 2 * kPi, 0);
  cairo_close_path(cr);
  SetVerticalGradient(cr, 8, Lighter(palette::GOLD, 0.4), 152, palette::GOLD_DEEP);
  cairo_fill(cr);
  // The circles are stroked as separate paths, since stroking the ring path would also ink the
  // line that joins its two arcs.
  CirclePath(cr, 80, 80, 72);
  InkStroke(cr, 5);
  CirclePath(cr, 80, 80, 60);
  InkStroke(cr, 4);
  return c;
}

std::unique_ptr<Canvas> StickyNote() {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  cairo_move_to(cr, 14, 14);
  cairo_line_to(cr, 114, 10);
  // The cut from here to (92, 116) takes off the lower right corner. The darker triangle below
  // reuses both points and adds (94, 94), so it looks like the corner folded over.
  cairo_line_to(cr, 116, 92);
  cairo_line_to(cr, 92, 116);
  cairo_line_to(cr, 12, 114);
  cairo_close_path(cr);
  PaintShaded(cr, 10, 116, Hex(0xFFF07A), 5);
  cairo_move_to(cr, 116, 92);
  cairo_line_to(cr, 94, 94);
  cairo_line_to(cr, 92, 116);
  cairo_close_path(cr);
  PaintGlyph(cr, 4, Hex(0xE8D44A));
  cairo_move_to(cr, 38, 62);
  cairo_line_to(cr, 56, 80);
  cairo_line_to(cr, 90, 42);
  InkStroke(cr, 8, palette::GREEN);
  AddDropShadow(*c, 4, 4);
  return c;
}

// A seamless tile for the scrolling background: soft dots on a diagonal grid.
std::unique_ptr<Canvas> Caro() {
  auto c = Blank(128, 128);
  cairo_t* cr = c->Cr();
  SetColor(cr, palette::WHITE);
  cairo_paint(cr);
  // Dots and stars alternate 64 apart, and the same spacing holds across the tile's border: from
  // 96 to the next tile's 32 is again 64. The dots stay within 18 to 110, so no shape is cut at an
  // edge.
  for (auto [x, y] : {std::pair{32.0, 32.0}, {96.0, 96.0}}) {
    CirclePath(cr, x, y, 14);
    SetColor(cr, Hex(0xEAF2FF));
    cairo_fill(cr);
  }
  for (auto [x, y] : {std::pair{96.0, 32.0}, {32.0, 96.0}}) {
    StarPath(cr, x, y, 12, 0.5, 0.25);
    SetColor(cr, Hex(0xEFEAFF));
    cairo_fill(cr);
  }
  return c;
}

// Pairs a resource path, without file extension, with the function that paints it.
struct WidgetEntry {
  const char* path;
  Painter paint;
};

// A new sprite needs a painter above and a row here; the jobs come out in the order of the rows.
constexpr WidgetEntry kWidgets[] = {
    {"UI/panel", Panel},
    {"UI/panel_header", Header},
    {"UI/button_green", ButtonGreen},
    {"UI/button_blue", ButtonBlue},
    {"UI/button_orange", ButtonOrange},
    {"UI/button_pink", ButtonPink},
    {"UI/button_gray", ButtonGray},
    {"UI/button_round", ButtonRound},
    {"UI/level_item_bg", LevelItem},
    {"UI/category_item_bg", CategoryItem},
    {"UI/category_coming_soon", ComingSoon},
    {"UI/star", Star},
    {"UI/star_empty", StarEmpty},
    {"UI/crown", Crown},
    {"UI/crown_empty", CrownEmpty},
    {"UI/coin", Coin},
    {"UI/coin_big", CoinBig},
    {"UI/hint", Hint},
    {"UI/gauge_bg", GaugeBackground},
    {"UI/gauge_fill", GaugeFill},
    {"UI/ball", Ball},
    {"UI/foam", Foam},
    {"UI/drop", Drop},
    {"UI/sparkle", Sparkle},
    {"UI/flash", Flash},
    {"UI/burst", Burst},
    {"UI/container", Container},
    {"UI/tutorial_hand", TutorialHand},
    {"UI/progress_bg", ProgressBackground},
    {"UI/progress_fill", ProgressFill},
    {"UI/avatar_frame", AvatarFrame},
    {"UI/sticky_note", StickyNote},
    {"UI/caro", Caro},
    {"UI/white", White},
};

}  // namespace

std::vector<ArtJob> UiWidgetJobs() {
  std::vector<ArtJob> jobs;
  // Only the function pointer is stored, so building the list paints nothing.
  for (const WidgetEntry& entry : kWidgets) jobs.push_back({entry.path, entry.paint, nullptr});
  return jobs;
}

}  // namespace art
