// Taps on the map and the placing rules of the prop list.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/vexo_ads_manager.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/ads_sdk.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "ui/popup_prop_select.h"

namespace Wreckfall::UI {
namespace {

engine::Vec2 CameraXY() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->transform().position().xy() : engine::Vec2{};
}

engine::Vec2 ToWorld(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint({screen, 0}).xy() : screen;
}

// Every collider overlapping the collider's shape where its object stands now. The world learns of a moved
// static collider only at the next physics step, and frames outrun steps, so the shape is asked for at the
// transform instead of through the world's own copy. The physics skin makes shapes that merely meet count as
// overlapping; a prop set down exactly on a floor is meant to stand there, so the shape is taken that much
// smaller.
constexpr float kSkin = 0.025f;

std::vector<engine::Collider2D*> OverlapNow(const engine::Collider2D& c) {
  const engine::Transform& t = c.gameObject()->transform();
  engine::Vec3 scale = t.lossyScale();
  engine::Vec2 centre = t.TransformPoint({c.offset(), 0}).xy();
  if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
    engine::Vec2 size{std::max(0.0f, box->size().x * std::fabs(scale.x) - 2 * kSkin),
                      std::max(0.0f, box->size().y * std::fabs(scale.y) - 2 * kSkin)};
    return engine::Physics2D::OverlapBoxAll(centre, size, t.rotation());
  }
  if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c))
    return engine::Physics2D::OverlapCircleAll(
        centre, std::max(0.0f, circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)) - kSkin));
  return engine::Physics2D::OverlapCollider(&c);  // other shapes stay in the world (a step behind)
}

}  // namespace

bool PropBuildShapeIsQueried(const engine::Collider2D& c) {
  return dynamic_cast<const engine::BoxCollider2D*>(&c) || dynamic_cast<const engine::CircleCollider2D*>(&c);
}

bool PopupPropSelect::InsideCameraLimits(engine::Vec2 p) {
  auto* zoom = Cinematography::VexoCameraZoom::instance();
  if (!zoom) return false;
  engine::Vec2 x = zoom->limitCameraX, y = zoom->limitCameraY;
  return p.x > x.x && p.x < x.y && p.y > y.x && p.y < y.y;
}

void PopupPropSelect::MoveGhost(engine::Vec2 world) {
  if (engine::GameObject* ghost = propHolding.get()) ghost->transform().SetPosition({world, 0});
}

bool PopupPropSelect::GhostOverlaps() const {
  const engine::Collider2D* build = pl2.get();
  const engine::GameObject* ghost = propHolding.get();
  if (!build || !ghost) return false;
  for (engine::Collider2D* other : OverlapNow(*build))
    if (other && !other->transform().IsChildOf(&ghost->transform())) return true;
  return false;
}

void PopupPropSelect::Update() { HandleTouch(); }

void PopupPropSelect::HandleTouch() {
  if (engine::Input::touchCount() != 1) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  float now = engine::Time::time();
  if (touch.phase == engine::TouchPhase::Began) {
    timeClickMouseDown = now;
    // A finger on a video's card (its close button, or the ad itself) is not on the map behind it.
    if (engine::AdSdk::fullScreenAdShowing()) {
      clickOverUI = true;
      return;
    }
    MoveGhost(ToWorld(touch.position));
    clickOverUI = engine::EventSystem::IsPointerOverGameObject(touch.fingerId);
    cameraPosWhenTouchDown = CameraXY();
    return;
  }
  if (touch.phase != engine::TouchPhase::Ended) return;
  bool tap = now < timeClickMouseDown + kTapSeconds;
  bool still = engine::Vec2::Distance(CameraXY(), cameraPosWhenTouchDown) < kPanUnits;
  if (!tap || !still || clickOverUI || now <= lastTimeSelectProps + kAfterChoiceSeconds) return;
  TryPlaceAt(ToWorld(touch.position));
}

PopupPropSelect::PlaceResult PopupPropSelect::TryPlaceAt(engine::Vec2 point) {
  if (static_cast<int>(propInMap.size()) >= maxPropInMap) {
    ShowLimitMessage();
    return PlaceResult::Limit;
  }
  if (!InsideCameraLimits(point) || GhostOverlaps()) {
    ShowCantPlaceMessage();
    return PlaceResult::CantPlace;
  }
  Place(point);
  if (engine::Text* cant = cantPlacedPropText.get()) HideMessage(*cant);
  return PlaceResult::Placed;
}

PopupPropSelect::PlaceResult PopupPropSelect::TryPlaceHeldAt(engine::Vec2 point) {
  MoveGhost(point);
  return TryPlaceAt(point);
}

void PopupPropSelect::Place(engine::Vec2 point) {
  StopHandTut();
  MuroFramework::VexoAdsManager::ShowIfLoaded(AdsType::Interstitial);
  if (Build(propHoldingIndex, point)) propInMap.push_back({propHoldingIndex, point});
}

}  // namespace Wreckfall::UI
