// Pointer events delivered by the event system to components of the widget under the pointer. A
// component takes an event by deriving from its handler interface; the event goes to the nearest object
// (the widget hit, then its ancestors) that has a handler, and to every handler on that object.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;       // the touch's fingerId (the mouse is touch 0)
  Vec2 position;           // screen pixels, lower-left origin
  Vec2 delta;              // movement since the last event
  Vec2 pressPosition;
  Vec2 scrollDelta;
  Weak<GameObject> hit;    // the widget under the pointer when the event was raised
  Weak<GameObject> pointerPress;
  Weak<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

}  // namespace engine
