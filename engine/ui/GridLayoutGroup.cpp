/*
 * Computes a column count, a row count from that, then one anchored position per active child that
 * has a RectTransform. LayoutNow drives the sequence: it gathers the children, optionally resizes
 * its own height, and only then reads its rect to place the block of cells. It overwrites the
 * anchors, size and position of those children on each run, so values set on them elsewhere last
 * only until the next layout. Configure only stores settings; a later layout applies them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/ContentErrors.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Inactive children and children without a RectTransform take no cell, so the ones after them move
// up.
std::vector<RectTransform*> LaidOutChildren(const GameObject& owner) {
  std::vector<RectTransform*> cells;
  for (GameObject* child : owner.children()) {
    if (!child->activeSelf()) continue;
    if (auto* rect = child->transform()->As<RectTransform>()) cells.push_back(rect);
  }
  return cells;
}

// Rounds up for positive b: 7 children over 3 rows give (7 + 2) / 3 = 3 columns.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Returns 0 only for no children, so callers may divide by any other result. A fixed row count is
// an upper limit: 4 children at 3 rows give 2 columns, hence 2 rows. Flexible adds one spacing to
// the width because n cells have n - 1 gaps: width 320, side paddings of 10, cells of 100 and
// spacing 10 give 310 / 110, so 2 columns.
int GridLayoutGroup::ColumnCount(int children) const {
  if (children <= 0) return 0;
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::min(std::max(1, constraintCount), children);
    case Constraint::FixedRowCount: return CeilDiv(children, std::max(1, constraintCount));
    case Constraint::Flexible: break;
  }
  const auto* rect = gameObject() ? gameObject()->transform()->As<RectTransform>() : nullptr;
  float width = rect ? rect->rect().width : 0;
  // The small epsilon keeps an exact fit from losing a column to rounding.
  float fit = std::floor((width - padding.left - padding.right + spacing.x + 0.001f) / (cellSize.x + spacing.x));
  // Cells of no width fit without end; past an int the conversion would be undefined.
  if (!(fit >= 1)) return 1;
  return fit >= static_cast<float>(children) ? children : static_cast<int>(fit);
}

int GridLayoutGroup::RowCount(int children) const {
  int columns = ColumnCount(children);
  return columns == 0 ? 0 : CeilDiv(children, columns);
}

float GridLayoutGroup::PreferredHeight(int rows) const {
  float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  return padding.top + padding.bottom + cells;
}

void GridLayoutGroup::LayoutNow() {
  if (!gameObject()) return;
  auto* own = gameObject()->transform()->As<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> cells = LaidOutChildren(*gameObject());
  const int count = static_cast<int>(cells.size());
  const int columns = ColumnCount(count), rows = RowCount(count);
  // Comes before the rect is read below, since the vertical alignment depends on the new height.
  // It also runs with no children, which shrinks an empty list to its padding.
  if (fitContentHeight) own->SetSizeWithCurrentAnchors(1, PreferredHeight(rows));
  if (count == 0) return;

  const Rect area = own->rect();
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 align = TextAnchorFraction(childAlignment);
  const float startX = padding.left + (area.width - padding.left - padding.right - block.x) * align.x;
  // startY is measured downwards from the top edge, so align.y of 1 leaves the block at the top
  // padding and 0 pushes it down by all the free height.
  const float startY = padding.top + (area.height - padding.top - padding.bottom - block.y) * (1 - align.y);
  for (int i = 0; i < count; ++i) {
    RectTransform* cell = cells[i];
    const float left = startX + (i % columns) * (cellSize.x + spacing.x);
    const float top = startY + (i / columns) * (cellSize.y + spacing.y);
    const Vec2 pivot = cell->pivot();
    // With both anchors on the parent's upper-left corner, sizeDelta is the whole cell size.
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({0, 1});
    cell->SetSizeDelta(cellSize);
    // Anchored y points up, hence the minus sign. A centred pivot in a 100 by 100 cell at left
    // 110, top 0 lands at (160, -50).
    cell->SetAnchoredPosition({left + pivot.x * cellSize.x, -(top + (1 - pivot.y) * cellSize.y)});
  }
}

void GridLayoutGroup::Configure(const Properties& p) {
  if (p.Has("padding")) {
    std::vector<float> values = p.Floats("padding");
    if (values.size() == 4) {
      padding = {values[0], values[1], values[2], values[3]};
    } else {
      // The earlier padding stays in force after a list of the wrong length.
      ReportContentError(p, "padding needs four numbers [left, right, top, bottom]");
    }
  }
  cellSize = p.Vector2("cellSize", cellSize);
  spacing = p.Vector2("spacing", spacing);
  constraint = EnumProperty(p, "constraint",
                            {{"flexible", Constraint::Flexible},
                             {"fixedColumnCount", Constraint::FixedColumnCount},
                             {"fixedRowCount", Constraint::FixedRowCount}},
                            constraint);
  constraintCount = p.Int("constraintCount", constraintCount);
  childAlignment = TextAnchorProperty(p, "childAlignment", childAlignment);
  fitContentHeight = p.Bool("fitContentHeight", fitContentHeight);
}

}  // namespace engine
