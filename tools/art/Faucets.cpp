/*
 * Draws each faucet from a row of kSkins: two colours and a handle shape. FaucetJobs makes the
 * jobs, PaintFaucet builds the picture from back to front, and PaintHandle adds the part whose
 * shape varies. Neighbouring parts overlap and the later one hides the seam, so the order of
 * painting matters. The positions are absolute pixels, so parts that touch have to be moved
 * together.
 */
#include "tools/art/Faucets.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "tools/art/Sprites.h"

namespace art {

namespace {

// Rainbow has no shape of its own: it takes the star handle, and PaintFaucet adds coloured bands
// to the body.
enum class Handle { Cross, Star, Knob, Heart, Flower, Drop, Crown, Leaf, Flame, Moon, Sun, Rainbow };

struct Skin {
  Rgba metal;
  Rgba accent;
  Handle handle;
};

// The place in the table decides which faucet number gets the skin, so a row put in the middle
// shifts the look of those after it.
constexpr std::array<Skin, 12> kSkins{{
    {Hex(0xC9D3E0), Hex(0xF2545B), Handle::Cross},
    {Hex(0xFFC83D), Hex(0xFFF07A), Handle::Star},
    {Hex(0xD9824B), Hex(0xFFC29E), Handle::Knob},
    {Hex(0xFF9EC4), Hex(0xF2545B), Handle::Heart},
    {Hex(0x7FE0C0), Hex(0xFFD23F), Handle::Flower},
    {Hex(0x6CCFF6), Hex(0x3A86FF), Handle::Drop},
    {Hex(0x8E6CF0), Hex(0xFFC83D), Handle::Crown},
    {Hex(0xC98B55), Hex(0x4CC46B), Handle::Leaf},
    {Hex(0xF2545B), Hex(0xFF9F43), Handle::Flame},
    {Hex(0x2B4C9B), Hex(0xFFF07A), Handle::Moon},
    {Hex(0xFFD23F), Hex(0xFF9F43), Handle::Sun},
    {Hex(0xFFFFFF), Hex(0xFFC83D), Handle::Rainbow},
}};

// The stem reaches from y 58 to 90. The handle is painted over its top, and the body, which starts
// at y 86, later covers its foot.
void PaintHandle(cairo_t* cr, const Skin& skin) {
  const double cx = 96, cy = 50;
  cairo_rectangle(cr, cx - 8, cy + 8, 16, 32);  // the stem up to the handle
  PaintShaded(cr, 60, 90, skin.metal, 5);
  switch (skin.handle) {
    case Handle::Cross:
      RoundedRectPath(cr, cx - 50, cy - 12, 100, 24, 12);
      PaintShaded(cr, cy - 12, cy + 12, skin.metal, 5);
      CirclePath(cr, cx - 50, cy, 10);
      PaintGlyph(cr, 4, skin.accent);
      CirclePath(cr, cx + 50, cy, 10);
      PaintGlyph(cr, 4, palette::BLUE);
      break;
    case Handle::Star:
    case Handle::Rainbow:
      StarPath(cr, cx, cy - 4, 34, 0.5, 0.18);
      PaintShaded(cr, 14, 80, skin.accent, 5);
      break;
    case Handle::Knob:
      CirclePath(cr, cx, cy, 26);
      PaintShaded(cr, 26, 78, skin.accent, 5);
      break;
    case Handle::Heart:
      HeartPath(cr, cx, cy - 2, 64);
      PaintShaded(cr, 20, 80, skin.accent, 5);
      break;
    case Handle::Flower:
      for (int i = 0; i < 5; ++i) {
        double a = -kPi / 2 + i * 2 * kPi / 5;
        CirclePath(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a), 15);
        PaintShaded(cr, 14, 90, Hex(0xFFFFFF), 4);
      }
      CirclePath(cr, cx, cy, 13);
      PaintShaded(cr, 40, 66, skin.accent, 4);
      break;
    case Handle::Drop:
    case Handle::Flame: {
      cairo_save(cr);
      if (skin.handle == Handle::Flame) {  // a flame is a drop standing on its round end
        // Mirrors about y 46, so that y becomes 92 - y. The last call acts on a point first: it
        // moves the axis to 0, the scale flips, and the first call moves it back.
        cairo_translate(cr, cx, cy - 4);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -cx, -(cy - 4));
      }
      DropPath(cr, cx, cy - 4, 62);
      // The path outlives the restore, so the painting happens in normal, unflipped coordinates.
      cairo_restore(cr);
      PaintShaded(cr, 18, 80, skin.accent, 5);
      break;
    }
    case Handle::Crown:
      CrownPath(cr, cx, cy, 70);
      PaintShaded(cr, 16, 82, skin.accent, 5);
      break;
    case Handle::Leaf:
      cairo_move_to(cr, cx - 40, cy + 14);
      cairo_curve_to(cr, cx - 30, cy - 30, cx + 20, cy - 36, cx + 44, cy - 26);
      cairo_curve_to(cr, cx + 34, cy + 10, cx - 10, cy + 28, cx - 40, cy + 14);
      cairo_close_path(cr);
      PaintShaded(cr, 16, 80, skin.accent, 5);
      cairo_move_to(cr, cx - 30, cy + 10);
      cairo_curve_to(cr, cx - 6, cy - 6, cx + 14, cy - 16, cx + 34, cy - 22);
      InkStroke(cr, 4);
      break;
    case Handle::Moon:
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, 28, 0.9, 2 * kPi - 0.9);
      // Runs back along a smaller circle, set 16 to the right, to hollow out the crescent. The
      // arcs' ends nearly meet, around (114, 27) and (114, 71), and short lines join them into
      // horns.
      cairo_arc_negative(cr, cx + 16, cy - 2, 22, 2 * kPi - 1.45, 1.45);
      cairo_close_path(cr);
      PaintShaded(cr, 22, 80, skin.accent, 5);
      break;
    case Handle::Sun:
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_move_to(cr, cx + 22 * std::cos(a - 0.25), cy + 22 * std::sin(a - 0.25));
        cairo_line_to(cr, cx + 38 * std::cos(a), cy + 38 * std::sin(a));
        cairo_line_to(cr, cx + 22 * std::cos(a + 0.25), cy + 22 * std::sin(a + 0.25));
        cairo_close_path(cr);
      }
      PaintShaded(cr, 14, 90, skin.accent, 4);
      // The radius of 24 covers the feet of the rays, which stand at 22.
      CirclePath(cr, cx, cy, 24);
      PaintShaded(cr, 28, 76, skin.metal, 5);
      break;
  }
}

