/*
 * Copies a target's pose through one shared path: the lifecycle methods decide when, Hook checks
 * that the target is alive, and the subclass's CopyFrom decides what is copied. The timings are
 * independent, so one hook may copy at several of them.
 */
#include "framework/ui/transform_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/scheduler/l_watcher.h"

namespace Vorlo {

// Only the concrete hooks are registered; TransformHook has a pure virtual CopyFrom and cannot be
// created.
WF_REGISTER_COMPONENT(PositionHook);
WF_REGISTER_COMPONENT(RotationHook);
WF_REGISTER_COMPONENT(ScaleHook);

void TransformHook::Hook() {
  if (engine::GameObject* t = target.get()) CopyFrom(t->transform());
}

void TransformHook::Awake() {
  if (updateAtAwake) Hook();
  if (updateAtIthFrameAfterStart > 0) {
    engine::Weak<engine::Component> self(this);
    // Frames are counted from Awake, not Start. The weak reference is tested first because the
    // component may be gone by then, leaving `this` dangling.
    LWatcher::ScheduleFrames([self, this] { if (self) Hook(); }, updateAtIthFrameAfterStart);
  }
}

void TransformHook::Start() {
  if (updateAtStart) Hook();
}

void TransformHook::Update() {
  if (updateEveryFrame) Hook();
}

void TransformHook::Serialize(engine::Archive& a) {
  a.Field("target", target);
  a.Field("updateAtAwake", updateAtAwake);
  a.Field("updateAtStart", updateAtStart);
  a.Field("updateEveryFrame", updateEveryFrame);
  a.Field("updateAtIthFrameAfterStart", updateAtIthFrameAfterStart);
}

// The offset is added in world axes and does not turn with the target.
void PositionHook::CopyFrom(engine::Transform& from) { transform().SetPosition(from.position() + delta); }
void PositionHook::Serialize(engine::Archive& a) {
  TransformHook::Serialize(a);
  a.Field("delta", delta);
}

void RotationHook::CopyFrom(engine::Transform& from) { transform().SetRotation(from.rotation() + delta.z); }
void RotationHook::Serialize(engine::Archive& a) {
  TransformHook::Serialize(a);
  a.Field("delta", delta);
}

// Local scales are copied, so parents of different scale still give different sizes on screen.
void ScaleHook::CopyFrom(engine::Transform& from) { transform().SetLocalScale(from.localScale() * ratio); }
void ScaleHook::Serialize(engine::Archive& a) {
  TransformHook::Serialize(a);
  a.Field("ratio", ratio);
}

}  // namespace Vorlo
