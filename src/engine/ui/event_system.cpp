/*
 * Routes touches and the wheel to handlers on the widgets under them. Process compares this
 * frame's touches with the stored pointers and takes each through Press, Move and Release, which
 * find their targets by raycasting the current UI frame and searching up the hierarchy. The frame
 * must therefore be laid out first. Handlers can destroy objects or switch routing off midway, so
 * targets are held weakly and the pointer map is not cleared by SetEnabled during the walk.
 */
#include "engine/ui/event_system.h"

#include <cmath>
#include <map>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_frame.h"

namespace engine {

namespace {

struct PointerState {
  PointerEventData data;
  Weak<GameObject> clickTarget;  // the click handler found at the press
};

struct EventState {
  std::map<int, PointerState> pointers;
  bool enabled = true;
  float threshold = 10;
  // A handler may turn the system off while Process walks the pointers: the pointers are then dropped
  // when the walk ends, never under it.
  bool processing = false;
};
EventState& State() {
  static EventState s;
  return s;
}

bool Hits(const UIElement& e, Vec2 p) {
  Graphic* g = e.graphic;
  if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) return false;
  const UIFrame& f = CurrentUIFrame();
  if (e.clip >= 0 && !f.clips[static_cast<size_t>(e.clip)].Contains(p)) return false;
  float det = e.toScreen.a * e.toScreen.d - e.toScreen.b * e.toScreen.c;
  // Inverse() gives an all-zero map for such a matrix, which would send every screen point to (0,
  // 0) and could count as a hit.
  if (std::fabs(det) < 1e-12f) return false;
  return g->HitTest(e.toScreen.Inverse().Apply(p), e.localRect);
}

template <class H>
bool Accepts(Component* c, H* h) {
  if (!h || !c->isActiveAndEnabled()) return false;
  // For a trigger, having the interface is not enough: it must be listening for clicks or drags,
  // or it would block the search from reaching a parent that wants them.
  if (auto* t = dynamic_cast<EventTrigger*>(c)) {
    if constexpr (std::is_same_v<H, IPointerClickHandler>) return t->listensToClicks();
    if constexpr (std::is_same_v<H, IBeginDragHandler> || std::is_same_v<H, IDragHandler> ||
                  std::is_same_v<H, IEndDragHandler>)
      return t->listensToDrags();
  }
  return true;
}

template <class H>
bool HasHandler(GameObject* g) {
  for (auto& c : g->components())
    if (Accepts(c.get(), dynamic_cast<H*>(c.get()))) return true;
  return false;
}

// The nearest object at or above `g` with a handler of type H.
template <class H>
GameObject* FindHandler(GameObject* g) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every handler of type H on `g` (the object may die under the calls).
template <class H, class F>
void Execute(GameObject* g, F call) {
  if (!g) return;
  Weak<GameObject> alive(g);
  // Targets are gathered before the first call, because a handler may add or remove components and
  // so upset a walk over the live list.
  std::vector<Weak<Component>> targets;
  for (auto& c : g->components())
    if (Accepts(c.get(), dynamic_cast<H*>(c.get()))) targets.emplace_back(c.get());
  for (auto& w : targets) {
    if (!alive) return;
    if (Component* c = w.get()) call(*dynamic_cast<H*>(c));
  }
}

void Press(PointerState& s, const Touch& t) {
  auto& d = s.data;
  d = PointerEventData{};
  d.pointerId = t.fingerId;
  d.position = d.pressPosition = t.position;
  GameObject* hit = EventSystem::RaycastTop(t.position);
  d.hit = hit;
  d.eligibleForClick = true;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  // The object that gets the release and the one that gets the click can differ, for instance a
  // child handling down inside a parent handling clicks, so the click handler is kept separately.
  d.pointerPress = down ? down : click;
  s.clickTarget = click;
  d.pointerDrag = FindHandler<IDragHandler>(hit);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void Move(PointerState& s, const Touch& t) {
  auto& d = s.data;
  d.delta = t.position - d.position;
  d.position = t.position;
  GameObject* drag = d.pointerDrag.get();
  // With the threshold at 10, a press at (100, 100) moved to (106, 108) has travelled exactly 10
  // and becomes a drag. Travel is measured from the press, so slow movement adds up over frames.
  if (drag && !d.dragging && (d.position - d.pressPosition).Length() >= State().threshold) {
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A drag takes the pointer from the pressed widget: it sees its release now and gets no click.
    if (GameObject* press = d.pointerPress.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress.reset();
    }
    // Lost even when one object handles both press and drag; that object still gets its release
    // when the touch ends.
    d.eligibleForClick = false;
  }
  // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag if the
  // pointer moved. The target is fetched again as OnBeginDrag may have destroyed it.
  if (d.dragging && (d.delta.x != 0 || d.delta.y != 0))
    if (GameObject* g = d.pointerDrag.get()) Execute<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& s, bool canceled) {
  auto& d = s.data;
  GameObject* hit = EventSystem::RaycastTop(d.position);
  d.hit = hit;
  if (GameObject* press = d.pointerPress.get())
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* click = s.clickTarget.get();
  // The handler is looked up again at the release point. Pressing a button's label and releasing
  // on its background still clicks if both lead up to the same handler; releasing elsewhere does
  // not.
  if (!canceled && d.eligibleForClick && click && click == FindHandler<IPointerClickHandler>(hit))
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging)
    if (GameObject* g = d.pointerDrag.get()) Execute<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void ProcessPointers() {
  auto& st = State();
  std::map<int, bool> seen;
  // Walks a copy, so handlers that affect the input cannot disturb the loop.
  for (const Touch& t : std::vector<Touch>(Input::touches())) {
    if (!st.enabled) return;  // a handler turned the UI off: nothing more reaches it this frame
    seen[t.fingerId] = true;
    auto it = st.pointers.find(t.fingerId);
    // A touch already held but not in the map, as after routing is switched back on, counts as a
    // new press. Began on a known finger starts over with fresh data.
    if (t.phase == TouchPhase::Began || it == st.pointers.end()) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        if (it == st.pointers.end()) continue;  // never saw it begin
      } else {
        PointerState& s = st.pointers[t.fingerId];
        Press(s, t);
        continue;
      }
    }
    PointerState& s = st.pointers[t.fingerId];
    // Runs for the final phase too, so a last jump past the threshold becomes a drag and cancels
    // the click before Release checks for it.
    Move(s, t);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(s, t.phase == TouchPhase::Canceled);
      st.pointers.erase(t.fingerId);
    }
  }
  // Pointers that vanished without an end (input reset) are released as cancelled.
  for (auto it = st.pointers.begin(); it != st.pointers.end();) {
    if (!st.enabled) return;
    if (seen.count(it->first)) { ++it; continue; }
    Release(it->second, true);
    it = st.pointers.erase(it);
  }
  Vec2 wheel = Input::mouseScrollDelta();
  if (st.enabled && (wheel.x != 0 || wheel.y != 0)) {
    // The wheel has no press to remember, so its event data is temporary and stays out of the
    // pointer map.
    PointerEventData d;
    d.pointerId = -1;
    d.position = Input::mousePosition();
    d.scrollDelta = wheel;
    GameObject* hit = EventSystem::RaycastTop(d.position);
    d.hit = hit;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(d); });
  }
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 p) {
  std::vector<GameObject*> out;
  const auto& els = CurrentUIFrame().elements;
  // Elements are stored in drawing order, so walking backwards meets the topmost first.
  for (auto it = els.rbegin(); it != els.rend(); ++it)
    if (Hits(*it, p)) out.push_back(it->graphic->gameObject());
  return out;
}

