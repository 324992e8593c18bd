// The pool of bullets and hit effects. One pool per template, created on first use; a spawn pops an idle
// member (or instantiates one), a despawn deactivates and pushes it back. RemoveAllPoolobj destroys every
// member ever made, idle or not, when a run completes.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class GameObject;
}

namespace Wreckfall {

class PoolManager : public Vorlo::UBehavior<PoolManager> {
 public:
  WF_COMPONENT_NAME(PoolManager)
  static constexpr int DEFAULT_POOL_SIZE = 50;

  enum class PrefabName {
    Ak47Bullet = 0, AcidWeaponBullet, BowBullet, FireBowBullet, IceBowBullet, CannonBullet, CatapultBullet,
    CeilingTurretBullet, DroneBullet, IceGunBullet, MachineGunBullet, PistolGunBullet, RevolverGunBullet,
    AK47MHit, AcidWeaponHit, CannonHit, CatapultHit, CeilingTurretHit, DroneHit, BowHit, IceGunHit,
    MachineGunHit, PistolGunHit, RevolverGunHit
  };
  static constexpr int kPrefabCount = 24;

  class Pool {
   public:
    Pool(const engine::Template* pattern, int initialQuantity);
    engine::GameObject* Spawn();
    void Despawn(engine::GameObject* obj);
    void RemoveTotalMember();
    int totalCount() const { return static_cast<int>(total.size()); }

   private:
    std::vector<engine::Weak<engine::GameObject>> inactive;  // a stack: the back is the top
    std::vector<engine::Weak<engine::GameObject>> total;
    const engine::Template* poolPattern;
  };

  class PoolMember : public engine::Component {
   public:
    Pool* myPool = nullptr;
  };

  struct PrefabInfo {
    const engine::Template* _prefab = nullptr;
    std::string resoucePath;
    explicit PrefabInfo(std::string path) : resoucePath(std::move(path)) {}
    // Loads on first use; stays empty (and is retried) while the path names no template.
    const engine::Template* ObjectPrefab();
  };

  static const std::string& PrefabPath(PrefabName name);

  static engine::GameObject* Spawn(const engine::Template* pattern);
  static void Despawn(engine::GameObject* obj, bool _forceDespawn);
  static void RemoveAllPoolobj();
  // The pool of a template, or nullptr before its first spawn.
  static Pool* PoolOf(const engine::Template* pattern);

  const engine::Template* GetPrefabs(PrefabName name);

  void Awake() override;

 private:
  static void Init(const engine::Template* pattern);
  void LoadFromResource();
  std::map<PrefabName, PrefabInfo> dictPrefabs;
};

}  // namespace Wreckfall
