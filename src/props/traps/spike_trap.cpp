/*
 * Finds the spikes' body, the target and the outlines by child name, waits for the prop to become
 * active, then starts one endless tween. The tween's update callback switches the outlines as the
 * spikes near either end.
 */
#include "props/traps/spike_trap.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "props/traps/body_tweens.h"

namespace Wreckfall::Environment::Obstacles {

void SpikeTrap::Awake() {
  engine::GameObject* g = gameObject();
  if (engine::GameObject* axis = g->FindChild("SpikeAxis")) spikeRb2 = axis->GetComponent<engine::Rigidbody2D>();
  movePos = g->FindChild("movePos");
  SpikeOutLine1 = g->FindChild("SpikeOutLine1");
  SpikeOutLine2 = g->FindChild("SpikeOutLine2");
  BaseOutLine = g->FindChild("BaseOutLine");
}

void SpikeTrap::Update() {
  if (!isActive()) return;
  Thrust();
  // Turns off further updates, so Thrust is called only once, even when it found no body or
  // target.
  SetEnabled(false);
}

void SpikeTrap::Thrust() {
  engine::Rigidbody2D* rb = spikeRb2.get();
  engine::GameObject* end = movePos.get();
  if (!rb || !end) return;
  const engine::Vec2 start = rb->position();
  const engine::Vec2 target = end->transform().position().xy();
  // The callback outlives this call, so it holds the trap weakly and stops early once the trap is
  // gone.
  engine::Weak<SpikeTrap> self(this);
  thrust = MoveBody(*rb, target, kThrustDuration)
               .SetEase(engine::Ease::InOutElastic)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .OnUpdate([self, start, target] {
                 if (!self) return;
                 engine::Rigidbody2D* spikes = self->spikeRb2.get();
                 if (!spikes) return;
                 const engine::Vec2 at = spikes->position();
                 // The flag makes each switch happen once per pass: outlines go off within 0.1 of
                 // the target and stay off until the spikes are within 0.1 of the start.
                 if (self->outlinesActive && (at - target).Length() < kOutlineDistance) self->SetOutlines(false);
                 else if (!self->outlinesActive && (at - start).Length() < kOutlineDistance) self->SetOutlines(true);
               });
}

void SpikeTrap::SetOutlines(bool shown) {
  outlinesActive = shown;
  for (auto* outline : {BaseOutLine.get(), SpikeOutLine1.get(), SpikeOutLine2.get()})
    if (outline) outline->SetActive(shown);
}

WF_REGISTER_COMPONENT(SpikeTrap);

}  // namespace Wreckfall::Environment::Obstacles
