#include "engine/physics/physics_system.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

class PhysicsSystem final : public System {
 public:
  void OnPhysicsStep(float dt) override { Physics2D::Simulate(dt); }
  // The scene's objects are destroyed next; dropping the world first spares tearing it down body by body.
  void OnSceneUnloading(Scene& scene) override { scene.extension(Scene::kPhysicsSlot).reset(); }
};

}  // namespace

void InstallPhysics() {
  static PhysicsSystem system;
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    ProcessState::RegisterReset(&ResetPhysicsSettings);
  }
  Engine::Get().AddSystem(&system);
}

}  // namespace engine
