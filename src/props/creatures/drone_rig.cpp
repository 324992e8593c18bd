/*
 * Stateless helpers that act on the objects handed to them: tweens run the rotors and the flash by
 * themselves once started, while AimGun does one step and must be called every frame.
 */
#include "props/creatures/drone_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "framework/utilities/supporter.h"

namespace Wreckfall::Environment::Obstacles {

void StartRotors(engine::GameObject* swing1, engine::GameObject* swing2) {
  for (engine::GameObject* blade : {swing1, swing2}) {
    if (!blade) continue;
    engine::Transform& t = blade->transform();
    const engine::Vec3 s = t.localScale();
    engine::Tweens::Scale(t, engine::Vec3(-1, s.y, s.z), kRotorFlipTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(engine::Random::Range(0.1f, 0.2f));
  }
}

void FlashMuzzle(engine::GameObject* muzzle) {
  if (!muzzle) return;
  if (!muzzle->activeSelf()) muzzle->SetActive(true);
  engine::Transform& t = muzzle->transform();
  // A flash still under way is ended first, so two tweens do not pull on the same scale.
  engine::Tweens::Kill(&t);
  t.SetLocalScale({0.7f, 0.7f, 1});
  engine::Weak<engine::GameObject> flash(muzzle);
  engine::Tweens::Scale(t, engine::Vec3(1, 1, 1), kMuzzleFlashTime).OnComplete([flash] {
    if (engine::GameObject* g = flash.get()) g->SetActive(false);
  });
}

// The transform is held by reference across two frames, so it must live at least that long.
engine::Routine StandUpright(engine::Transform& drone) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  drone.SetRotation(0);
}

void AimGun(engine::Transform& gunAxis, engine::Vec2 target, float rate) {
  const float wanted = Vorlo::Supporter::ZRotate(target - gunAxis.position().xy(), 0) + 90;
  const float now = gunAxis.rotation();
  // DeltaAngle crosses zero the short way: from 350 to 10 is +20, and a rate of 0.25 turns the gun
  // by 5.
  gunAxis.SetRotation(now + engine::Mathf::DeltaAngle(now, wanted) * engine::Mathf::Clamp01(rate));
}

engine::Vec2 RandomHoverOffset() {
  const float x = engine::Random::Range(-2.0f, 2.0f);
  const float y = engine::Random::Range(2.9f, 4.0f);
  return {x, y};
}

}  // namespace Wreckfall::Environment::Obstacles
