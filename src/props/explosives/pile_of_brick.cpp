/*
 * Swaps an intact pile for loose bricks at the first touch, with no test of how hard it was. Awake
 * collects the parts; OnCollisionEnter2D then does the whole burst in one call: dust at the hit
 * point, the intact collider and picture off, the bricks thrown and their vanishing scheduled. The
 * component removes itself at the end, while its object stays as the parent of the bricks.
 */
#include "props/explosives/pile_of_brick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/scheduler/l_watcher.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

void PileOfBrick::Awake() {
  mainCol = gameObject()->GetComponent<engine::BoxCollider2D>();
  brickParent = gameObject()->FindChild("brickParent");
  HitEffect = gameObject()->FindChild("HitEffect");
  if (engine::GameObject* loose = gameObject()->FindChild("brickChildrend"))
    for (engine::Transform* child : loose->transform().children())
      if (auto* rb = child->gameObject()->GetComponent<engine::Rigidbody2D>()) childRb.push_back(rb);
}

void PileOfBrick::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The flag lets one contact through, so the bricks are pushed and scheduled once.
  if (collisionWithPlayer || !collision.gameObject) return;
  engine::GameObject* other = collision.gameObject;
  if (!other->CompareTag(TagManager::BodyPart) && !other->CompareTag(TagManager::PushablePart)) return;
  collisionWithPlayer = true;
  // A collision that carries no contact points falls back to the pile's own position. This point
  // places the dust and is also where the bricks fly away from.
  engine::Vec2 hit = collision.contactCount > 0 ? collision.GetContact(0).point : transform().position().xy();
  if (HitEffect) {
    HitEffect->transform().SetPosition(engine::Vec3(hit, 0));
    HitEffect->SetActive(true);
    if (auto* crumble = HitEffect->GetComponent<engine::AudioSource>(); crumble && Vorlo::AudioSetting::isSoundOn())
      crumble->Play();
  }
  // The pile's box goes before the loose bricks appear, so it no longer stands in their way.
  if (mainCol) mainCol->SetEnabled(false);
  if (brickParent) brickParent->SetActive(false);
  // Starts at 1 to leave the base brick out; with one loose brick or none, nothing is thrown.
  for (size_t i = 1; i < childRb.size(); ++i) {
    engine::Rigidbody2D* rb = childRb[i];
    rb->gameObject()->SetActive(true);
    engine::Vec2 dir = (rb->transform().position().xy() - hit).Normalized();
    // Each brick draws its own strength, so the pile scatters unevenly. This is an impulse, so a
    // heavier brick gains less speed from the same draw.
    float magnitude = static_cast<float>(engine::Random::Range(50, 100));
    rb->AddForce(dir * magnitude, engine::ForceMode2D::Impulse);
    rb->AddTorque(static_cast<float>(engine::Random::Range(-100, 100)));
    // Scheduled on the scene, not on this behaviour (removed below), and by handle, so a brick cleared
    // with its run is simply skipped.
    engine::Weak<engine::GameObject> brick(rb->gameObject());
    // The delay is drawn per brick, so they disappear one by one. The handle is checked when the
    // timer fires, and a brick already marked for destruction is left alone.
    Vorlo::LWatcher::Schedule(
        [brick] {
          if (engine::GameObject* b = brick.get(); b && !b->destroyRequested()) {
            b->transform().SetLocalScale({0, 0, 0});
            b->SetActive(false);
          }
        },
        engine::Random::Range(kMinVanish, kMaxVanish));
  }
  engine::Destroy(this);
}

WF_REGISTER_COMPONENT(PileOfBrick);

}  // namespace Wreckfall::Environment::Obstacles
