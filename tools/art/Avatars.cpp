/*
 * Paints little animal heads whose look follows from their index alone, so the same number gives
 * the same picture on each run. AvatarJobs makes the jobs; when one runs, PaintAvatar picks
 * colours, animal and accessory by modular arithmetic and layers background, dots, ears, face and
 * accessory on one cairo context. Later layers cover earlier ones, so the order of calls matters.
 * The coordinates are absolute and fit a canvas of 128 pixels.
 */
#include "tools/art/Avatars.h"

#include <array>
#include <cstdio>

#include "tools/art/Sprites.h"

namespace art {

namespace {

// PaintAvatar casts index % 6 to this type, so the order decides which number gets which animal,
// and a new entry needs that 6 raised and a shape in Ears.
enum class Animal { Cat, Bear, Bunny, Frog, Pig, Owl };

constexpr std::array<Rgba, 10> kBackgrounds{Hex(0x6CCFF6), Hex(0xFFD23F), Hex(0xA6E05A), Hex(0xFF9EC4), Hex(0x8E6CF0),
                                            Hex(0xFF9F43), Hex(0x7FE0C0), Hex(0x3A86FF), Hex(0xFF7F6B), Hex(0xF2D49B)};
constexpr std::array<Rgba, 8> kFurs{Hex(0xFF9F43), Hex(0xC98B55), Hex(0xFFF4DC), Hex(0x8A94A6),
                                    Hex(0xFF7EB6), Hex(0x4CC46B), Hex(0x6B3E26), Hex(0xFFC29E)};

// Puts a unit circle through a stretched transform. cairo_restore brings back the matrix but
// leaves the path, so a later stroke has an even width instead of one stretched with the oval.
void Oval(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
}

void Ears(cairo_t* cr, Animal animal, Rgba fur) {
  for (int side : {-1, 1}) {
    const double x = 64 + side * 30;
    switch (animal) {
      case Animal::Cat:
        cairo_move_to(cr, x - side * 18, 44);
        cairo_line_to(cr, x + side * 8, 16);
        cairo_line_to(cr, x + side * 14, 56);
        cairo_close_path(cr);
        break;
      case Animal::Bear: CirclePath(cr, x, 36, 15); break;
      case Animal::Bunny: Oval(cr, 64 + side * 17, 26, 10, 26, side * 0.18); break;
      case Animal::Frog: CirclePath(cr, 64 + side * 24, 44, 17); break;
      case Animal::Pig:
        cairo_move_to(cr, x - side * 14, 44);
        cairo_line_to(cr, x + side * 12, 24);
        cairo_line_to(cr, x + side * 12, 56);
        cairo_close_path(cr);
        break;
      case Animal::Owl:
        cairo_move_to(cr, x - side * 16, 46);
        cairo_line_to(cr, x + side * 6, 24);
        cairo_line_to(cr, x + side * 10, 56);
        cairo_close_path(cr);
        break;
    }
    PaintShaded(cr, 16, 60, fur, 4);
  }
}

void Face(cairo_t* cr, Animal animal, Rgba fur) {
  Oval(cr, 64, 76, 40, animal == Animal::Frog ? 30 : 34);
  PaintShaded(cr, 40, 110, fur, 4);
  if (animal == Animal::Frog || animal == Animal::Owl) {
    for (int side : {-1, 1}) {
      CirclePath(cr, 64 + side * (animal == Animal::Frog ? 24 : 15), animal == Animal::Frog ? 44 : 68, 11);
      PaintGlyph(cr, 3);
    }
  }
  const double eyeY = animal == Animal::Frog ? 44 : 70;
  const double eyeX = animal == Animal::Frog ? 24 : 15;
  for (int side : {-1, 1}) {
    CirclePath(cr, 64 + side * eyeX, eyeY, 5);
    SetColor(cr, palette::INK);
    cairo_fill(cr);
    CirclePath(cr, 64 + side * eyeX + 1.6, eyeY - 1.8, 1.7);
    SetColor(cr, palette::WHITE);
    cairo_fill(cr);
    Oval(cr, 64 + side * 26, 88, 7, 4);
    SetColor(cr, WithAlpha(Hex(0xFF7EB6), 0.55));
    cairo_fill(cr);
  }
  switch (animal) {
    case Animal::Pig:
      Oval(cr, 64, 86, 12, 8);
      PaintGlyph(cr, 3, Hex(0xFFB3D1));
      CirclePath(cr, 60, 86, 2);
      CirclePath(cr, 68, 86, 2);
      SetColor(cr, palette::INK);
      cairo_fill(cr);
      break;
    case Animal::Owl:
      cairo_move_to(cr, 58, 80);
      cairo_line_to(cr, 70, 80);
      cairo_line_to(cr, 64, 90);
      cairo_close_path(cr);
      PaintGlyph(cr, 3, palette::ORANGE);
      break;
    // The muzzle goes down first, then the bear falls through to the nose and mouth shared with
    // cat, bunny and frog; painted later, it would hide them.
    case Animal::Bear:
      Oval(cr, 64, 88, 13, 9);
      PaintGlyph(cr, 3, Hex(0xF2D49B));
      [[fallthrough]];
    default:
      Oval(cr, 64, 84, 4, 3);
      SetColor(cr, palette::INK);
      cairo_fill(cr);
      cairo_move_to(cr, 57, 91);
      cairo_curve_to(cr, 60, 95, 64, 95, 64, 90);
      cairo_curve_to(cr, 64, 95, 68, 95, 71, 91);
      InkStroke(cr, 3);
  }
}

void Accessory(cairo_t* cr, int kind, Rgba color) {
  switch (kind) {
    case 1:  // bow
      cairo_move_to(cr, 88, 46);
      cairo_line_to(cr, 76, 36);
      cairo_line_to(cr, 76, 56);
      cairo_close_path(cr);
      cairo_move_to(cr, 88, 46);
      cairo_line_to(cr, 100, 36);
      cairo_line_to(cr, 100, 56);
      cairo_close_path(cr);
      PaintGlyph(cr, 3, color);
      CirclePath(cr, 88, 46, 4);
      PaintGlyph(cr, 3, color);
      break;
    case 2:  // party hat
      cairo_move_to(cr, 48, 48);
      cairo_line_to(cr, 64, 10);
      cairo_line_to(cr, 80, 48);
      cairo_close_path(cr);
      PaintShaded(cr, 10, 48, color, 3);
      CirclePath(cr, 64, 10, 5);
      PaintGlyph(cr, 3);
      break;
    case 3:  // round glasses
      for (int side : {-1, 1}) {
        CirclePath(cr, 64 + side * 15, 70, 10);
        InkStroke(cr, 3);
      }
      // The bridge joins the inner rims of the lenses: 64 - 15 + 10 = 59 and 64 + 15 - 10 = 69.
      cairo_move_to(cr, 59, 70);
      cairo_line_to(cr, 69, 70);
      InkStroke(cr, 3);
      break;
    default: break;
  }
}

std::unique_ptr<Canvas> PaintAvatar(int index) {
  auto canvas = std::make_unique<Canvas>(AVATAR_SIZE, AVATAR_SIZE);
  cairo_t* cr = canvas->Cr();
  // 7 has no factor in common with 10, so ten indices in a row get ten different backgrounds.
  const Rgba background = kBackgrounds[(index * 7) % kBackgrounds.size()];
  Rgba fur = kFurs[(index * 5 + index / 10) % kFurs.size()];
  // Orange is in both tables. Index 55 gives background 385 % 10 = 5 and fur (275 + 5) % 8 = 0,
  // both orange; the fallback takes fur 58 % 8 = 2, a cream, and the head stands out again.
  if (fur == background) fur = kFurs[(index + 3) % kFurs.size()];
  const auto animal = static_cast<Animal>(index % 6);
  SetRadialGradient(cr, 64, 40, 110, Lighter(background, 0.35), background);
  cairo_paint(cr);
  for (int i = 0; i < 6; ++i) {  // confetti dots
    // Centres stay within x 14 to 113 and y 12 to 115 and radii within 3 to 5, so no dot is cut by
    // the edge.
    CirclePath(cr, 14 + ((index * 37 + i * 53) % 100), 12 + ((index * 19 + i * 41) % 104), 3 + (i % 3));
    SetColor(cr, WithAlpha(palette::WHITE, 0.35));
    cairo_fill(cr);
  }
  Ears(cr, animal, fur);
  Face(cr, animal, fur);
  // The accessory changes after each full round of the animals: 0 to 5 go bare, 6 to 11 wear a
  // bow, 12 to 17 a hat, 18 to 23 glasses.
  Accessory(cr, (index / 6) % 4, kBackgrounds[(index * 3 + 4) % kBackgrounds.size()]);
  return canvas;
}

// A neutral head-and-shoulders figure on grey.
std::unique_ptr<Canvas> PaintGuest() {
  auto canvas = std::make_unique<Canvas>(AVATAR_SIZE, AVATAR_SIZE);
  cairo_t* cr = canvas->Cr();
  SetRadialGradient(cr, 64, 40, 110, Hex(0xE4EAF2), Hex(0xB4BFCE));
  cairo_paint(cr);
  cairo_move_to(cr, 20, 128);
  cairo_curve_to(cr, 20, 90, 44, 82, 64, 82);
  cairo_curve_to(cr, 84, 82, 108, 90, 108, 128);
  cairo_close_path(cr);
  PaintGlyph(cr, 4, Hex(0xF7F9FC));
  CirclePath(cr, 64, 52, 22);
  PaintGlyph(cr, 4, Hex(0xF7F9FC));
  return canvas;
}

}  // namespace

std::vector<ArtJob> AvatarJobs(int count) {
  std::vector<ArtJob> jobs;
  // The bound is inclusive: a count of 3 gives avatar_000 to avatar_003, and with the guest five
  // jobs. The lambda copies i because the loop variable is gone by the time the job runs.
  for (int i = 0; i <= count; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "flag/avatar_%03d", i);
    jobs.push_back({path, [i] { return PaintAvatar(i); }, nullptr});
  }
  jobs.push_back({"flag/avatar_guest", [] { return PaintGuest(); }, nullptr});
  return jobs;
}

}  // namespace art
