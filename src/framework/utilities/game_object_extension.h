// Instantiation that tolerates an absent template: nothing is made and nothing is returned. The forms
// with an out parameter say whether a copy was made.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace Vorlo::GameObjectExtension {

engine::GameObject* TryInstantiate(const engine::Template* original, engine::Transform* parent = nullptr);
engine::GameObject* TryInstantiate(const engine::Template* original, engine::Vec3 position, float rotation,
                                   engine::Transform* parent = nullptr);
bool TryInstantiate(const engine::Template* original, engine::GameObject*& copy, engine::Transform* parent = nullptr);
bool TryInstantiate(const engine::Template* original, engine::Vec3 position, float rotation, engine::GameObject*& copy,
                    engine::Transform* parent = nullptr);

// The same for a live object used as the original.
engine::GameObject* TryInstantiate(engine::GameObject* original, engine::Transform* parent = nullptr);
engine::GameObject* TryInstantiate(engine::GameObject* original, engine::Vec3 position, float rotation,
                                   engine::Transform* parent = nullptr);

}  // namespace Vorlo::GameObjectExtension
