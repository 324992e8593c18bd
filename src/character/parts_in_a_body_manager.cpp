#include "character/parts_in_a_body_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Wreckfall::Character::BodyModule {

void PartsInABodyManager::Awake() {
  childrenBodyPart.clear();
  std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
    if (!t.gameObject()->activeSelf()) return;
    for (BodyPart* p : t.gameObject()->GetComponents<BodyPart>()) childrenBodyPart.push_back(p);
    for (engine::Transform* c : t.children()) walk(*c);
  };
  walk(transform());
  parts_.assign(childrenBodyPart.begin(), childrenBodyPart.end());
  for (BodyPart* p : childrenBodyPart) p->myParentManager = this;
}

std::vector<BodyPart*> PartsInABodyManager::LiveParts() const {
  std::vector<BodyPart*> live;
  live.reserve(parts_.size());
  for (const auto& p : parts_)
    if (BodyPart* part = p.get()) live.push_back(part);
  return live;
}

void PartsInABodyManager::HitByLaserLine(float dame) {
  const float now = engine::Time::time();
  if (now <= lastTimeHitByLaser + laserHitSpacing) return;
  lastTimeHitByLaser = now;
  for (BodyPart* p : LiveParts()) {
    p->ShowBurnBlack();
    p->AddDameFromProps(dame);
  }
}

void PartsInABodyManager::HitByLightning(float force, float dame) {
  const std::vector<BodyPart*> parts = LiveParts();
  if (parts.empty()) return;
  parts.front()->AddDameFromProps(dame);
  for (BodyPart* p : parts) {
    p->ShowBurnBlack();
    engine::Vec2 direction = engine::Random::insideUnitCircle().Normalized();
    if (direction.SqrLength() == 0) direction = {0, 1};  // the circle's very centre has no direction
    p->AddForce(direction * (force * engine::Random::value()), engine::ForceMode2D::Impulse);
    p->AddAngularForce(force * engine::Random::Range(-1.0f, 1.0f), engine::ForceMode2D::Impulse);
  }
}

void PartsInABodyManager::FreezeCharacterJoints(float addTime) {
  const float previous = remainTimeFreeze;
  remainTimeFreeze = std::clamp(previous + addTime, 0.0f, maxTimeFreeze);
  if (previous > 0) return;
  if (!isActiveAndEnabled()) remainTimeFreeze = 0;  // a figure put away does not freeze
  if (remainTimeFreeze <= 0) return;
  freezeRoutine_ = StartRoutine(Freezing());
}

engine::Routine PartsInABodyManager::Freezing() {
  for (BodyPart* p : LiveParts()) p->BlockJoints2D();
  while (remainTimeFreeze > 0) {
    co_await engine::NextFrame{};
    remainTimeFreeze -= engine::Time::deltaTime();
  }
  remainTimeFreeze = 0;
  ReleaseAll();
}

void PartsInABodyManager::ReleaseAll() {
  for (BodyPart* p : LiveParts()) p->ReleaseJoints2D();
}

void PartsInABodyManager::OnDisable() {
  // The freezing routine has stopped with the figure: let its joints go.
  if (remainTimeFreeze > 0) ReleaseAll();
  remainTimeFreeze = 0;
}

std::vector<engine::Rigidbody2D*> PartsInABodyManager::TravellingBodies() {
  std::vector<engine::Rigidbody2D*> bodies;
  auto holds = [&](engine::Rigidbody2D* rb) { return std::find(bodies.begin(), bodies.end(), rb) != bodies.end(); };
  for (BodyPart* p : LiveParts())
    if (p->rb2 && !holds(p->rb2)) bodies.push_back(p->rb2);
  // Whatever still holds the figure by a working joint (the vehicle it rides, until ejection or a break)
  // goes through too: moved alone, the figure would be torn back by those joints.
  std::vector<engine::Joint2D*> joints = transform().root()->gameObject()->GetComponentsInChildren<engine::Joint2D>();
  for (bool grew = true; grew;) {
    grew = false;
    for (engine::Joint2D* j : joints) {
      if (!j->isActiveAndEnabled() || !j->inWorld() || j->broken()) continue;
      engine::Rigidbody2D *a = j->attachedRigidbody(), *b = j->connectedBody();
      if (!a || !b || holds(a) == holds(b)) continue;
      bodies.push_back(holds(a) ? b : a);
      grew = true;
    }
  }
  return bodies;
}

void PartsInABodyManager::TranslationInTeleport(engine::Vec2 translation) {
  if (!std::isfinite(translation.x) || !std::isfinite(translation.y)) return;
  // Every body moves by the same vector, keeping its velocity, so no joint is stretched and the solver has
  // nothing to pull back.
  for (engine::Rigidbody2D* rb : TravellingBodies()) rb->SetPosition(rb->position() + translation);
}

WF_REGISTER_COMPONENT(PartsInABodyManager);

}  // namespace Wreckfall::Character::BodyModule
