/*
 * Waits a few frames after Start, then fetches one shared material for the friction and bounciness
 * fields and hands it to the chosen components of its own object. The fields are read when the
 * delayed step runs, not when it is scheduled, so changes made in between still count. The
 * component then destroys itself, so the material is applied once.
 */
#include "environment/materials/physics_mat2d_setter.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "environment/materials/physics_mat2d_generator.h"
#include "framework/scheduler/l_watcher.h"

namespace Wreckfall::Environment {
namespace {
template <class T>
void SetOn(engine::GameObject* g, bool wanted, const std::shared_ptr<engine::PhysicsMaterial2D>& m) {
  if (!wanted) return;
  if (T* c = g->GetComponent<T>()) c->SetSharedMaterial(m);
}
}  // namespace

void PhysicsMat2DSetter::Start() {
  // Held weakly because the component may be destroyed during the delay; the step then finds the
  // handle empty and does nothing.
  engine::Weak<PhysicsMat2DSetter> self(this);
  // The scene-local scheduler drops the step with the scene, so a scene that ends first applies nothing.
  Vorlo::LWatcher::ScheduleFrames([self] { if (self) self->Apply(); }, kDelayFrames);
}

void PhysicsMat2DSetter::Apply() {
  auto material = PhysicsMat2DGenerator::GetPhysicsMaterial2D(friction, bounciness);
  engine::GameObject* g = gameObject();
  // Setting all overrides the single flags, and a kind the object lacks is skipped.
  SetOn<engine::Rigidbody2D>(g, all || rigidbody2D, material);
  SetOn<engine::BoxCollider2D>(g, all || boxCollider2D, material);
  SetOn<engine::CircleCollider2D>(g, all || circleCollider2D, material);
  SetOn<engine::PolygonCollider2D>(g, all || polygonCollider2D, material);
  SetOn<engine::CapsuleCollider2D>(g, all || capsuleCollider2D, material);
  engine::Destroy(this);
}

void PhysicsMat2DSetter::Serialize(engine::Archive& a) {
  a.Field("all", all);
  a.Field("rigidbody2D", rigidbody2D);
  a.Field("boxCollider2D", boxCollider2D);
  a.Field("circleCollider2D", circleCollider2D);
  a.Field("polygonCollider2D", polygonCollider2D);
  a.Field("capsuleCollider2D", capsuleCollider2D);
  a.Field("friction", friction);
  a.Field("bounciness", bounciness);
}

WF_REGISTER_COMPONENT(PhysicsMat2DSetter);

}  // namespace Wreckfall::Environment
