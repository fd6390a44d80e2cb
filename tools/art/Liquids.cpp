/*
 * Holds the table of liquids and turns it into paint jobs, one per entry. Each job names its
 * picture and carries a callable that paints a glossy drop with the liquid's emblem when it is
 * run.
 */
#include "tools/art/Liquids.h"

#include <numbers>

#include "tools/art/Sprites.h"

namespace art {

namespace {

constexpr int LIQUID_SIZE = 160;

std::unique_ptr<Canvas> PaintLiquid(const Liquid& liquid) {
  auto canvas = std::make_unique<Canvas>(LIQUID_SIZE, LIQUID_SIZE);
  cairo_t* cr = canvas->Cr();
  const double cx = LIQUID_SIZE / 2.0, cy = LIQUID_SIZE / 2.0 - 2;
  DropPath(cr, cx, cy, 128);
  SetRadialGradient(cr, cx - 16, cy + 4, 80, Lighter(liquid.color, 0.35), Darker(liquid.color, 0.12));
  cairo_fill_preserve(cr);
  InkStroke(cr, 7);
  // Gloss: a curved band on the upper left, clear of the emblem.
  cairo_save(cr);
  cairo_translate(cr, cx - 20, cy + 6);
  cairo_rotate(cr, 0.35);
  cairo_scale(cr, 8, 20);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.6));
  cairo_fill(cr);
  // The emblem goes on after the gloss and covers it where they meet. At 52 px across it is
  // centred at (85, 103), below the drop's middle.
  PaintEmblem(cr, liquid.emblem, cx + 5, cy + 25, 52, liquid.color);
  // The shadow comes last because it is made from the finished drawing on the canvas.
  AddDropShadow(*canvas, 5, 5);
  return canvas;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<Liquid>& Liquids() {
  static const std::vector<Liquid> kLiquids{
      {1, "water_01", "Water", Hex(0x6CCFF6), Emblem::Wave},
      {2, "water_02", "Lemonade", Hex(0xFFE45C), Emblem::Slice},
      {3, "water_03", "Orange juice", Hex(0xFF9F43), Emblem::Slice},
      {4, "water_04", "Strawberry", Hex(0xF2545B), Emblem::Strawberry},
      {5, "water_05", "Grape", Hex(0x8E6CF0), Emblem::Grapes},
      {6, "water_06", "Mint", Hex(0x4ED69B), Emblem::Leaf},
      {7, "water_07", "Cola", Hex(0x8B5A3C), Emblem::Fizz},
      {8, "water_08", "Milk", Hex(0xF4F1EA), Emblem::Spots},
      {9, "water_09", "Lime", Hex(0xA6E05A), Emblem::Slice},
      {10, "water_10", "Blueberry", Hex(0x3A5FCD), Emblem::Berries},
      {11, "water_11", "Bubblegum", Hex(0xFF7EB6), Emblem::Bubble},
      {12, "water_12", "Honey", Hex(0xC2780A), Emblem::Honeycomb},
  };
  return kLiquids;
}

std::vector<ArtJob> LiquidJobs() {
  std::vector<ArtJob> jobs;
  for (const Liquid& liquid : Liquids()) {
    // The callable captures the entry by reference and can outlive this function, which works
    // because the entry belongs to the static table. Copying the table into a local here would
    // leave it dangling.
    jobs.push_back({"Water Item/" + std::string(liquid.image), [&liquid] { return PaintLiquid(liquid); }, nullptr});
  }
  return jobs;
}

}  // namespace art
