/*
 * Update, on one frame out of kThinkEveryFrames, decides whether the robot faces the body, walks
 * and blinks; FixedUpdate turns isMoving into horizontal velocity. Trigger contacts with walls
 * count as footing, and without footing or ground ahead the robot stands still. A touch by a body
 * part or pushable part leads to Explode, which pushes the parts in the blast, plays the detached
 * explosion and switches the robot off.
 */
#include "props/creatures/robot_boom.h"

#include "character/body_part.h"
#include "engine/audio/audio_source.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "framework/audio_settings/audio_agent.h"
#include "props/creatures/creature_target.h"
#include "run/game_config.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::Environment::Obstacles {

void RobotBoom::Awake() {
  engine::GameObject* g = gameObject();
  if (engine::GameObject* axis = g->FindChild("RobotBoomAxis")) {
    RobotBoomAxis = axis;
    originalAxis = axis->transform().localScale();
  }
  anim = g->GetComponentInChildren<engine::Animator>(true);
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  cl2 = g->GetComponent<engine::Collider2D>();
  if (engine::GameObject* parent = g->FindChild("lightParent"))
    for (engine::Transform* t : parent->transform().children()) {
      lights.push_back(t->gameObject());
      t->gameObject()->SetActive(false);
    }
  checkHole = g->FindChild("checkHole");
  if (engine::GameObject* boom = g->FindChild("Explosion")) {
    Explosion = boom->GetComponent<engine::ParticleSystem>();
    // The blast outlives the robot, which is switched off when it goes.
    boom->transform().SetParent(transform().parent(), true);
  }
}

void RobotBoom::Update() {
  ++frame;
  if (frame % kThinkEveryFrames != 0 || !isActive()) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  if (!cog) return;
  if ((*cog - transform().position().xy()).Length() < attackDistance) {
    Face(*cog);
    if (!isMoving) {
      isMoving = true;
      if (engine::Animator* a = anim.get()) a->Play("Walk");
    }
    // The handle tells whether a blink loop already runs; starting one on every thinking frame
    // would pile them up.
    if (!lightAuto) lightAuto = StartRoutine(Blink());
  } else {
    if (isMoving) StopWalking();
    if (lightAuto) {
      // Stopped before the lights go out, because the loop would switch one back on.
      lightAuto.Stop();
      HideLights();
    }
  }
}

void RobotBoom::Face(engine::Vec2 target) {
  engine::GameObject* axis = RobotBoomAxis.get();
  if (!axis) return;
  const float x = transform().position().x;
  // The strict comparisons leave the facing alone when the target is exactly level in x. Scales
  // come from originalAxis and not from the current one, so each turn starts from the same
  // reference.
  if (!lookAtRight && target.x > x) {
    axis->transform().SetLocalScale({-originalAxis.x, originalAxis.y, originalAxis.z});
    lookAtRight = true;
  } else if (lookAtRight && target.x < x) {
    axis->transform().SetLocalScale(originalAxis);
    lookAtRight = false;
  }
}

void RobotBoom::StopWalking() {
  isMoving = false;
  if (engine::Animator* a = anim.get()) a->Play("Idle");
  // Only x is cleared; keeping y lets a falling robot go on falling.
  if (engine::Rigidbody2D* rb = rb2.get()) rb->SetVelocity({0, rb->velocity().y});
}

void RobotBoom::HideLights() {
  for (auto& l : lights)
    if (engine::GameObject* g = l.get()) g->SetActive(false);
}

engine::Routine RobotBoom::Blink() {
  // The loop has no exit of its own; Update ends it through lightAuto. Status 0 lights the first
  // lamp, 1 the second, and 1 - lightStatus swaps them.
  for (;;) {
    if (lights.size() >= 2 && lights[0] && lights[1]) {
      lights[0]->SetActive(lightStatus == 0);
      lights[1]->SetActive(lightStatus != 0);
    }
    lightStatus = 1 - lightStatus;
    co_await engine::WaitForSeconds{UI::AccessibilitySwitches::FlickerTime(kBlinkTime)};
  }
}

