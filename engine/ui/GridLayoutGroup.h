#pragma once
// GridLayoutGroup: places the active child elements in rows of equal cells,
// from the upper-left corner, left to right, then down. Layout runs when the
// group is enabled, in every LateUpdate and on LayoutNow (call it before
// reading child positions in the frame the children changed).
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public Behaviour {
  ENGINE_COMPONENT(GridLayoutGroup)

 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // Where the block of cells sits when it does not fill the rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Grow or shrink the group's own height to its rows (a scrolled list's content).
  bool fitContentHeight = false;

  // For `children` cells in the current rect.
  int ColumnCount(int children) const;
  int RowCount(int children) const;
  // Height of `rows` rows including the vertical padding.
  float PreferredHeight(int rows) const;

  void LayoutNow();

  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override { LayoutNow(); }
  // Keys: padding [left, right, top, bottom], cellSize, spacing,
  // constraint (flexible|fixedColumnCount|fixedRowCount), constraintCount,
  // childAlignment, fitContentHeight.
  void Configure(const Properties& properties) override;
};

}  // namespace engine
