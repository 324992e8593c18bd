/*
 * Moves the camera once per frame, in LateUpdate, toward either a held point or the followed
 * object. The setters only record what is wanted; LateUpdate fits the size to the screen, takes
 * off last frame's shake, smooths toward the target, keeps the followed part in view, eases the
 * size and adds the new shake. That order matters, because all the following must work on the
 * position without shake. Stored sizes are free of the screen's shape factor, which is multiplied
 * in when they are applied.
 */
#include "camera/dismounting_camera.h"

#include <algorithm>
#include <cmath>

#include "camera/view_shape.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::Cinematography {
namespace {

// Critically damped approach toward target (the usual smooth-damp spring), one axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Also protects the division by dt further down when time stands still.
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step went past the target, so it lands exactly there and stops.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

void DismountingCamera::Start() {
  camera = gameObject()->GetComponent<engine::Camera>();
  if (camera) {
    // Taken before the factor is applied below, since both sizes are kept in landscape terms.
    originalOrthoSize = holdingOrthoSize = camera->orthographicSize;
    // Start at the fitted size rather than easing out to it on a portrait screen.
    shapeFactor_ = ViewShape::SizeFactor(camera->aspect());
    camera->orthographicSize *= shapeFactor_;
  }
  originalZ = transform().position().z;
}

void DismountingCamera::SetFollowee(engine::Transform* t) {
  followee = t ? t->gameObject() : nullptr;
  posAdjusting = true;
  orthoAdjusting = true;
  trailFromHere_ = true;
}

void DismountingCamera::ReleaseCamera() {
  trailFromHere_ = true;
  beingHold = false;
  posAdjusting = true;
  orthoAdjusting = true;
  vexoBlockCamera = false;
}

void DismountingCamera::HoldCamera(engine::Vec2 position, float orthographicSize) {
  holdingPos = {position.x, position.y, 0};
  holdingOrthoSize = orthographicSize;
  orthoAdjusting = true;
  beingHold = true;
  posAdjusting = true;
  vexoBlockCamera = false;
}

// Blocks only within 1 unit of the target on both axes. SetFollowee does not lift the block;
// ReleaseCamera and HoldCamera do.
void DismountingCamera::BlockCameraFollow() {
  engine::Vec2 d = transform().position().xy() - GetDesignatedPosition().xy();
  if (std::fabs(d.x) < 1 && std::fabs(d.y) < 1) vexoBlockCamera = true;
}

engine::Vec3 DismountingCamera::GetDesignatedPosition() const {
  engine::Vec3 here = transform().position();
  if (beingHold) return {holdingPos.x, holdingPos.y, originalZ};
  engine::GameObject* g = followee.get();
  // With nothing to follow the camera's own position is the target, so it stays put.
  if (!g || g->destroyRequested()) return here;
  engine::Transform* f = &g->transform();
  float size = camera ? camera->orthographicSize : originalOrthoSize;
  engine::Vec3 p = f->position();
  // A fifth of the half-height above the part: 1.4 units at size 7.
  return {p.x, p.y + size / 5, here.z};
}

float DismountingCamera::GetDesignatedOrthoSize() const { return beingHold ? holdingOrthoSize : originalOrthoSize; }

void DismountingCamera::Shake(float seconds, float strength) {
  if (!(seconds > 0) || !(strength > 0)) return;
  if (UI::AccessibilitySwitches::noShake()) return;
  // What is left of the running shake, fading linearly: strength 0.6 over 2 s with 0.5 s left
  // counts as 0.15, so a request of 0.1 is ignored and one of 0.2 takes over.
  float now = shakeSeconds_ > 0 ? shakeStrength_ * shakeLeft_ / shakeSeconds_ : 0;
  if (strength < now) return;
  shakeSeconds_ = shakeLeft_ = seconds;
  shakeStrength_ = strength;
}

void DismountingCamera::ApplyShake() {
  if (shakeLeft_ <= 0) return;
  if (UI::AccessibilitySwitches::noShake()) {  // switched off in the middle of a shake
    shakeLeft_ = 0;
    return;
  }
  shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::deltaTime());
  // Two incommensurate wobbles rather than random draws, so a shake never changes the run's random stream.
  float t = shakeSeconds_ - shakeLeft_;
  float k = shakeStrength_ * shakeLeft_ / shakeSeconds_;
  // On the last frame k is 0, so the shake ends with no offset left on the camera.
  shakeOffset_ = {k * std::sin(t * 71.0f), k * std::cos(t * 53.0f)};
  transform().SetPosition(transform().position() + engine::Vec3(shakeOffset_, 0));
}

