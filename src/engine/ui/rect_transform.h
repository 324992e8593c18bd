// The rectangle of a UI object, kept beside its Transform. Units are canvas units; y points up.
//
// The rectangle is placed in the parent's rectangle by anchors (normalised points of the parent; two
// different anchors stretch it), a pivot (normalised point of the rectangle itself), the pivot's offset
// from the anchor point (anchoredPosition) and the size beyond the anchors' span (sizeDelta). The layout
// pass writes the resulting local position into the Transform; moving the Transform in code (a tween)
// moves anchoredPosition with it. Rotation and scale come from the Transform and turn about the pivot.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/ui/affine.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  WF_COMPONENT_NAME(RectTransform)
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The lower-left corner's offset from the lower-left anchor, and the upper-right one's from the upper-right
  // anchor. Setting one keeps the other corner in place.
  Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretch over the whole parent (anchors (0,0)-(1,1), no offsets).
  void StretchToParent();
  // Makes the rectangle `size` long on that axis with the anchors it has.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in its own space (origin at the pivot), computed now from the parent chain.
  Rect rect() const;
  // Where the pivot sits in the parent's rectangle space, computed now.
  Vec2 LocalPositionInParent() const;
  // The parent's rectangle, or null when the parent has none (the top of a UI tree).
  RectTransform* parentRect() const;
  // The nearest canvas at or above this object, and the top one of its tree.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // As of the last layout pass: the map from this rectangle's space to screen pixels, the corners in screen
  // pixels (lower-left, upper-left, upper-right, lower-right) and their bounding box.
  const UIAffine& toScreen() const { return toScreen_; }
  void GetScreenCorners(Vec2 out[4]) const;
  Rect screenRect() const;
  // Screen point → this rectangle's space (the last layout pass); false if the map is degenerate.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  void Serialize(Archive& a) override;

 private:
  friend struct UILayoutPass;
  UIAffine toScreen_{0, 0, 0, 0, 0, 0};
  Vec2 lastLocal_{};       // what the layout last wrote into the Transform
  bool synced_ = false;    // lastLocal_ is valid
};

}  // namespace engine
