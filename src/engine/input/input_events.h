// Input-internal: the event queue that both the window's events and injected ones go through.
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine::InputEvents {

enum class Kind { MouseDown, MouseUp, MouseMove, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };

struct Event {
  Kind kind = Kind::MouseMove;
  int button = 0;
  int64_t source = 0;      // touch: the device's finger id
  Vec2 position;           // screen pixels, lower-left origin
  Vec2 delta;              // wheel
  int32_t key = 0;
  bool fromTouch = false;  // a mouse event the system made from a touch
};

void Push(const Event& e);

}  // namespace engine::InputEvents
