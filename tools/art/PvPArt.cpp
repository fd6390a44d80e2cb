#include "tools/art/PvPArt.h"

#include <memory>

#include "tools/art/Sprites.h"

namespace art {
namespace {

// An orange burst with a white "VS" across it, drawn as strokes so that it
// reads the same in every language.
std::unique_ptr<Canvas> VersusBadge() {
  constexpr int SIZE = 160;
  auto c = std::make_unique<Canvas>(SIZE, SIZE);
  cairo_t* cr = c->Cr();
  StarPath(cr, 80, 80, 74, 58, 0.2);
  PaintShaded(cr, 6, 154, palette::ORANGE, 6);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto letters = [cr] {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 56);
    cairo_line_to(cr, 54, 106);
    cairo_line_to(cr, 72, 56);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 124, 62);
    cairo_curve_to(cr, 116, 50, 88, 52, 90, 68);
    cairo_curve_to(cr, 92, 84, 126, 78, 124, 96);
    cairo_curve_to(cr, 122, 112, 92, 110, 86, 98);
  };
  letters();
  InkStroke(cr, 22);
  letters();
  InkStroke(cr, 12, palette::WHITE);
  AddDropShadow(*c, 4, 4);
  return c;
}

// A gold rounded square with a square window: avatars are square pictures,
// and the frame's band covers their corners.
std::unique_ptr<Canvas> AvatarFrame() {
  constexpr int SIZE = 160;
  auto c = std::make_unique<Canvas>(SIZE, SIZE);
  cairo_t* cr = c->Cr();
  cairo_new_path(cr);
  RoundedRectPath(cr, 6, 6, 148, 148, 34);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 24, 24);
  cairo_line_to(cr, 24, 136);
  cairo_line_to(cr, 136, 136);
  cairo_line_to(cr, 136, 24);
  cairo_close_path(cr);
  // The window stays open.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetVerticalGradient(cr, 6, Lighter(palette::GOLD, 0.4), 154, palette::GOLD_DEEP);
  cairo_fill_preserve(cr);
  InkStroke(cr, 5);
  return c;
}

}  // namespace

std::vector<ArtJob> PvPArtJobs() {
  return {{"UI/pvp_vs", VersusBadge, nullptr}, {"UI/pvp_avatar_frame", AvatarFrame, nullptr}};
}

}  // namespace art
