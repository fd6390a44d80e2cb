#include "tools/art/LeaderboardArt.h"

#include "tools/art/Sprites.h"

namespace art {
namespace {

// The styles of a row and its badge: the player's own, the three podium
// places and everyone else.
struct RowStyle {
  const char* name;
  Rgba row;
  Rgba badge;
  bool medal;
};
constexpr RowStyle kStyles[] = {
    {"me", Hex(0xC9F2D4), palette::GREEN, false},     {"first", Hex(0xFFE7A3), palette::GOLD, true},
    {"second", Hex(0xE3EAF3), palette::SILVER, true}, {"third", Hex(0xF6D3B6), Hex(0xD98A4E), true},
    {"other", palette::WHITE, Hex(0xB9A8F5), false},
};

// A row is drawn at the size it is shown, so its rim keeps one width.
constexpr int ROW_WIDTH = 620, ROW_HEIGHT = 120;

std::unique_ptr<Canvas> Row(Rgba color) {
  auto c = std::make_unique<Canvas>(ROW_WIDTH, ROW_HEIGHT);
  PaintTile(*c, 8, 6, ROW_WIDTH - 16, ROW_HEIGHT - 22, 30, color);
  return c;
}

// A round badge; the podium places get a medal's ribbon tails and a star rim.
std::unique_ptr<Canvas> Badge(Rgba color, bool medal) {
  auto c = std::make_unique<Canvas>(104, 104);
  cairo_t* cr = c->Cr();
  if (medal) {
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 52 + side * 8, 62);
      cairo_line_to(cr, 52 + side * 30, 100);
      cairo_line_to(cr, 52 + side * 18, 94);
      cairo_line_to(cr, 52 + side * 12, 102);
      cairo_line_to(cr, 52 + side * 0, 66);
      cairo_close_path(cr);
      PaintShaded(cr, 62, 102, side < 0 ? palette::RED : palette::BLUE, 4);
    }
  }
  CirclePath(cr, 52, 48, 40);
  PaintShaded(cr, 8, 88, color, 5);
  CirclePath(cr, 52, 48, 30);
  SetColor(cr, WithAlpha(palette::WHITE, medal ? 0.35 : 0.25));
  cairo_fill(cr);
  AddDropShadow(*c, 3, 3);
  return c;
}

// The leaderboard's panel and the climb's panel: the cream slab of the other screens.
std::unique_ptr<Canvas> Panel(int width, int height, double radius) {
  constexpr double x = 10, y = 8, lip = 12, ink = 6;
  const double w = width - 2 * x, h = height - y - lip - 14;
  auto c = std::make_unique<Canvas>(width, height);
  cairo_t* cr = c->Cr();
  PaintSlab(cr, x, y, w, h, radius, lip, palette::CREAM);
  RoundedRectPath(cr, x, y, w, h + lip, radius);
  InkStroke(cr, ink);
  AddDropShadow(*c, 6, 6);
  return c;
}

// The inset well the list scrolls in.
std::unique_ptr<Canvas> ListWell(int width, int height) {
  auto c = std::make_unique<Canvas>(width, height);
  cairo_t* cr = c->Cr();
  RoundedRectPath(cr, 4, 4, width - 8, height - 8, 28);
  SetColor(cr, Hex(0xF3E3C3));
  cairo_fill_preserve(cr);
  InkStroke(cr, 4, WithAlpha(palette::INK, 0.35));
  return c;
}

// A plate for a rank number; the new rank's is gold.
std::unique_ptr<Canvas> RankPlate(Rgba color) {
  auto c = std::make_unique<Canvas>(200, 150);
  PaintTile(*c, 10, 8, 180, 118, 34, color);
  return c;
}

// A fat arrow pointing up and right, from the old rank to the new one.
std::unique_ptr<Canvas> RankArrow() {
  auto c = std::make_unique<Canvas>(160, 160);
  cairo_t* cr = c->Cr();
  cairo_move_to(cr, 80, 14);
  cairo_line_to(cr, 144, 80);
  cairo_line_to(cr, 104, 80);
  cairo_line_to(cr, 104, 144);
  cairo_line_to(cr, 56, 144);
  cairo_line_to(cr, 56, 80);
  cairo_line_to(cr, 16, 80);
  cairo_close_path(cr);
  PaintShaded(cr, 14, 144, palette::GREEN, 7);
  cairo_move_to(cr, 80, 34);
  cairo_line_to(cr, 112, 68);
  cairo_line_to(cr, 80, 58);
  cairo_close_path(cr);
  SetColor(cr, WithAlpha(palette::WHITE, 0.45));
  cairo_fill(cr);
  AddDropShadow(*c, 4, 4);
  return c;
}

}  // namespace

std::vector<ArtJob> LeaderboardArtJobs() {
  std::vector<ArtJob> jobs;
  for (const RowStyle& style : kStyles) {
    jobs.push_back({std::string("UI/lb_row_") + style.name, [color = style.row] { return Row(color); }, nullptr});
    jobs.push_back({std::string("UI/lb_badge_") + style.name,
                    [color = style.badge, medal = style.medal] { return Badge(color, medal); }, nullptr});
  }
  jobs.push_back({"UI/panel_leaderboard", [] { return Panel(680, 1060, 48); }, nullptr});
  jobs.push_back({"UI/lb_list_well", [] { return ListWell(640, 700); }, nullptr});
  jobs.push_back({"UI/panel_rankup", [] { return Panel(640, 700, 48); }, nullptr});
  jobs.push_back({"UI/rank_plate_old", [] { return RankPlate(palette::SILVER); }, nullptr});
  jobs.push_back({"UI/rank_plate_new", [] { return RankPlate(palette::GOLD); }, nullptr});
  jobs.push_back({"UI/rank_arrow", RankArrow, nullptr});
  return jobs;
}

}  // namespace art
