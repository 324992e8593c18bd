/*
 * Sets off a demonstration box when a body part enters its trigger. OnTriggerEnter2D does the full
 * blast: it turns the trigger off, shows the effect, shrinks the box, pushes the part and then
 * searches the circle for neighbours. Each neighbour goes through ForceExplosion, which neither
 * pushes nor searches, so the chain is one step deep and cannot run back and forth between boxes.
 */
#include "props/explosives/tnt_in_demo_map.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "props/explosives/blast.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

bool TntInDemoMap::isActive = false;

void TntInDemoMap::Awake() {
  collider2d = gameObject()->GetComponent<engine::Collider2D>();
  if (engine::GameObject* e = gameObject()->FindChild("Explosion")) ps = e->GetComponent<engine::ParticleSystem>();
  tnt = gameObject()->FindChild("container");
  Blast::Preload();
}

void TntInDemoMap::ShrinkContainer() {
  if (!tnt) return;
  // The callback runs when the tween ends, so it holds the box weakly and looks it up again
  // instead of trusting the raw pointer.
  engine::Weak<engine::GameObject> box(tnt);
  engine::Tweens::Scale(tnt->transform(), 0.0f, kShrinkSeconds).OnComplete([box] {
    if (engine::GameObject* g = box.get()) g->SetActive(false);
  });
}

void TntInDemoMap::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || explosionState != ExplosionState::INTACT) return;
  if (!other->gameObject()->GetComponent<Character::BodyModule::BodyPart>()) return;
  if (collider2d) collider2d->SetEnabled(false);
  explosionState = ExplosionState::EXPLODING;
  Blast::Show(ps, gameObject());
  ShrinkContainer();
  engine::Vec2 at = transform().position().xy();
  Blast::PushBodyPart(other, at, Blast::BodyPartForce());
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, kChainRadius)) {
    engine::GameObject* g = c->gameObject();
    // Skipping its own object keeps this box from being set off a second time by its own search.
    if (g == gameObject() || !g->CompareTag(TagManager::TNT)) continue;
    if (auto* neighbour = g->GetComponent<TntInDemoMap>()) neighbour->ForceExplosion();
  }
}

void TntInDemoMap::ForceExplosion() {
  Blast::Show(ps, gameObject());
  ShrinkContainer();
  if (collider2d) collider2d->SetEnabled(false);
  StartRoutine(HideAfterDelay());
}

engine::Routine TntInDemoMap::HideAfterDelay() {
  // The 0.3 s wait outlasts the 0.2 s shrink, so the box has shrunk to nothing before the whole
  // object is switched off.
  co_await engine::WaitForSeconds{kHideDelay};
  gameObject()->SetActive(false);
}

WF_REGISTER_COMPONENT(TntInDemoMap);

}  // namespace Wreckfall::Environment::Obstacles
