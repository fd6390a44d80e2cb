// Button glyphs: white shapes with an ink edge and a soft shadow, 128 px.
#include <cmath>

#include "tools/art/Sprites.h"
#include "tools/art/UiSprites.h"

namespace art {

namespace {

// Width of the usual ink edge. On filled shapes it is centred on the outline, so they need about
// 3.5 px of free room around them.
constexpr double INK = 7;

// A thick line with an ink edge: the current path stroked in ink, wider,
// then in `color` over it.
void InkedLine(cairo_t* cr, double width, Rgba color) {
  // The ink stroke uses the path up, so a copy brings it back for the coloured one; the copy is
  // owned here and must be destroyed. A width of 10 gives 24 of ink, 7 showing on either side.
  cairo_path_t* path = cairo_copy_path(cr);
  InkStroke(cr, width + 2 * INK);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  InkStroke(cr, width, color);
}

void ArrowRight(cairo_t* cr) {
  cairo_move_to(cr, 20, 52);
  cairo_line_to(cr, 64, 52);
  cairo_line_to(cr, 64, 24);
  cairo_line_to(cr, 110, 64);
  cairo_line_to(cr, 64, 104);
  cairo_line_to(cr, 64, 76);
  cairo_line_to(cr, 20, 76);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

// Mirrors the arrow by x = 128 - x, so the tip at 110 lands on 18. The transform stays set;
// AddDropShadow works around it.
void Back(cairo_t* cr) {
  cairo_translate(cr, 128, 0);
  cairo_scale(cr, -1, 1);
  ArrowRight(cr);
}

void Next(cairo_t* cr) { ArrowRight(cr); }

void Play(cairo_t* cr) {
  cairo_move_to(cr, 40, 22);
  cairo_curve_to(cr, 40, 14, 48, 12, 54, 16);
  cairo_line_to(cr, 106, 56);
  cairo_curve_to(cr, 112, 60, 112, 68, 106, 72);
  cairo_line_to(cr, 54, 112);
  cairo_curve_to(cr, 48, 116, 40, 114, 40, 106);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

void Home(cairo_t* cr) {
  cairo_move_to(cr, 64, 16);
  cairo_line_to(cr, 116, 62);
  cairo_line_to(cr, 100, 62);
  cairo_line_to(cr, 100, 110);
  // From here the outline turns inwards, up to y = 82 between x = 76 and 52, to leave a doorway.
  cairo_line_to(cr, 76, 110);
  cairo_line_to(cr, 76, 82);
  cairo_line_to(cr, 52, 82);
  cairo_line_to(cr, 52, 110);
  cairo_line_to(cr, 28, 110);
  cairo_line_to(cr, 28, 62);
  cairo_line_to(cr, 12, 62);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

void Settings(cairo_t* cr) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 32; ++i) {
    // Four points make one tooth, two at radius 52 and two at 40, so 32 points give 8 teeth.
    const double a = i * kPi / 16, r = (i % 4 < 2) ? 52 : 40;
    cairo_line_to(cr, 64 + r * std::cos(a + kPi / 32), 64 + r * std::sin(a + kPi / 32));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Runs against the direction of the teeth, so under cairo's default winding rule the two cancel
  // and the hub stays a hole.
  cairo_arc_negative(cr, 64, 64, 16, 2 * kPi, 0);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

void Speaker(cairo_t* cr) {
  cairo_move_to(cr, 14, 48);
  cairo_line_to(cr, 36, 48);
  cairo_line_to(cr, 64, 22);
  cairo_line_to(cr, 64, 106);
  cairo_line_to(cr, 36, 80);
  cairo_line_to(cr, 14, 80);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

void SoundOn(cairo_t* cr) {
  Speaker(cr);
  // The waves open about 46 degrees up and down from a centre just right of the cone. The outer
  // one with its ink ends at x = 66 + 38 + 11.5 = 115.5.
  for (double r : {20.0, 38.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, 66, 64, r, -0.8, 0.8);
    InkedLine(cr, 9, palette::WHITE);
  }
}

void Cross(cairo_t* cr, double cx, double cy, double r) {
  // Both strokes share one path, so all the ink lies below all the white and no dark edge crosses
  // the middle.
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  InkedLine(cr, 10, palette::WHITE);
}

void SoundOff(cairo_t* cr) {
  Speaker(cr);
  Cross(cr, 94, 64, 14);
}

void Note(cairo_t* cr) {
  cairo_move_to(cr, 44, 92);
  cairo_line_to(cr, 44, 26);
  cairo_line_to(cr, 104, 14);
  cairo_line_to(cr, 104, 80);
  cairo_line_to(cr, 92, 80);
  cairo_line_to(cr, 92, 34);
  cairo_line_to(cr, 56, 42);
  cairo_line_to(cr, 56, 92);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
  cairo_save(cr);
  cairo_translate(cr, 36, 96);
  // Makes the note's head an oval of radii 20 and 15. The scale is undone before PaintGlyph: the
  // path keeps its shape, but the pen would be stretched as well.
  cairo_scale(cr, 20, 15);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
  PaintGlyph(cr, INK);
  cairo_save(cr);
  cairo_translate(cr, 88, 84);
  cairo_scale(cr, 20, 15);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
  PaintGlyph(cr, INK);
}

void MusicOn(cairo_t* cr) { Note(cr); }

void MusicOff(cairo_t* cr) {
  Note(cr);
  cairo_move_to(cr, 18, 18);
  cairo_line_to(cr, 110, 110);
  InkedLine(cr, 10, palette::RED);
}

void Share(cairo_t* cr) {
  cairo_move_to(cr, 36, 64);
  cairo_line_to(cr, 92, 32);
  cairo_move_to(cr, 36, 64);
  cairo_line_to(cr, 92, 96);
  InkedLine(cr, 8, palette::WHITE);
  // Painted after the lines so that the discs cover their ends.
  for (auto [x, y] : {std::pair{36.0, 64.0}, {92.0, 32.0}, {92.0, 96.0}}) {
    CirclePath(cr, x, y, 17);
    PaintGlyph(cr, INK);
  }
}

void Retry(cairo_t* cr) {
  cairo_new_path(cr);
  // Runs from -63 to 243 degrees, leaving a gap at the top. The arrowhead is painted over the
  // arc's start, near (81, 32).
  cairo_arc(cr, 64, 66, 38, -kPi * 0.35, kPi * 1.35);
  InkedLine(cr, 16, palette::WHITE);
  cairo_move_to(cr, 68, 8);
  cairo_line_to(cr, 106, 30);
  cairo_line_to(cr, 70, 54);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
}

void Leaderboard(cairo_t* cr) {
  // Left edge and top of each bar; a height of 112 - top puts them on one base line, so the
  // smallest top is the tallest bar.
  const double bars[3][2] = {{12, 62}, {46, 30}, {80, 78}};
  for (const auto& bar : bars) {
    RoundedRectPath(cr, bar[0], bar[1], 36, 112 - bar[1], 6);
    // The gold bar is found by its top, so changing 30 in the table means changing it here.
    PaintGlyph(cr, INK, bar[1] == 30 ? palette::GOLD : palette::WHITE);
  }
}

void Trophy(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 64, 30, 48, 0.25 * kPi, 0.75 * kPi);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 28, 18);
  cairo_line_to(cr, 100, 18);
  cairo_curve_to(cr, 100, 60, 84, 76, 64, 76);
  cairo_curve_to(cr, 44, 76, 28, 60, 28, 18);
  cairo_close_path(cr);
  PaintShaded(cr, 18, 76, palette::GOLD, INK);
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // Each handle is the half circle facing away from the cup: 90 to 270 degrees on the left, -90
    // to 90 on the right.
    cairo_arc(cr, 64 + side * 40, 38, 14, side < 0 ? 0.5 * kPi : -0.5 * kPi, side < 0 ? 1.5 * kPi : 0.5 * kPi);
    InkStroke(cr, 7);
  }
  RoundedRectPath(cr, 54, 74, 20, 22, 4);
  PaintShaded(cr, 74, 96, palette::GOLD, INK);
  RoundedRectPath(cr, 36, 94, 56, 20, 6);
  PaintShaded(cr, 94, 114, palette::GOLD_DEEP, INK);
}

void HandShop(cairo_t* cr) {
  RoundedRectPath(cr, 14, 40, 80, 32, 16);
  PaintGlyph(cr, INK);
  RoundedRectPath(cr, 72, 56, 30, 52, 12);
  PaintGlyph(cr, INK);
  RoundedRectPath(cr, 46, 16, 16, 28, 6);
  PaintGlyph(cr, INK);
  RoundedRectPath(cr, 28, 10, 52, 14, 7);
  PaintGlyph(cr, INK, palette::RED);
  // Centred under the spout, 72 + 30 / 2 = 87. The drop spans y = 103 to 121, so its tip overlaps
  // the spout's end at 108.
  DropPath(cr, 87, 112, 18);
  PaintGlyph(cr, 4, palette::SKY);
}

void LiquidShop(cairo_t* cr) {
  DropPath(cr, 64, 66, 104);
  PaintGlyph(cr, INK, palette::SKY);
  cairo_save(cr);
  cairo_translate(cr, 48, 76);
  // Points are scaled first, then turned, then moved. With rotate and scale swapped, turning the
  // circle would change nothing and the highlight would stand upright.
  cairo_rotate(cr, 0.4);
  cairo_scale(cr, 7, 16);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.8));
  cairo_fill(cr);
}

void Versus(cairo_t* cr) {
  cairo_move_to(cr, 70, 8);
  cairo_line_to(cr, 30, 70);
  cairo_line_to(cr, 60, 70);
  cairo_line_to(cr, 52, 120);
  cairo_line_to(cr, 98, 54);
  cairo_line_to(cr, 68, 54);
  cairo_line_to(cr, 82, 8);
  cairo_close_path(cr);
  PaintShaded(cr, 8, 120, palette::GOLD, INK);
}

void Lock(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 64, 50, 28, kPi, 2 * kPi);
  InkedLine(cr, 14, palette::SILVER);
  // The shackle's ends stop at y = 50, where the body begins; painting the body later covers them.
  RoundedRectPath(cr, 24, 50, 80, 64, 14);
  PaintShaded(cr, 50, 114, palette::GOLD, INK);
  CirclePath(cr, 64, 76, 9);
  SetColor(cr, palette::INK);
  cairo_fill(cr);
  cairo_rectangle(cr, 60, 78, 8, 20);
  cairo_fill(cr);
}

