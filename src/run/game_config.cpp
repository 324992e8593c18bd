/*
 * Exempts three layer pairs from colliding with each other; pairs not named here keep whatever
 * setting the physics engine already has.
 */
#include "run/game_config.h"

#include "engine/physics/physics2d.h"

namespace Wreckfall {

void LayerManager::ConfigureCollisions() {
  engine::Physics2D::IgnoreLayerCollision(Layer_CharacterBody, Layer_CharacterBody, true);
  engine::Physics2D::IgnoreLayerCollision(Layer_CharacterBody, Layer_VehicleFrame, true);
  engine::Physics2D::IgnoreLayerCollision(Layer_Bullet, Layer_Bullet, true);
}

}  // namespace Wreckfall
