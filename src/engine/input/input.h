// Input as the game reads it: touches, the mouse and keys, updated once per frame in the input phase.
//
// Positions are screen pixels with the origin at the lower-left corner, y up (Screen space).
// On desktop the primary mouse button also makes a touch: while it is held the mouse is the first touch
// (index 0, fingerId 0); real touches get fingerIds from 1. Mouse events that SDL synthesises from touches
// move the mouse state but make no second touch, and touch events synthesised from the mouse are ignored.
// A release that arrives in the same frame as its press is kept for the next frame (with whatever follows it
// from the same mouse, key or finger), so every press is seen held (phase Began, button down) for at least
// one frame before it ends. The presentation runs the input phase at the start of every frame.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0;  // unscaled seconds since the previous change
  TouchPhase phase = TouchPhase::Began;
  Vec2 startPosition;   // where it began
  bool fromMouse = false;
};

namespace Input {
int touchCount();
// Touch i in order: the mouse first, then real touches in the order they began. Out of range: a default Touch.
Touch GetTouch(int index);
const std::vector<Touch>& touches();

// Buttons: 0 primary (left), 1 secondary (right), 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();
// Wheel movement this frame; y > 0 when the wheel turns away from the player.
Vec2 mouseScrollDelta();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();

// Whether the primary mouse button makes a touch (on by default).
void SetMouseAsTouch(bool on);

// Injection for tests and the scripted driver: queued and processed in the next input phase exactly like
// the window's events. Pointer = the mouse (and so, with the primary button, the first touch).
void InjectPointerDown(Vec2 screenPosition, int button = 0);
void InjectPointerMove(Vec2 screenPosition);
void InjectPointerUp(Vec2 screenPosition, int button = 0);
// A press and release at one point: down in the next frame, up in the frame after.
void InjectClick(Vec2 screenPosition, int button = 0);
// Real touches (fingerId ≥ 1 is advised; 0 is the mouse's).
void InjectTouchDown(int fingerId, Vec2 screenPosition);
void InjectTouchMove(int fingerId, Vec2 screenPosition);
void InjectTouchUp(int fingerId, Vec2 screenPosition);
void InjectTouchCancel(int fingerId);
void InjectScroll(Vec2 delta);
void InjectKeyDown(KeyCode key);
void InjectKeyUp(KeyCode key);

// Engine side: the input phase (runs the queued events) and a full reset (no touches, nothing held).
void BeginFrame();
void Reset();
}  // namespace Input

}  // namespace engine