bool RobotBoom::GroundAhead() const {
  engine::GameObject* probe = checkHole.get();
  // A robot without a probe counts as having ground ahead, so it can still walk.
  if (!probe) return true;
  // Its own body and triggers are not ground.
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(probe->transform().position().xy(), checkHoleRadius, groundLayer))
    if (!c->isTrigger() && !c->transform().IsChildOf(&transform())) return true;
  return false;
}

void RobotBoom::FixedUpdate() {
  engine::Rigidbody2D* rb = rb2.get();
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  if (!isMoving || !rb || !cog) return;
  engine::Vec2 v = rb->velocity();
  if (!feetTouchTheGround || !GroundAhead()) {
    v.x = 0;
  } else {
    const float dx = cog->x - rb->position().x;
    // Between -0.1 and 0.1 x keeps its value, so the robot does not jerk left and right when it is
    // right at the body.
    if (dx > 0.1f) v.x = moveSpeed;
    else if (dx < -0.1f) v.x = -moveSpeed;
  }
  rb->SetVelocity(v);
}

void RobotBoom::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(TagManager::Wall)) return;
  ++groundContacts_;
  feetTouchTheGround = true;
}

// Every trigger of the robot reports here, its placement collider too: that one goes away at the push
// while the feet still stand, so the feet leave the ground only with the last contact.
void RobotBoom::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(TagManager::Wall)) return;
  // With two contacts the first exit leaves one and returns; the second brings the count to 0 and
  // lifts the feet. An exit at 0 does not take the count below it.
  if (groundContacts_ > 0 && --groundContacts_ > 0) return;
  feetTouchTheGround = false;
  StopWalking();
}

void RobotBoom::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !(other->CompareTag(TagManager::BodyPart) || other->CompareTag(TagManager::PushablePart))) return;
  Explode();
}

void RobotBoom::Explode() {
  // Several limbs can touch it in the same step; it goes off once.
  if (exploded) return;
  exploded = true;
  const engine::Vec2 at = transform().position().xy();
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  // One direction serves for all parts, from the robot to the centre of gravity, so the limbs are
  // thrown the same way; with no target it is straight up.
  const engine::Vec2 d = cog ? (*cog - at).Normalized() : engine::Vec2{0, 1};
  bool first = true;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, kBlastRadius, hitLayer)) {
    auto* part = c->gameObject()->GetComponent<Character::BodyModule::BodyPart>();
    if (!part) continue;
    part->AddForce(d * kBlastImpulse, engine::ForceMode2D::Impulse);
    // Only the first part found takes the damage, while the impulse goes to each, so a blast over
    // many limbs counts as one hit.
    if (first) part->AddDameFromProps(Character::BodyModule::BodyPart::dameTurnToSlowMode);
    first = false;
  }
  if (engine::ParticleSystem* boom = Explosion.get()) {
    // Awake moved the explosion out to the robot's parent, so it does not follow the robot and has
    // to be placed here, keeping its own z.
    boom->transform().SetPosition(engine::Vec3(at.x, at.y + 1, boom->transform().position().z));
    boom->Play();
    if (auto* bang = boom->gameObject()->GetComponent<engine::AudioSource>()) Vorlo::AudioAgent::PlaySoundIfAllowed(bang);
  }
  gameObject()->SetActive(false);
}

void RobotBoom::Serialize(engine::Archive& a) {
  a.Field("attackDistance", attackDistance);
  a.Field("moveSpeed", moveSpeed);
  a.Field("groundLayer", groundLayer);
  a.Field("hitLayer", hitLayer);
  a.Field("checkHoleRadius", checkHoleRadius);
}

WF_REGISTER_COMPONENT(RobotBoom);

}  // namespace Wreckfall::Environment::Obstacles
