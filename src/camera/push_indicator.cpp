/*
 * Places an arrow sprite beside an object or at a point and shows or hides it through its
 * renderer. PointTo and SetArrowTo queue their work for the next frame, holding weak references
 * that are tested again when it runs, since either object may be gone by then. Both hide the arrow
 * instead if a run is under way.
 */
#include "camera/push_indicator.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "run/dismount_manager.h"

namespace Wreckfall::Cinematography {
namespace {
bool RunUnderWay() {
  auto* m = Game::DismountManager::instance();
  // Having no manager counts as a run under way, so the arrow stays hidden then.
  return !m || m->dismountPhase == Game::DismountManager::DismountPhase::PLAYING;
}
void Show(PushIndicator* self, bool on) {
  if (auto* sr = self->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(on);
}
}  // namespace

bool PushIndicator::arrowShown() const {
  auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
  return sr && sr->enabled();
}

void PushIndicator::PointTo(engine::Transform* t) {
  engine::Weak<PushIndicator> self(this);
  // A null transform gives an empty reference, so PointTo(nullptr) hides the arrow next frame.
  engine::Weak<engine::GameObject> target(t ? t->gameObject() : nullptr);
  Vorlo::LWatcher::ScheduleNextFrame([self, target] {
    if (!self) return;
    if (!target || RunUnderWay()) {
      Show(self.get(), false);
      return;
    }
    Vorlo::Contemplator::I("Pointing to", target->name());
    auto* sr = target->GetComponent<engine::SpriteRenderer>();
    if (!sr) {
      Show(self.get(), false);
      return;
    }
    engine::Bounds b = sr->bounds();
    engine::Transform& me = self->transform();
    // The middle of the sprite's left edge: centre x 3 and width 2 give x 2.
    me.SetPosition(engine::Vec3(b.center.x - b.size().x / 2, b.center.y, -2));
    if (target->name() == "vertebra_2" || target->name() == "head") {
      // Backs off half a unit against the arrow's own right direction, so the shift follows its
      // rotation.
      engine::Vec2 p = me.position().xy() - me.right() * 0.5f;
      me.SetPosition(engine::Vec3(p, -2));
    }
    Show(self.get(), true);
  });
}

void PushIndicator::SetArrowTo(engine::Vec2 pos) {
  engine::Weak<PushIndicator> self(this);
  Vorlo::LWatcher::ScheduleNextFrame([self, pos] {
    if (!self) return;
    if (RunUnderWay()) {
      Show(self.get(), false);
      return;
    }
    self->transform().SetPosition(engine::Vec3(pos, -2));
    Show(self.get(), true);
  });
}

// Takes effect at once, unlike the two queued requests.
void PushIndicator::DisableArrow() { Show(this, false); }

WF_REGISTER_COMPONENT(PushIndicator);

}  // namespace Wreckfall::Cinematography
