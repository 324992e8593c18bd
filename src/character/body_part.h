// One limb segment of the ragdoll. It turns hard contacts and prop hits into visible injuries (a white
// hit flash, a bone flash when a bone breaks), raises the events the run statistics count, asks for slow
// motion on heavy impacts, and is the entry point through which props push and damage the body.
//
// Status effects (fire, the charred look, acid, ice tint, the joints held during a freeze) live in
// body_part_status.cpp.
//
// Template fields: "hurtRatio", "hurtRatioBleed" (content values passed with the first bone break and the
// first bleeding of the part).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/templates.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
class HingeJoint2D;
class ParticleSystem;
class Joint2D;
class Collider2D;
}  // namespace engine

namespace Wreckfall::Character::BodyModule {

class PartsInABodyManager;

class BodyPart : public engine::Component {
 public:
  WF_COMPONENT_NAME(BodyPart)

  static constexpr float lowDame = 15;
  static constexpr float normalDame = 30;
  static constexpr float dameTurnToSlowMode = 50;
  static constexpr float maxTimeBurn = 4;
  static constexpr float kSlowMotionOnHeavyHit = 1.5f;
  static constexpr float kBleedSpeedOnScalingBlock = 17;
  static constexpr float kSharpObstacleDame = 17;

  int hurtRatio = 0;
  int hurtRatioBleed = 0;
  bool breakInFirst = false;
  bool bleedInFirst = false;

  engine::Signal<engine::Joint2D*> onJointBreak;
  engine::Signal<> onBoneBreak;
  engine::Signal<int> onBoneBreakFirstTime;
  engine::Signal<int> onBleedFirstTime;

  engine::Rigidbody2D* rb2 = nullptr;
  engine::SpriteRenderer* normalSR = nullptr;
  engine::SpriteRenderer* hitSR = nullptr;
  engine::SpriteRenderer* boneSR = nullptr;
  PartsInABodyManager* myParentManager = nullptr;
  engine::HingeJoint2D* HJ2 = nullptr;
  bool contactWithTeleportGate = false;
  float relativeDamage = 0;
  bool boneBroken = false;
  bool boneShowing = false;
  bool hitShowing = false;
  bool isBurnBlack = false;
  float lastTimeLostAPartOfBody = 0;
  int remainLostPartTime = 3;
  engine::ParticleSystem* fireEf = nullptr;
  float remainTimeBurn = 0;
  float hitAcidCount = 0;
  float lastTimeHitAcid = 0;

  // Props' entry points.
  void AddForce(engine::Vec2 force, engine::ForceMode2D forceMode = engine::ForceMode2D::Force);
  void AddAngularForce(float force, engine::ForceMode2D forceMode = engine::ForceMode2D::Force);
  // Damage from a prop: replaces this frame's contact damage and counts towards the run's damage score.
  void AddDameFromProps(float dame);
  // Punches a hole into the part's pictures (at most one per 0.3 s for the first three).
  void LostABodyPartByBullet(engine::Vec2 pos);
  // Each present sprite replaces the picture of its renderer.
  void SetSprite(const engine::SpritePtr& normalSprite, const engine::SpritePtr& hitSprite,
                 const engine::SpritePtr& boneSprite);
  // An angle brought into [minRange, minRange + 360].
  static float NormalizeAngle(float _angle, float minRange);

  // Status effects. Burning: the fire effect shows for remainTimeBurn seconds, extended up to maxTimeBurn.
  void Burned(float addTime);
  // The charred look for about 3 s: the overlay turns black and the bones show through.
  void ShowBurnBlack();
  // An acid hit: a stain of the acid's colour with a hole in it (at most 7 per part, 0.1 s apart).
  void HitByAxit(engine::Vec2 position, engine::Color axitColor);
  // Tints a disc of the part's own picture (ice).
  void ChangerNormalSpriteColor(engine::Vec2 position, engine::Color color, int radius, float hardness);
  // The hinge's motor holds the joint (freeze) or lets it go.
  void BlockJoints2D();
  void ReleaseJoints2D();
  // The burning routine while it runs.
  const engine::RoutineHandle& burnRoutine() const { return burnRoutine_; }

  // First bleeding and first bone break: raise their once-per-part events.
  void AddBleedRatio();
  void AddBreakBoneRatio();
  // The damage evaluation the part runs every frame.
  void EvaluateDamage();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnJointBreak2D(engine::Joint2D* joint) override;
  void Serialize(engine::Archive& archive) override;

  // Shared clocks of all parts (sharp obstacles, fire score).
  static float lastTimeGetScoreFromSharkObject();
  static float lastTimeBleedBySharkObject();
  static float lastTimeAddDameScoreByFire();

 private:
  void FlashHit(bool clearsBoneBreak);
  void FlashBone();
  void MakeBloodAt(engine::Vec2 point);
  void PlayOnPart(const std::string& soundName);
  engine::Routine Burning();
  void TeleportCheck(engine::GameObject& trigger);
  engine::RoutineHandle burnRoutine_;
  // Handles on the fire and the hinge that read empty once they are gone (children and broken joints
  // are destroyed before the part).
  engine::Weak<engine::GameObject> fire_;
  engine::Weak<engine::HingeJoint2D> hinge_;
  bool handlesTaken_ = false;
};

}  // namespace Wreckfall::Character::BodyModule