void Ad(cairo_t* cr) {
  RoundedRectPath(cr, 10, 30, 84, 68, 14);
  PaintGlyph(cr, INK);
  cairo_move_to(cr, 94, 54);
  cairo_line_to(cr, 118, 38);
  cairo_line_to(cr, 118, 90);
  cairo_line_to(cr, 94, 74);
  cairo_close_path(cr);
  PaintGlyph(cr, INK);
  cairo_move_to(cr, 42, 48);
  cairo_line_to(cr, 66, 64);
  cairo_line_to(cr, 42, 80);
  cairo_close_path(cr);
  SetColor(cr, palette::RED);
  cairo_fill(cr);
}

void Close(cairo_t* cr) { Cross(cr, 64, 64, 34); }

void Gift(cairo_t* cr) {
  RoundedRectPath(cr, 20, 58, 88, 56, 8);
  PaintShaded(cr, 58, 114, palette::PINK, INK);
  // The lid overlaps the box by 6 px and sticks out 8 px at each side; the ribbon and the bow are
  // painted over both.
  RoundedRectPath(cr, 12, 40, 104, 24, 8);
  PaintShaded(cr, 40, 64, palette::PINK, INK);
  cairo_rectangle(cr, 56, 40, 16, 74);
  PaintGlyph(cr, 5, palette::GOLD);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 64, 40);
    cairo_curve_to(cr, 64 + side * 10, 10, 64 + side * 44, 14, 64 + side * 30, 36);
    cairo_close_path(cr);
    PaintGlyph(cr, 5, palette::GOLD);
  }
}

