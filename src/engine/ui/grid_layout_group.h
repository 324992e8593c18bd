// Places the active children of its rectangle in a grid of equal cells, row by row from the upper left.
// The layout pass arranges them every time it runs; children are anchored to the upper-left corner.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class GridLayoutGroup : public Component {
 public:
  WF_COMPONENT_NAME(GridLayoutGroup)
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Columns and rows for `count` children in a rectangle `width` wide.
  void GridShape(int count, float width, int& columns, int& rows) const;
  // The size the grid needs for `count` children (padding included).
  Vec2 PreferredSize(int count, float width) const;
  // Lays the active children out now inside a rectangle of this size.
  void Arrange(Vec2 size);

  void Serialize(Archive& a) override;
};

}  // namespace engine
