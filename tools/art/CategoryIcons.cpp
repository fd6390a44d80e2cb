/*
 * Pairs each category number with a look from a fixed table, finds the level to show and makes a
 * job that paints it on a coloured tile. CategoryIconJobs does the lookup at once, while
 * PaintCategoryIcon runs with the job and falls back to a question mark when no level was found.
 */
#include "tools/art/CategoryIcons.h"

#include <array>
#include <cstdio>

#include "tools/art/LevelPainter.h"
#include "tools/art/Sprites.h"

namespace art {

namespace {

constexpr int ICON_SIZE = 256;

struct CategoryLook {
  Rgba tile;
  int levelShown;  // realID of the picture on the tile; 0 = a question mark
};

// Each chapter shows one of its own pictures; the master table shows the
// potion, the chapter still to come a question mark.
constexpr std::array<CategoryLook, 12> kLooks{{
    {Hex(0x8E6CF0), 28},
    {Hex(0x6CCFF6), 1},
    {Hex(0xA6E05A), 22},
    {Hex(0xFFC29E), 27},
    {Hex(0xFF9EC4), 37},
    {Hex(0x3A86FF), 49},
    {Hex(0x7FE0C0), 64},
    {Hex(0xF2D49B), 74},
    {Hex(0xFFD23F), 86},
    {Hex(0xFF7F6B), 97},
    {Hex(0x2FA85A), 109},
    {Hex(0xC9D3E0), 0},
}};

std::unique_ptr<Canvas> PaintCategoryIcon(const LevelDefinition* level, Rgba tile) {
  auto canvas = std::make_unique<Canvas>(ICON_SIZE, ICON_SIZE);
  cairo_t* cr = canvas->Cr();
  PaintTile(*canvas, 14, 14, ICON_SIZE - 28, ICON_SIZE - 34, 44, tile);
  if (level) {
    auto picture = PaintLevelPicture(*level, LevelPicture::Full3);
    cairo_save(cr);
    // Brings the picture to 176 pixels whatever its own size, which leaves (256 - 176) / 2 = 40 on
    // either side.
    const double scale = 176.0 / LEVEL_PICTURE_SIZE;
    cairo_translate(cr, (ICON_SIZE - LEVEL_PICTURE_SIZE * scale) / 2, 28);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture->Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  } else {
    QuestionMarkPath(cr, ICON_SIZE / 2.0, ICON_SIZE / 2.0 - 8, 70);
    SetColor(cr, palette::WHITE);
    cairo_fill_preserve(cr);
    InkStroke(cr, 8);
  }
  return canvas;
}

}  // namespace

std::vector<ArtJob> CategoryIconJobs(const std::vector<LevelDefinition>& levels, int count) {
  std::vector<ArtJob> jobs;
  for (int category = 0; category < count; ++category) {
    // Categories past the table start over: 12 gets look 0.
    const CategoryLook& look = kLooks[category % kLooks.size()];
    const LevelDefinition* shown = nullptr;
    for (const auto& level : levels)
      if (level.realId == look.levelShown) shown = &level;
    char key[16];
    std::snprintf(key, sizeof key, "Cat%04d", category);
    // The job keeps a pointer into levels, so that vector must stay alive and unchanged until the
    // jobs have run.
    jobs.push_back({std::string(key) + "/" + key + "_icon",
                    [shown, tile = look.tile] { return PaintCategoryIcon(shown, tile); }, nullptr});
  }
  return jobs;
}

}  // namespace art
