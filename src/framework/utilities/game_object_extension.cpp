/*
 * Wraps engine instantiation with a null test on the original, for templates and for live objects.
 * The forms with an out parameter delegate to those that return the pointer.
 */
#include "framework/utilities/game_object_extension.h"

namespace Vorlo::GameObjectExtension {

engine::GameObject* TryInstantiate(const engine::Template* original, engine::Transform* parent) {
  return original ? engine::Instantiate(*original, parent) : nullptr;
}

engine::GameObject* TryInstantiate(const engine::Template* original, engine::Vec3 position, float rotation,
                                   engine::Transform* parent) {
  return original ? engine::Instantiate(*original, position, rotation, parent) : nullptr;
}

// copy is assigned on failure too, so a pointer it held before is replaced by null.
bool TryInstantiate(const engine::Template* original, engine::GameObject*& copy, engine::Transform* parent) {
  copy = TryInstantiate(original, parent);
  return copy != nullptr;
}

bool TryInstantiate(const engine::Template* original, engine::Vec3 position, float rotation, engine::GameObject*& copy,
                    engine::Transform* parent) {
  copy = TryInstantiate(original, position, rotation, parent);
  return copy != nullptr;
}

// A bare nullptr as original fits this overload and the template one equally and will not compile;
// pass a typed pointer.
engine::GameObject* TryInstantiate(engine::GameObject* original, engine::Transform* parent) {
  return original ? engine::Instantiate(*original, parent) : nullptr;
}

engine::GameObject* TryInstantiate(engine::GameObject* original, engine::Vec3 position, float rotation,
                                   engine::Transform* parent) {
  return original ? engine::Instantiate(*original, position, rotation, parent) : nullptr;
}

}  // namespace Vorlo::GameObjectExtension
