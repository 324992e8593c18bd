/*
 * Awake starts a routine that sets the spikes of one segment after another wobbling, then gathers
 * the segments' rigid bodies. The trigger handler later turns those bodies dynamic and removes the
 * trap's own body, collider and component.
 */
#include "props/traps/tire_spikes.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {
namespace {
// Swings the local x between its present value and that value plus "by": from 0.3 with -0.1 it
// runs to 0.2 and back. The lambdas keep a raw pointer, so the link ties the tween to the object's
// life.
void Wobble(engine::Transform* t, float by) {
  if (!t) return;
  engine::Tweens::To([t] { return t->localPosition().x; },
                     [t](float x) {
                       engine::Vec3 p = t->localPosition();
                       p.x = x;
                       t->SetLocalPosition(p);
                     },
                     t->localPosition().x + by, TireSpikes::kWobbleDuration)
      .SetEase(engine::Ease::InOutCubic)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(t)
      .SetLink(t->gameObject());
}
}  // namespace

void TireSpikes::Awake() { StartRoutine(SetUp()); }

engine::Routine TireSpikes::SetUp() {
  rb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  cl2 = gameObject()->GetComponent<engine::Collider2D>();
  engine::GameObject* axis = gameObject()->FindChild("axis");
  if (!axis) co_return;
  // A copy: the children do not change, but the wait below must not hold a reference into the list.
  std::vector<engine::Transform*> segments = axis->transform().children();
  for (engine::Transform* segment : segments) {
    // The first two children get opposite offsets, so they move against each other; the wait after
    // each segment staggers the wobbles.
    if (segment->childCount() > 0) Wobble(segment->GetChild(0), kWobble);
    if (segment->childCount() > 1) Wobble(segment->GetChild(1), -kWobble);
    co_await engine::WaitForSecondsRealtime{kPhaseStep};
  }
  for (engine::Transform* segment : axis->transform().children())
    if (auto* rb = segment->gameObject()->GetComponent<engine::Rigidbody2D>()) floorsRb2.push_back(rb);
}

void TireSpikes::OnTriggerEnter2D(engine::Collider2D* other) {
  if (collapsed_ || !other) return;
  engine::GameObject* g = other->gameObject();
  if (!g->CompareTag(TagManager::BodyPart) && !g->CompareTag(TagManager::PushablePart)) return;
  // Set before the teardown, so a further contact returns at the first test.
  collapsed_ = true;
  for (auto& floor : floorsRb2)
    if (engine::Rigidbody2D* rb = floor.get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (engine::Rigidbody2D* rb = rb2.get()) engine::Destroy(rb);
  if (engine::Collider2D* c = cl2.get()) engine::Destroy(c);
  engine::Destroy(this);
}

WF_REGISTER_COMPONENT(TireSpikes);

}  // namespace Wreckfall::Environment::Obstacles
