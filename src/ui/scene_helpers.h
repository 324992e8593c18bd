// One-job components for scene objects: wake every direct child, keep the screen awake, set the target
// frame rate. Each acts once, on its first frame.
//
// Template field: FramerateTargeter "targetFramerate" (default 90; 1 or less leaves the rate alone).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class ChildrenActivator : public engine::Component {
 public:
  WF_COMPONENT_NAME(ChildrenActivator)
  void Start() override;
};

class ScreenTimeoutRemover : public engine::Component {
 public:
  WF_COMPONENT_NAME(ScreenTimeoutRemover)
  void Start() override;
};

class FramerateTargeter : public engine::Component {
 public:
  WF_COMPONENT_NAME(FramerateTargeter)
  int targetFramerate = 90;
  void Start() override;
  void Serialize(engine::Archive& a) override;
};

}  // namespace Wreckfall::UI
