/*
 * Measures the sprite and the main camera's view, then multiplies the object's scale so that the
 * sprite fills the view less its padding. Depending on order, Awake, Start or a scheduled frame
 * callback leads to Stretch, and done_ keeps Start from repeating an earlier run.
 */
#include "framework/ui/sprite_stretcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(SpriteStretcher);

void SpriteStretcher::Awake() {
  if (order < 0) Stretch();
}

void SpriteStretcher::Start() {
  if (done_) return;
  if (order == 0) {
    Stretch();
    return;
  }
  engine::Weak<SpriteStretcher> self(this);
  LWatcher::ScheduleFrames([self] { if (self) self->Stretch(); }, order);
}

void SpriteStretcher::Stretch() {
  // Set before the checks, so a run that finds no renderer, camera or size also counts as done.
  done_ = true;
  auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  if (!renderer || !camera) return;
  engine::Vec2 size = renderer->bounds().size();
  // Written as negated comparisons so that a NaN size is caught too.
  if (!(size.x > 0) || !(size.y > 0)) {
    Contemplator::W("SpriteStretcher on " + gameObject()->name() + ": the sprite has no size; left as it is.");
    return;
  }
  engine::Vec2 view = Supporter::GetCameraOrthographicSize(camera);
  engine::Vec2 target;
  if (percentage) {
    // Padding comes off both sides: 10 percent of a view 20 units wide leaves 16.
    target = {view.x * (1 - 2 * widthPadding / 100), view.y * (1 - 2 * heightPadding / 100)};
  } else {
    // Pixels to world units: 50 of 1000 pixels in a view 20 wide is 1 unit a side, leaving 18.
    float px = view.x * widthPadding / static_cast<float>(engine::Screen::width());
    float py = view.y * heightPadding / static_cast<float>(engine::Screen::height());
    target = {view.x - 2 * px, view.y - 2 * py};
  }
  float fx = target.x / size.x, fy = target.y / size.y;
  // With factors 4 and 2, FIT takes 2 and stays inside; FILL takes 4 and overruns the other axis.
  if (preserveAspect) fx = fy = preserveAspectMode == PreserveAspectMode::FILL ? std::max(fx, fy) : std::min(fx, fy);
  if (!std::isfinite(fx) || !std::isfinite(fy)) return;
  engine::Vec3 s = transform().localScale();
  transform().SetLocalScale({s.x * fx, s.y * fy, s.z});
}

void SpriteStretcher::Serialize(engine::Archive& a) {
  a.Field("preserveAspect", preserveAspect);
  a.Enum("preserveAspectMode", preserveAspectMode);
  a.Field("percentage", percentage);
  a.Field("widthPadding", widthPadding);
  a.Field("heightPadding", heightPadding);
  a.Field("order", order);
}

}  // namespace Vorlo
