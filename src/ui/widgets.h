// How screens find their widgets and make their buttons speak: a widget is the first object with that
// name breadth-first from a root (the root included, inactive objects too); every screen button plays
// the click sound before it acts.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/game_object.h"

namespace Wreckfall::UI::Widgets {

engine::GameObject* Find(engine::GameObject* root, std::string_view name);
template <class T>
T* Find(engine::GameObject* root, std::string_view name) {
  engine::GameObject* g = Find(root, name);
  return g ? g->GetComponent<T>() : nullptr;
}
// The direct child with that name (inactive too), or nullptr.
engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name);

// Adds a click listener to the button of the named widget; false when there is no such button.
bool OnClick(engine::GameObject* root, std::string_view name, std::function<void()> action);
void PlayClick();
// Activates or deactivates, ignoring an absent object.
void SetActive(engine::GameObject* g, bool on);

}  // namespace Wreckfall::UI::Widgets
