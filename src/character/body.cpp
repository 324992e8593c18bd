/*
 * Builds an index of a ragdoll's parts and runs two routines over its centre part. One copies the
 * centre's position every frame, so the last known position outlives the part. The other is handed
 * to the caller to start; it measures the centre's speed, shows a countdown while the figure rests
 * and completes the run when the countdown is over. The refresh holds the body weakly, whereas the
 * watcher shares ownership of it.
 */
#include "character/body.h"

#include <cmath>
#include <deque>
#include <string>

#include "camera/dismounting_camera.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "run/dismount_manager.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::Character::BodyModule {
namespace {

void ShowCountdown(const std::string& text) {
  if (auto* hud = UI::UIGamePlayManager::instance()) hud->UpdateCountdownText(text);
}

}  // namespace

std::shared_ptr<Body> Body::Create(engine::GameObject* root) {
  // The constructor is private, which rules out std::make_shared. Shared ownership is required,
  // because WaitForBodyToStop calls shared_from_this.
  std::shared_ptr<Body> body(new Body());
  body->gameObject_ = root;
  if (root) {
    // The search starts at the children, so a BodyPart on root itself is not indexed. When two
    // parts share a name, the one visited later replaces the earlier one.
    std::deque<engine::Transform*> queue(root->transform().children().begin(), root->transform().children().end());
    while (!queue.empty()) {
      engine::Transform* t = queue.front();
      queue.pop_front();
      engine::GameObject* g = t->gameObject();
      if (BodyPart* part = g->GetComponent<BodyPart>()) {
        if (!g->GetComponent<engine::Rigidbody2D>())
          Vorlo::Contemplator::W("Body part", g->name(), "has no rigid body");
        body->parts_[g->name()] = part;
      }
      for (engine::Transform* c : t->children()) queue.push_back(c);
    }
  }
  // Must follow the indexing, since the followee is looked up among the parts.
  body->UpdateCameraFollowee();
  if (!body->parts_.empty()) {
    // A strong pointer here would keep the body alive through its own routine, and the destructor
    // that stops the routine would not run.
    std::weak_ptr<Body> weak = body;
    body->refresh_ = Vorlo::LWatcher::RunMeEveryNFrames(
        [weak] {
          if (auto b = weak.lock()) b->RefreshCenterOfGravity();
        },
        1, true);
  }
  return body;
}

// The refresh has nothing to do once its body is gone; stopping it keeps repeated resets from piling up
// idle routines.
Body::~Body() {
  if (refresh_) Vorlo::LWatcher::StopLocalCoroutine(refresh_);
}

engine::Transform* Body::transform() const {
  engine::GameObject* g = gameObject_.get();
  return g ? &g->transform() : nullptr;
}

BodyPart* Body::GetBodyPart(std::string_view partName) const {
  auto it = parts_.find(partName);
  return it == parts_.end() ? nullptr : it->second.get();
}

engine::GameObject* Body::GetPart(std::string_view partName) const {
  BodyPart* p = GetBodyPart(partName);
  return p ? p->gameObject() : nullptr;
}

engine::Transform* Body::GetTransformCenter() const {
  BodyPart* p = GetBodyPart(centerPartName);
  return p ? &p->transform() : nullptr;
}

void Body::UpdateCameraFollowee() {
  engine::Transform* center = GetTransformCenter();
  if (!center) return;
  if (auto* cam = Cinematography::DismountingCamera::instance()) cam->SetFollowee(center);
}

void Body::RefreshCenterOfGravity() {
  BodyPart* p = GetBodyPart(centerPartName);
  if (p && !p->destroyRequested()) centerOfGravity_ = p->transform().position();
}

engine::Routine Body::WaitForBodyToStop() { return Watch(shared_from_this()); }

// Taking the pointer by value stores it in the coroutine, so the body lives at least as long as
// the watch.
engine::Routine Body::Watch(std::shared_ptr<Body> self) {
  BodyPart* centerPart = self->GetBodyPart(centerPartName);
  if (!centerPart || centerPart->destroyRequested()) co_return;
  const float timePush = engine::Time::time();
  engine::Weak<engine::GameObject> center(centerPart->gameObject());
  engine::Vec3 lastPos = center->transform().position();
  bool stopped = false;
  float frozenTime = 0;
  const float initialUnscaledTime = engine::Time::unscaledTime();
  bool triggered = false;

  while (!stopped && center && !center->destroyRequested()) {
    // The speed that counts as rest creeps up with real time, so a figure that keeps trembling
    // still comes to an end: 0.02 at first, about 0.15 after 60 s.
    float v = kInitialTriggeredVelocity *
              std::pow(kRestGrowthPerSecond, engine::Time::unscaledTime() - initialUnscaledTime);
    engine::Vec3 pos = center->transform().position();
    float dt = engine::Time::deltaTime();
    // A paused frame measures nothing: it can neither count as rest nor as movement.
    float s = dt > 0 ? (pos - lastPos).Length() / dt : 0;
    // Once at rest, the bar is 25 times higher (0.5 at the start), so a small twitch does not
    // restart the countdown.
    bool resting = (triggered && s < kTriggeredFactor * v) || s < v;
    // Past 60 s of game time any movement counts as rest, but the countdown must still run its
    // course.
    if (engine::Time::time() > timePush + kLimitTortureTime) resting = true;
    if (resting && dt > 0) {
      triggered = true;
      frozenTime += dt;
      std::string text;
      if (frozenTime > 1) {
        // Rounds to the nearest whole number: frozenTime 1.2 shows 3, and 3.6 would give 0, which
        // is left blank.
        long left = std::lround(kFrozenTimeToStop - frozenTime);
        if (left != 0) text = std::to_string(left);
      }
      ShowCountdown(text);
      if (frozenTime >= kFrozenTimeToStop) {
        stopped = true;
        // Set before the call below, so code reached from CompleteDismount already sees it.
        self->watcherStopped_ = true;
        if (auto* m = Game::DismountManager::instance()) m->CompleteDismount();
        ShowCountdown("");
        co_return;
      }
    } else if (!resting) {
      // Real movement drops both the higher bar and the progress, so the next rest starts from
      // zero. A frame with dt 0 gets here in no case, because its speed of 0 counts as resting.
      triggered = false;
      ShowCountdown("");
      frozenTime = 0;
    }
    lastPos = pos;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
}

}  // namespace Wreckfall::Character::BodyModule
