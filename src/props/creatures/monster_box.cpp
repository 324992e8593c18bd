/*
 * Update drives a timed state machine: ChooseNextState draws the next state and its duration when
 * remainTime runs out, and ActState turns the current state into a head velocity or rotation every
 * frame. SetRushPoint and SetCrushPoint turn the head and cast a ray from it, so the state has a
 * fixed point to fly to. Until the first bite, a rush chases the live target instead. Bite ties
 * the vehicle to the head, and ReleaseStaleCatch undoes that when another vehicle becomes current.
 */
#include "props/creatures/monster_box.h"

#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "props/creatures/creature_target.h"
#include "props/prop_base.h"

namespace Wreckfall::Environment::Obstacles {
namespace {
float R(float a, float b) { return engine::Random::Range(a, b); }
bool OneIn(int n) { return engine::Random::Range(0, n) == 0; }
// Runs during static initialisation and registers a reset that turns the shared flag off; the
// comma expression only gives the constant a value to hold.
const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { MonsterBox::isActive = false; }), true);
}  // namespace

bool MonsterBox::isActive = false;

void MonsterBox::Awake() {
  (void)kResetRegistered;
  engine::GameObject* g = gameObject();
  if (engine::GameObject* head = g->FindChild("head")) {
    headT = head;
    headRb2 = head->GetComponent<engine::Rigidbody2D>();
    originalRotation = head->transform().localRotation();
  }
  if (engine::GameObject* l = g->FindChild("Line")) line = l->GetComponent<engine::LineRenderer>();
  StartRoutine(FindTarget());
}

engine::Routine MonsterBox::FindTarget() {
  co_await engine::WaitForSeconds{0.1f};
  engine::Transform* centre = TargetCentreTransform();
  target = centre ? centre->gameObject() : nullptr;
}

void MonsterBox::Update() {
  isActive = PropBase::isActive();
  // Comes before the active check, so a catch left from an ended run is dropped even while the
  // props are at rest.
  ReleaseStaleCatch();
  if (!isActive) return;
  // A rebuilt vehicle brings a new body: follow the one riding now, not the one seen at placement.
  engine::Transform* centre = TargetCentreTransform();
  target = centre ? centre->gameObject() : nullptr;
  engine::GameObject* head = headT.get();
  // Measured from the head, not the box. Out of range the whole machine pauses: remainTime stands
  // still and the state resumes where it was.
  if (!centre || !head || (centre->position().xy() - HeadPosition()).Length() > triggerRadius) return;
  if (remainTime <= 0) ChooseNextState();
  remainTime -= engine::Time::deltaTime();
  ActState();
  if (engine::LineRenderer* tether = line.get()) {
    tether->SetPositionCount(2);
    tether->SetPosition(0, head->transform().position());
    tether->SetPosition(1, transform().position());
  }
}

void MonsterBox::ChooseNextState() {
  engine::GameObject* head = headT.get();
  switch (stt) {
    case status::none:
      if (engine::Random::Range(0, 100) > 44) {
        SetRushPoint();
        stt = status::rushTo;
        remainTime = R(1.5f, 2);
      } else {
        stt = status::headBack;
        remainTime = R(0.3f, 0.5f);
      }
      // This second draw overrides the first: a hit puts the machine back to none for a short
      // wait, although SetRushPoint may already have turned the head.
      if (OneIn(3)) {
        stt = status::none;
        remainTime = R(0.2f, 0.3f);
      }
      break;
    case status::rushTo:
      if (OneIn(3)) {
        stt = status::none;
        remainTime = R(0.8f, 1.5f);
      } else {
        stt = status::headBack;
        remainTime = R(0.2f, 0.5f);
      }
      break;
    case status::devour:
      stt = status::none;
      if (head) head->transform().SetRotation(0);
      remainTime = R(0.1f, 0.2f);
      break;
    case status::headBack:
      if (OneIn(4)) {
        SetRushPoint();
        stt = status::rushTo;
        remainTime = R(0.4f, 0.6f);
      } else {
        SetCrushPoint();
        stt = status::crush;
        remainTime = R(0.3f, 0.4f);
      }
      break;
    case status::crush:
      if (OneIn(5)) {
        stt = status::none;
        remainTime = R(0, 1.5f);
      } else {
        stt = status::pullUp;
        remainTime = R(0.3f, 0.5f);
      }
      break;
    // The machine reaches devour only from here, and devour leads only to none.
    case status::pullUp:
      if (OneIn(4)) {
        stt = status::devour;
        remainTime = R(0.2f, 0.3f);
      } else {
        stt = status::none;
        // none gives no velocity of its own, so the pull has to be stopped here or the head would
        // keep sliding.
        SetHeadVelocity({0, 0});
        remainTime = R(0.1f, 0.15f);
      }
      break;
  }
}

