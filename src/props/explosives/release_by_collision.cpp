/*
 * Holds its child bodies by parenting until a contact at sufficient speed, then hands them to the
 * run's container and removes itself, so it releases once.
 */
#include "props/explosives/release_by_collision.h"

#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "run/dismount_lab.h"

namespace Wreckfall::Environment::Obstacles {

void ReleaseByCollision::Serialize(engine::Archive& a) { a.Field("releaseTntForce", releaseTntForce); }

void ReleaseByCollision::Awake() {
  myRb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  // Children without a rigid body aren't collected and stay with the holder.
  for (engine::Transform* child : transform().children())
    if (auto* rb = child->gameObject()->GetComponent<engine::Rigidbody2D>()) tntRb2.emplace_back(rb);
}

void ReleaseByCollision::OnCollisionEnter2D(const engine::Collision2D&) {
  if (!myRb2) return;
  engine::Vec2 v = myRb2->velocity();
  // Each axis is tested alone, not the total speed: with the default 5, (4, 4) holds although its
  // length is about 5.7, while (5, 0) releases.
  if (std::fabs(v.x) < releaseTntForce && std::fabs(v.y) < releaseTntForce) return;
  engine::Transform* lab = Game::DismountLab::GetDismountLab();
  // The handles are weak because a held body may be destroyed before the release; such entries are
  // skipped.
  for (auto& held : tntRb2)
    if (engine::Rigidbody2D* rb = held.get()) rb->transform().SetParent(lab, true);
  engine::Destroy(this);
}

WF_REGISTER_COMPONENT(ReleaseByCollision);

}  // namespace Wreckfall::Environment::Obstacles
