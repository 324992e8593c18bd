/*
 * Looks the body up once in Start and runs a repeating step that scales its velocity back whenever
 * the speed exceeds the limit; OnDestroy stops that step.
 */
#include "environment/materials/velocity_limiter.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/scheduler/l_watcher.h"

namespace Wreckfall::Environment {

void VelocityLimiter::Start() {
  rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (!rigidbody2D || maxVelocity <= 0) return;
  engine::Weak<VelocityLimiter> self(this);
  limiting_ = Vorlo::LWatcher::RunMeEveryNFrames(
      [self] {
        if (!self) return;
        engine::Rigidbody2D* rb = self->rigidbody2D.get();
        if (!rb) return;
        engine::Vec2 v = rb->velocity();
        float speed = v.Length();
        // One factor for both axes keeps the direction: with a limit of 10, velocity (12, 16) has
        // speed 20 and becomes (6, 8).
        if (speed > self->maxVelocity) rb->SetVelocity(v * (self->maxVelocity / speed));
      },
      1, true);
}

void VelocityLimiter::OnDestroy() {
  // Stopped through the handle: asking the scheduler would make a new one while the scene tears down.
  if (limiting_) limiting_->Stop();
}

void VelocityLimiter::Serialize(engine::Archive& a) { a.Field("maxVelocity", maxVelocity); }

WF_REGISTER_COMPONENT(VelocityLimiter);

}  // namespace Wreckfall::Environment
