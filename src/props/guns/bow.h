// The bow: eight arrows and no reload. The arrow on the string ("sampleArrow") leaves with every shot
// and is nocked again half a countdown later while arrows remain; an empty bow stands idle for the run.
#pragma once
#include "engine/core/routine.h"
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class Bow : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(Bow)
  static constexpr int kClip = 8;

  // Whether the nocked arrow shows on the string now.
  bool arrowNocked() const;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void Shoot() override;
  engine::GameObject* GetBulletFromPool() override;
  // The pooled arrow this bow shoots.
  virtual PoolManager::PrefabName ArrowKind() const { return PoolManager::PrefabName::BowBullet; }

 private:
  engine::Routine Renock();
  engine::Transform* sampleArrow = nullptr;
};

}  // namespace Wreckfall::Environment::Obstacles
