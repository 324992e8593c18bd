/*
 * Offers three ways to end an effect, each a routine started on activation. Two wait for a time
 * read once from the particle system; the third polls until the particles are gone, which suits
 * effects whose length is not known beforehand.
 */
#include "environment/effects/self_ending_effects.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "props/pool_manager.h"

namespace Wreckfall::Environment {

void EndEffect(engine::Component& self, bool destroy) {
  if (destroy) engine::Destroy(self.gameObject());
  else self.gameObject()->SetActive(false);
}

namespace {
float LongestLifetime(engine::GameObject* g) {
  auto* particles = g->GetComponent<engine::ParticleSystem>();
  // Without a particle system the lifetime is 0, so the effect ends after a zero-second wait.
  return particles ? particles->maxStartLifetime() : 0.0f;
}
}  // namespace

void ParticleDesSpawn::OnEnable() { StartRoutine(ReturnAfterLifetime()); }

engine::Routine ParticleDesSpawn::ReturnAfterLifetime() {
  co_await engine::WaitForSeconds{LongestLifetime(gameObject())};
  PoolManager::Despawn(gameObject(), false);
}

void ParticleSuriken::OnEnable() { StartRoutine(EndAfterLifetime()); }

engine::Routine ParticleSuriken::EndAfterLifetime() {
  co_await engine::WaitForSeconds{LongestLifetime(gameObject())};
  EndEffect(*this, isDestroy);
}

void ParticleSuriken::Serialize(engine::Archive& a) { a.Field("isDestroy", isDestroy); }

void ShurikenAutoDes::Awake() { ps = gameObject()->GetComponent<engine::ParticleSystem>(); }

void ShurikenAutoDes::OnEnable() { StartRoutine(EndWhenDone()); }

engine::Routine ShurikenAutoDes::EndWhenDone() {
  for (;;) {
    // Waiting first gives a newly activated effect time to emit. Particles that die at 1.2 s are
    // noticed at the 1.5 s check.
    co_await engine::WaitForSeconds{kCheckInterval};
    engine::ParticleSystem* p = ps.get();
    // A missing or destroyed system counts as finished, so the object is not left waiting on it.
    if (!p || !p->IsAlive(true)) break;
  }
  EndEffect(*this, isDestroy);
}

void ShurikenAutoDes::Serialize(engine::Archive& a) { a.Field("isDestroy", isDestroy); }

WF_REGISTER_COMPONENT(ParticleDesSpawn);
WF_REGISTER_COMPONENT(ParticleSuriken);
WF_REGISTER_COMPONENT(ShurikenAutoDes);

}  // namespace Wreckfall::Environment
