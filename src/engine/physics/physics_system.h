// Plugs physics into the engine loop: each physics step, after the fixed updates, every loaded scene's
// world is stepped, callbacks are delivered, joint breaks are checked. Call after Engine::Init.
#pragma once

namespace engine {
void InstallPhysics();
}  // namespace engine