GameObject* EventSystem::RaycastTop(Vec2 p) {
  const auto& els = CurrentUIFrame().elements;
  for (auto it = els.rbegin(); it != els.rend(); ++it)
    if (Hits(*it, p)) return it->graphic->gameObject();
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 p) { return RaycastTop(p) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  if (pointerId >= 0)
    for (const Touch& t : Input::touches())
      if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
  // Reached when no touch matched: 0 and negative ids fall back to the mouse, while an unknown
  // positive id is over nothing.
  if (pointerId <= 0) return IsPointerOverUI(Input::mousePosition());
  return false;
}

void EventSystem::SetEnabled(bool on) {
  State().enabled = on;
  // Press, Move and Release hold references into the map while they call handlers, so during
  // Process the clearing is left to its end. Dropped pointers get no release or end-drag event.
  if (!on && !State().processing) State().pointers.clear();
}
bool EventSystem::enabled() { return State().enabled; }
void EventSystem::SetDragThreshold(float px) { State().threshold = px; }
float EventSystem::dragThreshold() { return State().threshold; }

void EventSystem::Process() {
  auto& st = State();
  if (!st.enabled) return;
  st.processing = true;
  ProcessPointers();
  st.processing = false;
  if (!st.enabled) st.pointers.clear();
}

// Call it between Process runs: unlike SetEnabled, it drops the pointers at once.
void EventSystem::Reset() {
  auto& st = State();
  st.pointers.clear();
  st.enabled = true;
  st.threshold = 10;
}

}  // namespace engine
