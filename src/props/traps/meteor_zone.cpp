/*
 * Throws pooled meteors from a line at random intervals. Start creates the pools and schedules the
 * first throw after the delay; GenerateMeteor then schedules its own successor, so a single
 * pending routine, kept in next, carries the whole chain until OnDestroy stops it.
 */
#include "props/traps/meteor_zone.h"

#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/pools/object_pooler.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "run/dismount_lab.h"

namespace Wreckfall::Environment::Obstacles {
namespace {
// Shared by all zones and cleared by a process reset, so the pools can be registered again
// afterwards.
struct MeteorState {
  std::vector<std::string> keys;
  bool meteoritesPooled = false;
};
MeteorState& State() {
  static MeteorState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = MeteorState{}; }), true);
  (void)registered;
  return s;
}
}  // namespace

std::vector<std::string>& MeteorZone::meteoriteKeys() { return State().keys; }

void MeteorZone::Start() {
  if (const engine::Template* t = meteor.empty() ? nullptr : engine::Templates::Load(meteor))
    poolingKey = Vorlo::ObjectPooler::PoolUnderCustomTransform(t, Game::DismountLab::GetDismountLab(), kPoolSize);
  MeteorState& s = State();
  // The first zone to start fills these pools from its own list; later zones skip the step.
  if (!s.meteoritesPooled) {
    s.meteoritesPooled = true;
    for (const std::string& path : meteorites)
      if (const engine::Template* t = engine::Templates::Load(path))
        s.keys.push_back(Vorlo::ObjectPooler::PoolAlwaysAlive(t, kPoolSize));
  }
  ScheduleNext(delay);
}

void MeteorZone::ScheduleNext(float wait) {
  engine::Weak<MeteorZone> self(this);
  // Weak, so a routine that fires after the zone is gone does nothing.
  next = Vorlo::LWatcher::Schedule([self] { if (self) self->GenerateMeteor(); }, wait);
}

void MeteorZone::GenerateMeteor() {
  const engine::Vec2 at = transform().position().xy() + transform().right() * engine::Random::Range(-width, width);
  Vorlo::Contemplator::Log({"Meteor at", at.x, at.y});
  if (engine::GameObject* m = poolingKey.empty() ? nullptr : Vorlo::ObjectPooler::GetNextGameObject(poolingKey)) {
    m->SetActive(true);
    m->transform().SetPosition(at);
    // Speed scales with gravity: a gravity of length 9.81 gives 39.24 to 49.05 units per second.
    const float speed = engine::Physics2D::gravity().Length() *
                        engine::Random::Range(kMinSpeedInGravities, kMaxSpeedInGravities);
    if (auto* rb = m->GetComponent<engine::Rigidbody2D>()) {
      // The body is placed as well as the transform, so the physics starts the throw from the new
      // point.
      rb->SetPosition(at);
      rb->SetVelocity(transform().up() * speed);
    }
  }
  // Runs even when no meteor was available, otherwise the chain would end. An interval of 2 with
  // variations of 0.5 waits 1.5 to 2.5 seconds.
  ScheduleNext(interval + engine::Random::Range(-variations, variations));
}

void MeteorZone::OnDestroy() {
  if (next) next->Stop();
}

void MeteorZone::Serialize(engine::Archive& a) {
  a.Field("meteorites", meteorites);
  a.Field("meteor", meteor);
  a.Field("interval", interval);
  a.Field("delay", delay);
  a.Field("variations", variations);
  a.Field("angleDelta", angleDelta);
  a.Field("width", width);
}

WF_REGISTER_COMPONENT(MeteorZone);

}  // namespace Wreckfall::Environment::Obstacles
