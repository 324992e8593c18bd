// Which widget is under a pointer, and the routing of pointer events to widgets. Each frame, after the
// input phase, every touch (the mouse is touch 0 while its button is held) is tested against the laid-out
// UI: the topmost graphic with raycastTarget under it — highest canvas order first, then later in the
// hierarchy — receives down, up, click and drag events; the wheel scrolls what is under the mouse.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

namespace EventSystem {
// The topmost widget object under a screen point, or nullptr.
GameObject* RaycastTop(Vec2 screenPosition);
// Every widget object under the point, topmost first.
std::vector<GameObject*> RaycastAll(Vec2 screenPosition);
bool IsPointerOverUI(Vec2 screenPosition);
// Whether the touch with this fingerId is over a widget. pointerId -1 (or 0 without a press) asks about the
// mouse position.
bool IsPointerOverGameObject(int pointerId = -1);
inline bool IsPointerOverUI(int pointerId) { return IsPointerOverGameObject(pointerId); }

// Off: no pointer events are routed (the raycast queries still answer).
void SetEnabled(bool on);
bool enabled();
// Distance in pixels a press must travel before it becomes a drag.
void SetDragThreshold(float pixels);
float dragThreshold();

// Engine side: routes this frame's input (run by the UI system after the layout pass).
void Process();
void Reset();
}  // namespace EventSystem

}  // namespace engine
