/*
 * Works out a grid's shape from the child count and width, then measures it or places children in
 * it. PreferredSize and Arrange both go through GridShape, so they agree on the column count for
 * the same count and width.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {


void GridLayoutGroup::GridShape(int count, float width, int& columns, int& rows) const {
  int n = std::max(count, 0);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = (n + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      // Rounds up, so a count of zero gives zero columns. PreferredSize allows for that, and
      // Arrange returns before dividing by it.
      columns = (n + rows - 1) / rows;
      break;
    default: {
      // A row has one gap fewer than it has cells, so one extra spacing is added before dividing.
      // With width 320, cells of 100, spacing 10 and no padding, 330 / 110 gives 3 columns.
      float avail = width - static_cast<float>(paddingLeft + paddingRight) + spacing.x;
      float step = cellSize.x + spacing.x;
      // The small addition keeps an exact fit from rounding down to one column fewer.
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor(avail / step + 1e-4f))) : 1;
      rows = (n + columns - 1) / columns;
    }
  }
}

Vec2 GridLayoutGroup::PreferredSize(int count, float width) const {
  int cols, rows;
  GridShape(count, width, cols, rows);
  auto span = [](int k, float cell, float sp) { return k > 0 ? k * cell + (k - 1) * sp : 0.0f; };
  return {static_cast<float>(paddingLeft + paddingRight) + span(cols, cellSize.x, spacing.x),
          static_cast<float>(paddingTop + paddingBottom) + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(Vec2 size) {
  static std::vector<RectTransform*> kids;  // runs every frame: keeps its storage (placing calls back nothing)
  kids.clear();
  for (Transform* t : gameObject()->transform().children()) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf() || g->destroyRequested()) continue;
    if (auto* r = g->GetComponent<RectTransform>()) kids.push_back(r);
  }
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int cols, rows;
  GridShape(n, size.x, cols, rows);
  // Alignment uses the cells really filled. Five children with a fixed row count of 4 get 2
  // columns, and filling row by row then takes 3 rows, not 4.
  int usedCols = std::clamp(cols, 1, n), usedRows = std::max(1, (n + cols - 1) / cols);
  Vec2 required{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  Vec2 avail{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
  Vec2 align = AnchorPoint(childAlignment);
  float startX = paddingLeft + (avail.x - required.x) * align.x;
  // The inset is measured from the top, so align.y is flipped: 1 leaves just the top padding.
  float startTop = paddingTop + (avail.y - required.y) * (1 - align.y);
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    RectTransform* r = kids[static_cast<size_t>(i)];
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, startX + col * (cellSize.x + spacing.x), cellSize.x);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, startTop + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

void GridLayoutGroup::Serialize(Archive& a) {
  a.Field("cellSize", cellSize);
  a.Field("spacing", spacing);
  std::vector<int> padding{paddingLeft, paddingRight, paddingTop, paddingBottom};
  a.Field("padding", padding);  // [left, right, top, bottom]
  // A list of any other length leaves the paddings unchanged.
  if (padding.size() == 4) {
    paddingLeft = padding[0]; paddingRight = padding[1]; paddingTop = padding[2]; paddingBottom = padding[3];
  }
  a.Enum("constraint", constraint);
  a.Field("constraintCount", constraintCount);
  a.Enum("childAlignment", childAlignment);
}

WF_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace engine
