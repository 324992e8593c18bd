/*
 * Turns a hard impact into a delayed blast. OnCollisionEnter2D sets hasExplode and starts the
 * fuse; when it ends, the limb push, the vehicle push and the effect follow in the same step.
 * ExplodeEF then hides the crate and leaves a second routine to switch the whole object off.
 */
#include "props/explosives/hard_tnt.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "props/explosives/blast.h"
#include "props/explosives/hardness.h"

namespace Wreckfall::Environment::Obstacles {

void HardTnt::Awake() {
  collider2d = gameObject()->GetComponent<engine::Collider2D>();
  rb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* e = gameObject()->FindChild("Explosion")) ps = e->GetComponent<engine::ParticleSystem>();
  tnt = gameObject()->FindChild("container");
  Blast::Preload();
}

void HardTnt::Serialize(engine::Archive& a) {
  a.Field("minExplodeForce", minExplodeForce);
  a.Field("vehicleLayer", vehicleLayer);
  a.Field("bodyPartLayer", bodyPartLayer);
}

void HardTnt::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (hasExplode) return;
  // With the default threshold of 10, a hit at 15 sets the crate off, but one at 15 from a
  // "TntContain" object doesn't, as that needs more than 22.
  if (!HardEnough(collision, minExplodeForce)) return;
  // Set before the fuse burns, so further hits during it don't start a second blast.
  hasExplode = true;
  StartRoutine(ExplodeAfterFuse());
}

engine::Routine HardTnt::ExplodeAfterFuse() {
  co_await engine::WaitForSeconds{kFuse};
  ExplodeToPlayer();
  ExplodeToVehicle();
  ExplodeEF();
}

void HardTnt::ExplodeToPlayer() { Blast::PushOneBodyPartWithin(transform().position().xy(), kBlastRadius, bodyPartLayer); }

void HardTnt::ExplodeToVehicle() {
  Blast::PushVehiclePiecesWithin(transform().position().xy(), kBlastRadius, vehicleLayer);
}

// Doesn't look at hasExplode, so each call plays the effect again and starts another hide timer.
void HardTnt::ExplodeEF() {
  Blast::Show(ps, gameObject());
  if (collider2d) collider2d->SetEnabled(false);
  if (tnt) tnt->SetActive(false);
  StartRoutine(HideAfterDelay());
}

// The object outlives its crate by a second because the effect is on its child and would vanish
// with it.
engine::Routine HardTnt::HideAfterDelay() {
  co_await engine::WaitForSeconds{kHideDelay};
  gameObject()->SetActive(false);
}

WF_REGISTER_COMPONENT(HardTnt);

}  // namespace Wreckfall::Environment::Obstacles
