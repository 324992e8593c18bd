/*
 * Sets off a charge when a limb enters its trigger, then lights up its neighbours. The touched
 * charge shows the blast, pushes and scores that one limb, and starts the chain. After a delay the
 * chain calls ExplodeEF on the TNT and HardTnt crates around it, which gives them the effect but
 * no push and no score. hasExplode keeps a TNT from showing its blast twice.
 */
#include "props/explosives/tnt.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "props/explosives/blast.h"
#include "props/explosives/hard_tnt.h"
#include "props/explosives/run_token.h"
#include "props/explosives/vexo_tnt.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

void TNT::Awake() {
  collider2d = gameObject()->GetComponent<engine::Collider2D>();
  if (engine::GameObject* e = gameObject()->FindChild("Explosion")) ps = e->GetComponent<engine::ParticleSystem>();
  tnt = gameObject()->FindChild("container");
  Blast::Preload();
}

void TNT::Serialize(engine::Archive& a) { a.Field("tntLayer", tntLayer); }

void TNT::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isActive() || hasExplode || !other) return;
  if (!other->gameObject()->GetComponent<Character::BodyModule::BodyPart>()) return;
  // Comes first because it sets hasExplode, so another limb entering the trigger can't score a
  // second time.
  ExplodeEF();
  Blast::PushBodyPart(other, transform().position().xy(), Blast::BodyPartForce());
  if (auto* part = other->gameObject()->GetComponent<Character::BodyModule::BodyPart>())
    part->AddDameFromProps(static_cast<float>(Wreckfall::VexoTNT::tntDame));
  TriggerAroundTnt();
}

void TNT::ExplodeEF() {
  // Needed here as well as in the trigger, since a neighbour's chain calls this directly.
  if (hasExplode) return;
  hasExplode = true;
  Blast::Show(ps, gameObject());
  if (collider2d) collider2d->SetEnabled(false);
  if (tnt) tnt->SetActive(false);
  // On the TNT itself, so the step ends with the prop (a cleared run takes its pending steps along).
  StartRoutine(HideAfterDelay());
}

// Only a touched charge calls this, so the chain is one step deep: if A is touched and reaches B,
// but only B is near C, then C stays whole.
void TNT::TriggerAroundTnt() { StartRoutine(ChainAfterDelay()); }

engine::Routine TNT::ChainAfterDelay() {
  // Taken before the wait, so it names the run in which the charge went off; taken afterwards it
  // would name whatever run is current by then.
  RunToken run = RunToken::Current();
  co_await engine::WaitForSeconds{kChainDelay};
  if (!run.stillCurrent()) co_return;
  // The search is centred on where the charge is after the delay, not where it was touched.
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(transform().position().xy(), kChainRadius, tntLayer)) {
    engine::GameObject* g = c->gameObject();
    if (g == gameObject()) continue;
    if (g->CompareTag(TagManager::TNT)) {
      if (auto* other = g->GetComponent<TNT>()) other->ExplodeEF();
    } else if (g->CompareTag(TagManager::HardTnt)) {
      // This shows the hard crate's blast without its fuse or pushes, and leaves its hasExplode as
      // it was.
      if (auto* other = g->GetComponent<HardTnt>()) other->ExplodeEF();
    }
  }
}

// Only the crate picture and the collider go at once; the object stays on for the delay so the
// effect on its child can play.
engine::Routine TNT::HideAfterDelay() {
  co_await engine::WaitForSeconds{kHideDelay};
  gameObject()->SetActive(false);
}

WF_REGISTER_COMPONENT(TNT);

}  // namespace Wreckfall::Environment::Obstacles
