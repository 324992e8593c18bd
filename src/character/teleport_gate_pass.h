// How the centre part passes a teleport gate it enters. The gates (a trap of the map) install the answer:
// for an active gate it triggers the gate and gives the translation to the gate's exit; for anything else
// nothing. Until gates install it, no trigger teleports the figure.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Character::BodyModule {

using TeleportGatePass = std::function<std::optional<engine::Vec2>(engine::GameObject& gate)>;

// Wiring, not run state: it survives process-state resets. An empty function removes it.
void SetTeleportGatePass(TeleportGatePass pass);
const TeleportGatePass& teleportGatePass();

}  // namespace Wreckfall::Character::BodyModule
