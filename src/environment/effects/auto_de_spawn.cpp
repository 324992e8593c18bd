/*
 * Each activation starts a routine that waits on the scaled or the real clock and then despawns
 * the object.
 */
#include "environment/effects/auto_de_spawn.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "props/traps/simple_pool.h"

namespace Wreckfall::Environment {

void AutoDeSpawn::OnEnable() { StartRoutine(ReturnAfterDelay()); }

engine::Routine AutoDeSpawn::ReturnAfterDelay() {
  if (ignoreTimescale) co_await engine::WaitForSecondsRealtime{timeDelay};
  else co_await engine::WaitForSeconds{timeDelay};
  // Read after the wait, so a change made during the delay still decides the outcome.
  if (probalityNoDespawn <= 0) SimplePool::Despawn(gameObject(), false);
}

void AutoDeSpawn::Serialize(engine::Archive& a) {
  a.Field("timeDelay", timeDelay);
  a.Field("ignoreTimescale", ignoreTimescale);
  a.Field("probalityNoDespawn", probalityNoDespawn);
}

WF_REGISTER_COMPONENT(AutoDeSpawn);

}  // namespace Wreckfall::Environment