void Plus(cairo_t* cr) {
  cairo_move_to(cr, 64, 24);
  cairo_line_to(cr, 64, 104);
  cairo_move_to(cr, 24, 64);
  cairo_line_to(cr, 104, 64);
  InkedLine(cr, 22, palette::WHITE);
}

void Check(cairo_t* cr) {
  cairo_move_to(cr, 24, 66);
  cairo_line_to(cr, 52, 94);
  cairo_line_to(cr, 106, 34);
  InkedLine(cr, 20, palette::WHITE);
}

// Ties a picture's job path to the function that draws it, which has to fit its drawing into 128 x
// 128 px.
struct IconEntry {
  const char* path;
  void (*draw)(cairo_t*);
};

constexpr IconEntry kIcons[] = {
    {"UI/icon_back", Back},          {"UI/icon_next", Next},          {"UI/icon_play", Play},
    {"UI/icon_home", Home},          {"UI/icon_settings", Settings},  {"UI/icon_sound_on", SoundOn},
    {"UI/icon_sound_off", SoundOff}, {"UI/icon_music_on", MusicOn},   {"UI/icon_music_off", MusicOff},
    {"UI/icon_share", Share},        {"UI/icon_retry", Retry},        {"UI/icon_leaderboard", Leaderboard},
    {"UI/icon_trophy", Trophy},      {"UI/icon_shop_hand", HandShop}, {"UI/icon_shop_liquid", LiquidShop},
    {"UI/icon_pvp", Versus},         {"UI/icon_lock", Lock},          {"UI/icon_ad", Ad},
    {"UI/icon_close", Close},        {"UI/icon_gift", Gift},          {"UI/icon_plus", Plus},
    {"UI/icon_check", Check},
};

}  // namespace

std::vector<ArtJob> UiIconJobs() {
  std::vector<ArtJob> jobs;
  for (const IconEntry& entry : kIcons) {
    jobs.push_back({entry.path,
                    [draw = entry.draw] {
                      // Each run gets a fresh canvas, so a transform left by one drawing, such as
                      // Back, cannot reach another.
                      auto canvas = std::make_unique<Canvas>(128, 128);
                      draw(canvas->Cr());
                      AddDropShadow(*canvas, 4, 4);
                      return canvas;
                    },
                    nullptr});
  }
  return jobs;
}

}  // namespace art
