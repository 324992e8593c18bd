/*
 * Looks up a friction and bounciness pair in a process-wide map and creates its material on the
 * first request; later requests with the same bits return the same pointer until a process reset
 * empties the map.
 */
#include "environment/materials/physics_mat2d_generator.h"

#include <bit>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/engine.h"

namespace Wreckfall::Environment {
namespace {
// Keyed by the floats' bits: exact comparison, and -0 / NaN payloads stay distinct keys.
using Key = std::pair<uint32_t, uint32_t>;
std::map<Key, std::shared_ptr<engine::PhysicsMaterial2D>>& Dictionary() {
  static std::map<Key, std::shared_ptr<engine::PhysicsMaterial2D>> d;
  // A static initialiser runs once, so the reset hook is registered a single time however often
  // the map is asked for.
  static const bool registered = (engine::ProcessState::RegisterReset([] { d.clear(); }), true);
  (void)registered;
  return d;
}
}  // namespace

std::shared_ptr<engine::PhysicsMaterial2D> PhysicsMat2DGenerator::GetPhysicsMaterial2D(float friction,
                                                                                       float bounciness) {
  auto& d = Dictionary();
  Key key{std::bit_cast<uint32_t>(friction), std::bit_cast<uint32_t>(bounciness)};
  auto it = d.find(key);
  if (it == d.end()) it = d.emplace(key, engine::PhysicsMaterial2D::Create(friction, bounciness)).first;
  return it->second;
}

int PhysicsMat2DGenerator::materialCount() { return static_cast<int>(Dictionary().size()); }

}  // namespace Wreckfall::Environment