void MonsterBox::ActState() {
  engine::GameObject* head = headT.get();
  if (!head) return;
  const engine::Vec2 box = transform().position().xy();
  const engine::Vec2 at = HeadPosition();
  switch (stt) {
    case status::none:
      break;
    case status::rushTo: {
      if ((at - box).Length() > kReach) break;
      // Before the bite the rush steers at the body's position anew each frame; after it, at the
      // fixed point from SetRushPoint.
      if (!biteOne) {
        engine::GameObject* body = target.get();
        if (!body) break;
        const engine::Vec2 to = body->transform().position().xy() - at;
        SetHeadVelocity(to.Normalized() * rushToSpeed);
        if (to.Length() < kBiteRange) Bite();
      } else {
        SetHeadVelocity((rushToPos - at).Normalized() * rushToSpeed);
      }
      break;
    }
    case status::devour:
      // The sine swings the head up to 45 degrees either side of its original angle at the default
      // intensity. With speed 10 a full swing takes about 0.63 seconds, longer than the 0.2 to 0.3
      // seconds this state lasts.
      head->transform().SetLocalRotation(originalRotation +
                                         std::sin(engine::Time::time() * shakeSpeed) * shakeIntensity);
      break;
    case status::headBack:
      // Closer than 0.5 the direction to the box could flip from one frame to the next, so no new
      // velocity is set.
      if ((at - box).Length() > kHomeRange) SetHeadVelocity((box - at).Normalized() * headBackSpeed);
      break;
    case status::crush:
      SetHeadVelocity((crushPos - at).Normalized() * crushSpeed);
      break;
    case status::pullUp:
      SetHeadVelocity(head->transform().up() * pullUpSpeed);
      break;
  }
}

void MonsterBox::Bite() {
  biteOne = true;
  engine::GameObject* vehicle = TargetVehicleObject();
  engine::GameObject* head = headT.get();
  if (!vehicle || !head) return;
  vehicle->transform().SetParent(&head->transform(), true);
  carried_ = vehicle;
  // The head is kinematic: a fixed joint to the vehicle's first body makes the carry physical, so the
  // vehicle and whoever still rides it swing along with the head.
  engine::Rigidbody2D* chassis = vehicle->GetComponentInChildren<engine::Rigidbody2D>();
  if (chassis && headRb2) {
    auto* joint = head->AddComponent<engine::FixedJoint2D>();
    joint->SetConnectedBody(chassis);
    jaws_ = joint;
  }
}

void MonsterBox::ReleaseStaleCatch() {
  engine::GameObject* held = carried_.get();
  if (!carried_ && !jaws_) return;
  // The vehicle still being ridden stays in the jaws. Anything else counts as stale: another
  // vehicle is current, or there is none, or the held one is gone while its joint remains.
  if (held && held == TargetVehicleObject()) return;
  // The run it was caught in is over (its container is gone and a new vehicle stands at the start):
  // the old vehicle dies with that run instead of hanging on in the jaws.
  if (engine::FixedJoint2D* j = jaws_.get()) engine::Destroy(j);
  if (held) engine::Destroy(held);
  carried_ = nullptr;
  jaws_ = nullptr;
  // Clearing this lets the next rush chase and bite the new vehicle.
  biteOne = false;
  stt = status::none;
  remainTime = 1;
  SetHeadVelocity({0, 0});
}

void MonsterBox::OnDestroy() {
  if (engine::FixedJoint2D* j = jaws_.get()) engine::Destroy(j);
}

engine::Vec2 MonsterBox::HeadPosition() const {
  engine::GameObject* head = headT.get();
  return head ? head->transform().position().xy() : transform().position().xy();
}

void MonsterBox::SetHeadVelocity(engine::Vec2 v) {
  if (engine::Rigidbody2D* rb = headRb2.get()) rb->SetVelocity(v);
}

engine::Vec2 MonsterBox::CastFromHead() {
  engine::GameObject* head = headT.get();
  const engine::Vec2 from = HeadPosition();
  // The ray leaves along the head's negative x axis; without a head it points left, as an unturned
  // head would.
  const engine::Vec2 dir = head ? -head->transform().right() : engine::Vec2{-1, 0};
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(from, dir, kRayLength, wallLayer)) {
    if (hit.collider->isTrigger() || hit.collider->transform().IsChildOf(&transform())) continue;  // its own parts
    return hit.point;
  }
  // Nothing to hit: head for the end of the ray, a point on the map within reach.
  return from + dir * kRayLength;
}

void MonsterBox::SetRushPoint() {
  engine::GameObject* head = headT.get();
  if (!head) return;
  // The turn must come before the cast, which reads the head's rotation.
  head->transform().SetRotation(static_cast<float>(engine::Random::Range(0, 360)));
  rushToPos = CastFromHead();
}

void MonsterBox::SetCrushPoint() {
  engine::GameObject* head = headT.get();
  if (!head) return;
  // Around 90 degrees the negative x axis points down when the box is upright: at 90 it is (0,
  // -1), at 71 about (-0.33, -0.95).
  head->transform().SetLocalRotation(static_cast<float>(engine::Random::Range(71, 112)));
  crushPos = CastFromHead();
}

void MonsterBox::Serialize(engine::Archive& a) {
  a.Field("wallLayer", wallLayer);
  a.Field("rushToSpeed", rushToSpeed);
  a.Field("headBackSpeed", headBackSpeed);
  a.Field("crushSpeed", crushSpeed);
  a.Field("pullUpSpeed", pullUpSpeed);
  a.Field("shakeSpeed", shakeSpeed);
  a.Field("shakeIntensity", shakeIntensity);
}

WF_REGISTER_COMPONENT(MonsterBox);

}  // namespace Wreckfall::Environment::Obstacles
