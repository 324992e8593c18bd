// The base of every auto-attack gun: once the run's props are awake it watches the figure's centre of
// gravity, turns its axis towards it, and fires a pooled bullet every `countdown` seconds while the
// figure is in range and the barrel does not face a wall. Members change the clip, the first delay, the
// reload, the sounds, the bullet kind and a few effects.
//
// Template fields: "bulletSpeed", "rotationSpeed" (per-frame share of the turn), "countdown",
// "attackRadius", "bulletCount", "hitLayer" (layer mask the wall test sees).
// Children found by name: "axis", "direction", "bulletSpawn", "muzzleEffect".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/pool_manager.h"
#include "props/prop_base.h"
#include "props/prop_build_handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class SpriteRenderer;
class Transform;
class Tween;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class WeaponAutoAtk : public PropBase, public IPropBuildHandle {
 public:
  WF_COMPONENT_NAME(WeaponAutoAtk)
  static constexpr int kUnlimited = 2147483647;

  int hitLayer = -1;

  // Creation step: InitComponent, InitBullet, InitBulletHit, InitInformation, InitAudio, AwakeRotation.
  void Awake() override;
  // The firing loop.
  void Update() override;
  void OnDestroy() override {}
  void Serialize(engine::Archive& archive) override;

  // Turns the gun to face left before the run (a placement choice); the aim takes over once awake.
  void FaceLeft();

  // What the gun shows now.
  int bulletsLeft() const { return bulletCount; }
  float nextShotIn() const { return timeToNextShoot; }
  float shotInterval() const { return countdown; }
  float range() const { return attackRadius; }
  bool targetInRange() const { return inAttackArea; }
  bool facesRight() const { return lookAtRight; }
  int shotCount() const { return shots_; }
  engine::Transform* aimAxis() const { return axis; }
  // Bullets and arrows fired by every gun since start-up.
  static int shotsFired();

  // The live figure's centre of gravity; false while there is no figure or it is being destroyed (a reset
  // rebuilds it), so a gun never reads a target that is gone.
  static bool TryGetTarget(engine::Vec2& out);

 protected:
  virtual void AwakeRotation() {}
  virtual bool IsBlockByWall();
  virtual void RotationAxisToTarget();
  virtual void InitComponent();
  virtual void InitBullet() {}
  virtual void InitBulletHit() {}
  virtual void InitInformation();
  virtual void InitAudio();
  virtual void MuzzleEffect();
  virtual void OnOutBullet() {}
  virtual void Shoot();
  virtual void PlayShootAudio();
  virtual engine::GameObject* GetBulletFromPool() { return nullptr; }
  virtual bool IsInAttackArea();

  // Shared steps of the members.
  engine::Transform* FindChild(const char* name);
  static engine::GameObject* SpawnFromPool(PoolManager::PrefabName kind);
  // Places the bullet at the spawn point with its rotation, wakes it and sends it along `direction`.
  void Launch(engine::GameObject* bullet, engine::Transform* spawn);
  // The base flash: shown at 0.7 scale, grown to 1 in 0.02 s, hidden again.
  static void FlashMuzzle(engine::Transform* muzzle);
  // Tweens the transform's local x (targeted at the transform, dies with its object).
  static engine::Tween TweenLocalX(engine::Transform& t, float end, float seconds);
  // One frame's share of the turn from the transform's rotation to the wanted one (shortest way).
  void TurnTowards(engine::Transform* t, float wantedDegrees) const;
  // Every fired bullet counts once, whoever fires it.
  void CountShot();

  struct ReloadSteps {
    float fadeOut, firstWait, secondWait;
    int clip;
  };
  // Fades reloadSprites to 0.75, waits, plays the reload sound, waits, fades back and refills the clip.
  engine::Routine Reload(ReloadSteps steps);
  void FadeReloadSprites(float alpha, float seconds);
  std::vector<engine::Weak<engine::SpriteRenderer>> reloadSprites;

  // A shot clip loaded once per process and shared by every gun that names it.
  static std::shared_ptr<const engine::AudioClip> SharedClip(const std::string& resourcePath);
  static const std::shared_ptr<const engine::AudioClip>& reloadAudioClip();
  engine::AudioSource* AddSource(const std::shared_ptr<const engine::AudioClip>& clip);
  // Shot + reload sources, or shot + consonant + reload when alternating.
  void AddShotSources(const std::string& shotClip, bool alternating);
  // Odd frames play the consonant source, even ones the shot source.
  void PlayAlternatingShot();

  engine::Transform* axis = nullptr;
  engine::Transform* direction = nullptr;
  engine::Transform* bulletSpawn = nullptr;
  engine::Transform* muzzleEffect = nullptr;
  float bulletSpeed = 20;
  float rotationSpeed = 0.15f;
  float countdown = 0.5f;
  float attackRadius = 20;
  int bulletCount = 10;
  bool inAttackArea = false;
  float timeToNextShoot = 0;
  int frame = 0;
  bool lookAtRight = true;
  engine::AudioSource* shootAudioSource = nullptr;
  engine::AudioSource* consonantSource = nullptr;
  engine::AudioSource* reloadSource = nullptr;

 private:
  int shots_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
