// One shared physics material per exact (friction, bounciness) pair, for the whole process: everything
// that asks for the same pair gets the same material, so changing it changes them all.
#pragma once
#include <memory>

#include "engine/physics/physics_material.h"

namespace Wreckfall::Environment {

class PhysicsMat2DGenerator {
 public:
  // Pairs compare exactly (values differing in the last bit are two materials).
  static std::shared_ptr<engine::PhysicsMaterial2D> GetPhysicsMaterial2D(float friction, float bounciness);
  // How many pairs have a material.
  static int materialCount();
};

}  // namespace Wreckfall::Environment
