// Pointer events of a widget as signals, for code that wants the press and the release themselves (a
// hold-to-charge button) rather than a click. Drag signals left empty let drags pass to a scroll view
// above.
#pragma once
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/core/templates.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  WF_COMPONENT_NAME(EventTrigger)
  Signal<PointerEventData&> pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;

  bool listensToClicks() const { return !pointerClick.empty(); }
  bool listensToDrags() const { return !beginDrag.empty() || !drag.empty() || !endDrag.empty(); }
  void RemoveAllListeners();

  void OnPointerDown(PointerEventData& e) override { if (isActiveAndEnabled()) pointerDown(e); }
  void OnPointerUp(PointerEventData& e) override { if (isActiveAndEnabled()) pointerUp(e); }
  void OnPointerClick(PointerEventData& e) override { if (isActiveAndEnabled()) pointerClick(e); }
  void OnBeginDrag(PointerEventData& e) override { beginDrag(e); }
  void OnDrag(PointerEventData& e) override { drag(e); }
  void OnEndDrag(PointerEventData& e) override { endDrag(e); }
};

}  // namespace engine
