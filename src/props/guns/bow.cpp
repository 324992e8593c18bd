/*
 * Fires single arrows through the base gun and keeps a visible arrow on the string in step with
 * the ammunition. Each shot runs the base Shoot first, so the count has already dropped when
 * Renock decides whether another arrow appears.
 */
#include "props/guns/bow.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace Wreckfall::Environment::Obstacles {

bool Bow::arrowNocked() const { return sampleArrow && sampleArrow->gameObject()->activeSelf(); }

void Bow::InitComponent() {
  WeaponAutoAtk::InitComponent();
  sampleArrow = FindChild("sampleArrow");
}

void Bow::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.75f * engine::Random::Range(0.9f, 1.1f);
}

engine::GameObject* Bow::GetBulletFromPool() { return SpawnFromPool(ArrowKind()); }

void Bow::Shoot() {
  WeaponAutoAtk::Shoot();
  StartRoutine(Renock());
}

// With countdown 0.5 the arrow returns after 0.25 s, ahead of the next shot; the eighth shot
// leaves the count at 0 and ends here.
engine::Routine Bow::Renock() {
  if (sampleArrow) sampleArrow->gameObject()->SetActive(false);
  if (bulletCount <= 0) co_return;
  co_await engine::WaitForSeconds{countdown * 0.5f};
  if (sampleArrow) sampleArrow->gameObject()->SetActive(true);
}

WF_REGISTER_COMPONENT(Bow);

}  // namespace Wreckfall::Environment::Obstacles
