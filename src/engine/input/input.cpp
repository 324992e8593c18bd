/*
 * Turns queued input events into per-frame state that game code can poll. Push() and the Inject
 * functions only queue; BeginFrame() clears last frame's edges, runs held-over and then new events
 * through Apply(), and rebuilds the touch list. It therefore has to run each frame before anything
 * polls. An event that Apply() refuses goes to the deferred queue, so a quick press and its
 * release show up in separate frames. All functions work on the single State behind S().
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input_events.h"

namespace engine {

namespace {

// held lasts as long as the button does, while down and up are true for one frame.
// pressedThisFrame is what makes Apply() hold back a release.
struct ButtonState {
  bool held = false, down = false, up = false, pressedThisFrame = false;
};

struct TouchRecord {
  int64_t source = 0;
  bool mouse = false;
  bool begunThisFrame = false;
  // Position at the start of the frame, from which BeginFrame() works out deltaPosition.
  Vec2 previous;
  Touch touch;
};

struct State {
  std::array<ButtonState, 5> mouse;
  std::unordered_map<int32_t, ButtonState> keys;
  std::vector<TouchRecord> records;  // mouse first, then real touches by begin order
  std::vector<Touch> touches;        // the view handed out
  Vec2 mousePosition;
  Vec2 scroll;
  bool mouseAsTouch = true;
  bool anyKeyDown = false;
  std::deque<InputEvents::Event> queue, deferred;
  // Reused each frame, so a frame's input handling allocates nothing once they have grown.
  std::vector<InputEvents::Event> events;
  std::vector<std::pair<int, int64_t>> waiting;
};
State& S() {
  static State s;
  return s;
}

// Skips touches that have ended but stay listed until the next BeginFrame(), so a finger that
// lifts and lands again within a frame gets a new record. The mouse has one live record at most,
// so its source is not compared.
TouchRecord* FindTouch(int64_t source, bool mouse) {
  for (auto& r : S().records)
    if (r.mouse == mouse && (mouse || r.source == source) && r.touch.phase != TouchPhase::Ended &&
        r.touch.phase != TouchPhase::Canceled)
      return &r;
  return nullptr;
}

// Counts ended records too: they are still shown this frame, and two touches must not share an id.
bool FingerIdUsed(int id) {
  return std::any_of(S().records.begin(), S().records.end(),
                     [&](const TouchRecord& r) { return !r.mouse && r.touch.fingerId == id; });
}
// Small device ids (and injected ones) are kept when free; others get the smallest free id from 1.
int FingerIdFor(int64_t source) {
  if (source >= 1 && source <= 1000 && !FingerIdUsed(static_cast<int>(source))) return static_cast<int>(source);
  for (int id = 1;; ++id)
    if (!FingerIdUsed(id)) return id;
}

void AddTouch(int64_t source, bool mouse, Vec2 pos) {
  TouchRecord r;
  r.source = source;
  r.mouse = mouse;
  r.begunThisFrame = true;
  r.previous = pos;
  // Id 0 belongs to the mouse; FingerIdFor() starts at 1, so the two can't clash.
  r.touch.fingerId = mouse ? 0 : FingerIdFor(source);
  r.touch.position = r.touch.startPosition = pos;
  r.touch.phase = TouchPhase::Began;
  r.touch.fromMouse = mouse;
  auto& recs = S().records;
  if (mouse) recs.insert(recs.begin(), r);
  else recs.push_back(r);
}

// Returns false when the event must wait for the next frame (a release in the frame of its press).
bool Apply(const InputEvents::Event& e) {
  using K = InputEvents::Kind;
  State& s = S();
  switch (e.kind) {
    case K::MouseDown: {
      if (e.button < 0 || e.button >= static_cast<int>(s.mouse.size())) return true;
      ButtonState& b = s.mouse[static_cast<size_t>(e.button)];
      s.mousePosition = e.position;
      if (b.held) return true;
      b.held = b.down = b.pressedThisFrame = true;
      // A press that comes from a touch makes no mouse touch, as the same finger could then be
      // counted twice.
      if (e.button == 0 && s.mouseAsTouch && !e.fromTouch && !FindTouch(0, true)) AddTouch(0, true, e.position);
      return true;
    }
    case K::MouseUp: {
      if (e.button < 0 || e.button >= static_cast<int>(s.mouse.size())) return true;
      ButtonState& b = s.mouse[static_cast<size_t>(e.button)];
      if (!b.held) return true;
      // A press and release in one frame would clear held before anyone could poll it, so the
      // release waits.
      if (b.pressedThisFrame) return false;
      b.held = false;
      b.up = true;
      s.mousePosition = e.position;
      // The touch ends even if mouse-as-touch was switched off after the press.
      if (e.button == 0)
        if (TouchRecord* t = FindTouch(0, true)) {
          t->touch.position = e.position;
          t->touch.phase = TouchPhase::Ended;
        }
      return true;
    }
    case K::MouseMove:
      s.mousePosition = e.position;
      if (TouchRecord* t = FindTouch(0, true)) t->touch.position = e.position;
      return true;
    case K::Wheel:
      s.scroll += e.delta;
      return true;
    case K::TouchDown:
      if (TouchRecord* t = FindTouch(e.source, false)) t->touch.position = e.position;
      else AddTouch(e.source, false, e.position);
      return true;
    case K::TouchMove:
      if (TouchRecord* t = FindTouch(e.source, false)) t->touch.position = e.position;
      return true;
    case K::TouchUp:
    case K::TouchCancel: {
      TouchRecord* t = FindTouch(e.source, false);
      if (!t) return true;
      // Same wait as for a mouse release, so a tap shows Began in one frame and can show Ended in
      // the next.
      if (t->begunThisFrame) return false;
      if (e.kind == K::TouchUp) {
        t->touch.position = e.position;
        t->touch.phase = TouchPhase::Ended;
      } else {
        // The position is left alone, as InjectTouchCancel() sends an empty one.
        t->touch.phase = TouchPhase::Canceled;
      }
      return true;
    }
    case K::KeyDown: {
      ButtonState& k = s.keys[e.key];
      if (k.held) return true;
      k.held = k.down = k.pressedThisFrame = true;
      s.anyKeyDown = true;
      return true;
    }
    case K::KeyUp: {
      auto it = s.keys.find(e.key);
      if (it == s.keys.end() || !it->second.held) return true;
      if (it->second.pressedThisFrame) return false;
      it->second.held = false;
      it->second.up = true;
      return true;
    }
  }
  return true;
}

// Which stream an event belongs to: 0 the mouse, 1 a key, 2 a finger.
std::pair<int, int64_t> SourceOf(const InputEvents::Event& e) {
  using K = InputEvents::Kind;
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: return {1, e.key};
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel: return {2, e.source};
    // All mouse buttons, moves and the wheel share one stream, so a release that waits also holds
    // back the moves and scrolls after it.
    default: return {0, 0};
  }
}

const ButtonState* Mouse(int b) {
  return b >= 0 && b < static_cast<int>(S().mouse.size()) ? &S().mouse[static_cast<size_t>(b)] : nullptr;
}
// Looks up without inserting, so asking about a key that was not pressed doesn't grow the map.
const ButtonState* Key(KeyCode k) {
  auto it = S().keys.find(static_cast<int32_t>(k));
  return it == S().keys.end() ? nullptr : &it->second;
}

}  // namespace

namespace InputEvents {
void Push(const Event& e) { S().queue.push_back(e); }
}  // namespace InputEvents

namespace Input {

void BeginFrame() {
  State& s = S();
  std::erase_if(s.records, [](const TouchRecord& r) {
    return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
  });
  // Live touches start the frame as Stationary. Events may then end them, and the loop at the
  // bottom turns those that moved into Moved.
  for (auto& r : s.records) {
    r.previous = r.touch.position;
    r.begunThisFrame = false;
    r.touch.phase = TouchPhase::Stationary;
  }
  for (auto& b : s.mouse) b.down = b.up = b.pressedThisFrame = false;
  for (auto& [k, b] : s.keys) b.down = b.up = b.pressedThisFrame = false;
  s.scroll = {};
  s.anyKeyDown = false;

  // Held-over events keep their place in front of the new ones. Once an event waits, the later events of
  // the same source (the mouse, one key, one finger) wait behind it, so each source keeps its order.
  std::vector<InputEvents::Event>& events = s.events;
  events.clear();
  events.insert(events.end(), s.deferred.begin(), s.deferred.end());
  s.deferred.clear();
  events.insert(events.end(), s.queue.begin(), s.queue.end());
  s.queue.clear();
  std::vector<std::pair<int, int64_t>>& waiting = s.waiting;
  waiting.clear();
  for (auto& e : events) {
    auto source = SourceOf(e);
    bool blocked = std::find(waiting.begin(), waiting.end(), source) != waiting.end();
    // A blocked event must not even be tried: applying it would let it overtake the one that
    // waits. Only the first refusal adds the source to the waiting list.
    if (!blocked && Apply(e)) continue;
    if (!blocked) waiting.push_back(source);
    s.deferred.push_back(e);
  }

  float dt = Time::unscaledDeltaTime();
  s.touches.clear();
  for (auto& r : s.records) {
    Touch& t = r.touch;
    // A new touch reports no movement, even when a move followed its press in the same frame.
    t.deltaPosition = r.begunThisFrame ? Vec2{} : t.position - r.previous;
    // Only Stationary turns into Moved, so Began, Ended and Canceled outlast a move in the same
    // frame.
    if (t.phase == TouchPhase::Stationary && !(t.deltaPosition == Vec2{})) t.phase = TouchPhase::Moved;
    t.deltaTime = dt;
    s.touches.push_back(t);
  }
}

// Also drops queued and held-over events and switches mouse-as-touch back on.
void Reset() {
  S() = State{};
}

int touchCount() { return static_cast<int>(S().touches.size()); }
Touch GetTouch(int i) {
  return i >= 0 && i < touchCount() ? S().touches[static_cast<size_t>(i)] : Touch{};
}
// BeginFrame() refills this vector, so keep a copy of touches that are needed beyond the frame.
const std::vector<Touch>& touches() { return S().touches; }

bool GetMouseButton(int b) { auto* s = Mouse(b); return s && s->held; }
bool GetMouseButtonDown(int b) { auto* s = Mouse(b); return s && s->down; }
bool GetMouseButtonUp(int b) { auto* s = Mouse(b); return s && s->up; }
Vec2 mousePosition() { return S().mousePosition; }
Vec2 mouseScrollDelta() { return S().scroll; }

bool GetKey(KeyCode k) { auto* s = Key(k); return s && s->held; }
bool GetKeyDown(KeyCode k) { auto* s = Key(k); return s && s->down; }
bool GetKeyUp(KeyCode k) { auto* s = Key(k); return s && s->up; }
bool anyKey() {
  for (auto& [k, b] : S().keys) if (b.held) return true;
  for (auto& b : S().mouse) if (b.held) return true;
  return false;
}
// Apply() sets a flag for key presses, which saves a walk over the key map; the few mouse buttons
// are checked directly.
bool anyKeyDown() {
  if (S().anyKeyDown) return true;
  for (auto& b : S().mouse) if (b.down) return true;
  return false;
}

// Counts for later presses only; a mouse touch that is already down carries on.
void SetMouseAsTouch(bool on) { S().mouseAsTouch = on; }

namespace {
// Goes through the same queue as Push(), so injected input takes effect in the next BeginFrame()
// and not at once.
void PushMouse(InputEvents::Kind k, Vec2 p, int button) {
  InputEvents::Event e;
  e.kind = k;
  e.position = p;
  e.button = button;
  InputEvents::Push(e);
}
void PushTouch(InputEvents::Kind k, int finger, Vec2 p) {
  InputEvents::Event e;
  e.kind = k;
  e.source = finger;
  e.position = p;
  InputEvents::Push(e);
}
void PushKey(InputEvents::Kind k, KeyCode key) {
  InputEvents::Event e;
  e.kind = k;
  e.key = static_cast<int32_t>(key);
  InputEvents::Push(e);
}
}  // namespace

void InjectPointerDown(Vec2 p, int button) { PushMouse(InputEvents::Kind::MouseDown, p, button); }
void InjectPointerMove(Vec2 p) { PushMouse(InputEvents::Kind::MouseMove, p, 0); }
void InjectPointerUp(Vec2 p, int button) { PushMouse(InputEvents::Kind::MouseUp, p, button); }
// All three events are queued together, but the release is held back: GetMouseButtonDown() is true
// in one frame and GetMouseButtonUp() in the next. A second click queued right behind waits for
// that release.
void InjectClick(Vec2 p, int button) {
  InjectPointerMove(p);
  InjectPointerDown(p, button);
  InjectPointerUp(p, button);
}
void InjectTouchDown(int f, Vec2 p) { PushTouch(InputEvents::Kind::TouchDown, f, p); }
void InjectTouchMove(int f, Vec2 p) { PushTouch(InputEvents::Kind::TouchMove, f, p); }
void InjectTouchUp(int f, Vec2 p) { PushTouch(InputEvents::Kind::TouchUp, f, p); }
void InjectTouchCancel(int f) { PushTouch(InputEvents::Kind::TouchCancel, f, {}); }
void InjectScroll(Vec2 d) {
  InputEvents::Event e;
  e.kind = InputEvents::Kind::Wheel;
  e.delta = d;
  InputEvents::Push(e);
}
void InjectKeyDown(KeyCode k) { PushKey(InputEvents::Kind::KeyDown, k); }
void InjectKeyUp(KeyCode k) { PushKey(InputEvents::Kind::KeyUp, k); }

}  // namespace Input
}  // namespace engine
