/*
 * Sends the head out to a target in range, grips limbs on the way and brings it home. The cycle is
 * Cast, GoHome, then LetGo with CoolDown, each leg started by the end of the move before it.
 * canCast stays false from the launch until the cool-down ends, which keeps it to one trip at a
 * time. moving_ covers both legs, so Update can grab on the way out and on the way back.
 */
#include "props/creatures/boxy_boo.h"

#include <algorithm>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/utilities/supporter.h"
#include "props/creatures/creature_target.h"
#include "props/traps/body_tweens.h"

namespace Wreckfall::Environment::Obstacles {

void BoxyBoo::Awake() {
  engine::GameObject* g = gameObject();
  if (engine::GameObject* h = g->FindChild("head")) {
    head = h;
    headRB = h->GetComponent<engine::Rigidbody2D>();
  }
  spawnHeadPos = g->FindChild("spawnHeadPos");
}

void BoxyBoo::Update() {
  if (!isActive()) return;
  ++frame;
  // Stands before the canCast test, which is false for the whole trip; placed after that return,
  // nothing would ever be gripped.
  if (moving_ && frame % kGrabEveryFrames == 0) Grab();
  if (!canCast) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  engine::GameObject* h = head.get();
  if (!cog || !h || (*cog - h->transform().position().xy()).Length() >= kCastRange) return;
  Cast(*cog);
}

void BoxyBoo::Cast(engine::Vec2 at) {
  engine::Rigidbody2D* rb = headRB.get();
  if (!rb) return;
  canCast = false;
  const engine::Vec2 from = rb->position();
  rb->SetRotation(Vorlo::Supporter::ZRotate(at - from, 0) - 90);
  moving_ = true;
  // The move may end after this component is gone, hence the weak handle.
  engine::Weak<BoxyBoo> self(this);
  // Distance over speed gives the duration: 6 units at speed 3 take 2 s. The 0.01 floor avoids a
  // division by zero.
  move_ = MoveBody(*rb, at, (at - from).Length() / std::max(speed, 0.01f)).OnComplete([self] {
    if (self) self->GoHome();
  });
}

void BoxyBoo::GoHome() {
  engine::Rigidbody2D* rb = headRB.get();
  engine::GameObject* home = spawnHeadPos.get();
  if (!rb || !home) return;
  const engine::Vec2 to = home->transform().position().xy();
  engine::Weak<BoxyBoo> self(this);
  move_ = MoveBody(*rb, to, (to - rb->position()).Length() / std::max(speed, 0.01f)).OnComplete([self] {
    if (!self) return;
    self->moving_ = false;
    self->StartRoutine(self->CoolDown());
    self->LetGo();
  });
}

void BoxyBoo::Grab() {
  engine::Rigidbody2D* rb = headRB.get();
  if (!rb) return;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(rb->position(), kGrabRadius, targetLayer)) {
    // One joint per body, and only to a body: a limb held twice would be pulled by both joints at once,
    // and a collider without a body has nothing the joint could move.
    engine::Rigidbody2D* limb = c->attachedRigidbody();
    // The head's own collider can lie in the circle too, and must not be hinged to itself.
    if (!limb || limb == rb) continue;
    const bool held = std::any_of(targetJoinCreate.begin(), targetJoinCreate.end(), [limb](const auto& j) {
      return j && j->attachedRigidbody() == limb;
    });
    if (held) continue;
    // The joint sits on the limb's object and can vanish with it, so the list is checked for empty
    // handles wherever it is read.
    auto* joint = limb->gameObject()->AddComponent<engine::HingeJoint2D>();
    joint->SetConnectedBody(rb);
    // Listed at once, so a second collider of the same limb in this very query already counts as
    // held.
    targetJoinCreate.push_back(joint);
  }
}

void BoxyBoo::LetGo() {
  for (auto& j : targetJoinCreate)
    if (engine::HingeJoint2D* joint = j.get()) engine::Destroy(joint);
  targetJoinCreate.clear();
}

engine::Routine BoxyBoo::CoolDown() {
  co_await engine::WaitForSeconds{cooldown};
  canCast = true;
}

// The joints belong to the limbs' objects and would otherwise outlast this one.
void BoxyBoo::OnDestroy() { LetGo(); }

void BoxyBoo::Serialize(engine::Archive& a) {
  a.Field("targetLayer", targetLayer);
  a.Field("speed", speed);
  a.Field("cooldown", cooldown);
}

WF_REGISTER_COMPONENT(BoxyBoo);

}  // namespace Wreckfall::Environment::Obstacles