engine::Vec3 DismountingCamera::KeepFolloweeInView(engine::Vec3 next, engine::Vec3 here) {
  engine::GameObject* g = followee.get();
  if (beingHold || !camera || !g || g->destroyRequested()) {
    trailFromHere_ = true;
    return next;
  }
  const engine::Vec2 f = g->transform().position().xy();
  const float halfHeight = camera->orthographicSize;
  const engine::Vec2 leash{kKeepInView * halfHeight * camera->aspect(), kKeepInView * halfHeight};
  engine::Vec2 trail = f - next.xy();
  // On the first frame after a jump or release the present trail is the allowance, so nothing is
  // clamped. From 12 units away, a trail of 9 next frame passes and becomes the new limit.
  if (trailFromHere_) {
    allowedTrail_ = {std::fabs(trail.x), std::fabs(trail.y)};
    trailFromHere_ = false;
  }
  const float dt = engine::Time::deltaTime();
  auto keep = [dt](float part, float trailed, float leashed, float& allowedTrail, float& at, float from,
                   float& velocity) {
    const float allowed = std::max(leashed, allowedTrail);
    // At size 7 the vertical leash is 4.9. With the part at 20 and the camera due at 12, the trail
    // of 8 is cut to 4.9 and the camera moves to 15.1.
    const float kept = std::clamp(trailed, -allowed, allowed);
    if (kept != trailed) {
      at = part - kept;
      // Carry on from the speed the camera now has, so it eases off smoothly once the part slows.
      if (dt > 0) velocity = (at - from) / dt;
    }
    // Only ever tightens: coming closer shrinks what is allowed next frame, down to the leash.
    allowedTrail = std::min(allowedTrail, std::fabs(kept));
  };
  keep(f.x, trail.x, leash.x, allowedTrail_.x, next.x, here.x, virtualVector.x);
  keep(f.y, trail.y, leash.y, allowedTrail_.y, next.y, here.y, virtualVector.y);
  return next;
}

void DismountingCamera::RefitToScreenShape() {
  if (!camera) return;
  float now = ViewShape::SizeFactor(camera->aspect());
  if (now == shapeFactor_) return;
  // Turned or resized: keep the size the player sees in landscape terms, whatever set it.
  camera->orthographicSize *= now / shapeFactor_;
  shapeFactor_ = now;
}

void DismountingCamera::LateUpdate() {
  RefitToScreenShape();
  // The following works on the unshaken position.
  if (shakeOffset_.x != 0 || shakeOffset_.y != 0) {
    // Without this the offsets would pile up from frame to frame and the camera would drift.
    transform().SetPosition(transform().position() - engine::Vec3(shakeOffset_, 0));
    shakeOffset_ = {};
  }
  if (vexoBlockCamera) {
    trailFromHere_ = true;  // wherever the player leaves it, the following resumes from there
    ApplyShake();
    return;
  }
  float size = GetDesignatedOrthoSize() * shapeFactor_;
  engine::Vec3 target = GetDesignatedPosition();
  engine::Vec3 here = transform().position();
  engine::Vec3 next = target;
  if (posAdjusting) {
    float dt = engine::Time::deltaTime();
    next = {SmoothDamp(here.x, target.x, virtualVector.x, kSmoothTime, dt),
            SmoothDamp(here.y, target.y, virtualVector.y, kSmoothTime, dt), here.z};
  }
  next = KeepFolloweeInView(next, here);
  transform().SetPosition(next);
  if (orthoAdjusting && camera) {
    float current = camera->orthographicSize;
    // Close enough to snap. The size is then left alone until a setter asks for adjusting again.
    if (std::fabs(current - size) < 0.02f) {
      camera->orthographicSize = size;
      orthoAdjusting = false;
    } else {
      // With a fixed step of 0.02 s a frame closes a tenth of the gap, 7 to 7.3 on the way to 10.
      // The cap keeps a long step from passing the target.
      camera->orthographicSize = current + (size - current) * std::min(0.99f, engine::Time::fixedDeltaTime() * 5);
    }
  }
  ApplyShake();
}

WF_REGISTER_COMPONENT(DismountingCamera);

}  // namespace Wreckfall::Cinematography
