#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui_test::MakeElement;
using ui_test::RectOf;
using ui_test::UiWorld;

namespace {

// Cells that take no width (or less than nothing, with the spacing) all fit
// in the first row; cells wider than the group take a row each. Five cells
// in a group 300 wide.
TEST(GridLayoutGroupTest, CellsOfNoWidthShareOneRowAndOverWideOnesTakeOneEach) {
  struct Case {
    Vec2 cellSize;
    float spacing;
    int columns;
  } cases[] = {
      {{100, 50}, 0, 3},  {{0, 50}, 0, 5},    {{1e-30f, 50}, 0, 5},
      {{10, 50}, -10, 5}, {{-100, 50}, 0, 1}, {{400, 50}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cellSize.x << ", spacing " << c.spacing);
    UiWorld ui;
    GameObject* group = MakeElement("Group", ui.canvas, {0, 0, 300, 600});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->cellSize = c.cellSize;
    grid->spacing = {c.spacing, 0};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeElement("Cell", group, {0, 0, 1, 1}));
    ui.world.Step();
    EXPECT_EQ(grid->ColumnCount(5), c.columns);
    std::set<float> rows;
    for (GameObject* cell : cells) rows.insert(RectOf(cell)->anchoredPosition().y);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>((5 + c.columns - 1) / c.columns));
  }
}

}  // namespace
