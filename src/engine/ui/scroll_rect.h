// A scroll view: drags and the wheel move its content rectangle inside the viewport (its own rectangle
// unless set), clamped so the content never leaves the view; a released drag glides to a stop. The
// content must be a child of the viewport. Put a RectMask2D on the viewport to clip the content.
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  WF_COMPONENT_NAME(ScrollRect)
  ObjectRef content;
  ObjectRef viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  float scrollSensitivity = 30;     // canvas units per wheel step

  RectTransform* contentRect() const;
  RectTransform* viewportRect() const;
  // 0 bottom … 1 top (0 left … 1 right); content that fits in the view reads 1 (0 horizontally).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void Update() override;
  void Serialize(Archive& a) override;

 private:
  // Content and view extents along an axis, in the viewport's space.
  bool Extents(int axis, float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
  void MoveContent(Vec2 delta);  // canvas units, then clamped
  void Clamp();
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float v);
  Vec2 ScreenToCanvasDelta(Vec2 screenDelta) const;

  Vec2 velocity_{};
  bool dragging_ = false;
};

}  // namespace engine