std::unique_ptr<Canvas> PaintFaucet(const Skin& skin) {
  auto canvas = std::make_unique<Canvas>(FAUCET_SIZE, FAUCET_SIZE);
  cairo_t* cr = canvas->Cr();
  // Mount from the top edge on the right, with a collar where it meets the body.
  RoundedRectPath(cr, 166, -20, 40, 124, 14);
  // The mount starts 20 pixels above the canvas, so its upper round corners are cut off and it
  // seems to come from the edge.
  PaintShaded(cr, 0, 104, Darker(skin.metal, 0.1), 6);
  RoundedRectPath(cr, 158, 62, 56, 22, 10);
  PaintShaded(cr, 62, 84, skin.metal, 5);
  PaintHandle(cr, skin);
  // Body and spout.
  RoundedRectPath(cr, 40, 86, 176, 56, 28);
  PaintShaded(cr, 86, 142, skin.metal, 6);
  if (skin.handle == Handle::Rainbow) {
    const std::array<Rgba, 4> bands{palette::RED, palette::ORANGE, Hex(0xFFD23F), palette::GREEN};
    for (size_t i = 0; i < bands.size(); ++i) {
      cairo_rectangle(cr, 66 + i * 32, 92, 18, 44);
      SetColor(cr, WithAlpha(bands[i], 0.85));
      cairo_fill(cr);
    }
    RoundedRectPath(cr, 40, 86, 176, 56, 28);
    InkStroke(cr, 6);
  }
  // Starts inside the body, whose lower edge is at y 142, so that no gap shows at the joint.
  cairo_move_to(cr, 104, 130);
  cairo_line_to(cr, 152, 130);
  cairo_line_to(cr, 148, 206);
  cairo_curve_to(cr, 148, 216, 108, 216, 108, 206);
  cairo_close_path(cr);
  PaintShaded(cr, 130, 214, skin.metal, 6);
  RoundedRectPath(cr, 98, 200, 60, 22, 10);
  PaintShaded(cr, 200, 222, Darker(skin.metal, 0.08), 5);
  cairo_save(cr);
  cairo_translate(cr, FAUCET_OUTLET_X, 218);
  cairo_scale(cr, 18, 4);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, palette::INK);
  cairo_fill(cr);
  // Shine along the body.
  RoundedRectPath(cr, 62, 96, 90, 10, 5);
  SetColor(cr, WithAlpha(palette::WHITE, 0.55));
  cairo_fill(cr);
  AddDropShadow(*canvas, 5, 5);
  return canvas;
}

}  // namespace

std::vector<ArtJob> FaucetJobs(int skins) {
  std::vector<ArtJob> jobs;
  for (int i = 0; i < skins; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "Faucets/Faucet_%03d", i);
    // Numbers past the table repeat it: 12 looks like 0. The reference PaintFaucet gets stays
    // valid whenever the job runs, since kSkins lasts as long as the program.
    jobs.push_back({path, [i] { return PaintFaucet(kSkins[i % kSkins.size()]); }, nullptr});
  }
  return jobs;
}

}  // namespace art
