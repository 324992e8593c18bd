// Hooks that copy another object's pose onto their own: PositionHook its world position + delta,
// RotationHook its rotation + delta.z, ScaleHook its local scale × ratio. Each copies at creation
// (updateAtAwake), on its first frame (updateAtStart), a number of frames after creation
// (updateAtIthFrameAfterStart > 0) and/or every frame (updateEveryFrame). Without a target nothing happens.
//
// Template fields: "target" (path in the template), "delta" (ratio for ScaleHook), "updateAtAwake",
// "updateAtStart", "updateEveryFrame", "updateAtIthFrameAfterStart".
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace Vorlo {

class TransformHook : public engine::Component {
 public:
  engine::ObjectRef target;
  bool updateAtAwake = false, updateAtStart = false, updateEveryFrame = false;
  int updateAtIthFrameAfterStart = -1;

  // Copies from the target now.
  void Hook();
  void Awake() override;
  void Start() override;
  void Update() override;
  void Serialize(engine::Archive& a) override;

 protected:
  virtual void CopyFrom(engine::Transform& from) = 0;
};

class PositionHook : public TransformHook {
 public:
  WF_COMPONENT_NAME(PositionHook)
  engine::Vec3 delta{};
  void Serialize(engine::Archive& a) override;

 protected:
  void CopyFrom(engine::Transform& from) override;
};

class RotationHook : public TransformHook {
 public:
  WF_COMPONENT_NAME(RotationHook)
  engine::Vec3 delta{};
  void Serialize(engine::Archive& a) override;

 protected:
  void CopyFrom(engine::Transform& from) override;
};

class ScaleHook : public TransformHook {
 public:
  WF_COMPONENT_NAME(ScaleHook)
  float ratio = 1;
  void Serialize(engine::Archive& a) override;

 protected:
  void CopyFrom(engine::Transform& from) override;
};

}  // namespace Vorlo
