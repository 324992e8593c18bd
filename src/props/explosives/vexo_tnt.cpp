/*
 * Carries a falling box from its release to its blast with two routines: one frees the body after
 * two frames, the other runs the fuse once a collision is hard enough. ForceExplosion pushes the
 * surroundings first, then ExplodeAction shows the effect, detaches it and destroys the box.
 */
#include "props/explosives/vexo_tnt.h"

#include <algorithm>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "props/explosives/blast.h"
#include "props/explosives/hardness.h"

namespace Wreckfall {

namespace Obstacles = Environment::Obstacles;

void VexoTNT::Awake() {
  rb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* e = gameObject()->FindChild("explosion")) explosion = e->GetComponent<engine::ParticleSystem>();
  StartRoutine(ReleaseAfterTwoFrames());
  Obstacles::Blast::Preload();
}

void VexoTNT::Serialize(engine::Archive& a) {
  a.Field("vehicleLayer", vehicleLayer);
  a.Field("bodyPartLayer", bodyPartLayer);
  a.Field("minExplodeForce", minExplodeForce);
  a.Field("vexoTNTlayer", vexoTNTlayer);
  a.Field("isWailForExplode", isWailForExplode);
}

engine::Routine VexoTNT::ReleaseAfterTwoFrames() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (rb2) rb2->SetIsKinematic(false);
}

void VexoTNT::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The flag works as a latch: the first hard hit sets it, so more hits during the 0.05 s fuse
  // start no second blast. It is also a template field, and a box loaded with it true ignores
  // collisions and goes off only through ForceExplosion.
  if (isWailForExplode) return;
  if (!Obstacles::HardEnough(collision, minExplodeForce)) return;
  isWailForExplode = true;
  StartRoutine(ExplodeAfterFuse());
}

engine::Routine VexoTNT::ExplodeAfterFuse() {
  co_await engine::WaitForSeconds{kFuse};
  ForceExplosion();
}

void VexoTNT::ForceExplosion() {
  engine::Vec2 at = transform().position().xy();
  Obstacles::Blast::PushVehiclePiecesWithin(at, kBlastRadius, vehicleLayer);
  Obstacles::Blast::PushOneBodyPartWithin(at, kBlastRadius, bodyPartLayer);
  ExplodeAction();
}

void VexoTNT::ExplodeAction() {
  // The sound plays from the effect, which outlives the box.
  Obstacles::Blast::Show(explosion, explosion ? explosion->gameObject() : gameObject());
  if (explosion) {
    // The effect stays where the box was and goes once its last particle has faded, so a long rain
    // leaves no trail of spent effects behind.
    explosion->transform().SetParent(transform().parent(), true);
    // Finds the system that finishes last, counting its delay, its emission time and its longest
    // particle life. With 0.1 + 1.0 + 0.8 s as the largest sum, the effect is destroyed after 1.9
    // + 0.5 = 2.4 s.
    float last = 0;
    for (auto* p : explosion->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
      last = std::max(last, p->startDelay + p->duration + p->maxStartLifetime());
    engine::Destroy(explosion->gameObject(), last + 0.5f);
  }
  // Must follow the SetParent above: an effect still under the box would be destroyed along with
  // it.
  engine::Destroy(gameObject());
}

WF_REGISTER_COMPONENT(VexoTNT);

}  // namespace Wreckfall
