// One whole ragdoll figure: its parts by name, the position of its centre part (the aim point of every
// prop), the camera's followee, and the body-stop watcher that ends the run once the body has rested.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/scheduler/schedule_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Wreckfall::Character::BodyModule {

class BodyPart;

class Body : public std::enable_shared_from_this<Body> {
 public:
  static constexpr std::string_view centerPartName = "vertebra_2";
  static constexpr float kLimitTortureTime = 60;
  static constexpr float kInitialTriggeredVelocity = 0.02f;
  static constexpr float kRestGrowthPerSecond = 1.034f;
  static constexpr float kTriggeredFactor = 25;
  static constexpr float kFrozenTimeToStop = 4;

  // Indexes every part below root (breadth first) and points the camera at the centre part.
  static std::shared_ptr<Body> Create(engine::GameObject* root);
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  engine::GameObject* gameObject() const { return gameObject_.get(); }
  engine::Transform* transform() const;
  // Live parts by name (a destroyed part reads as absent).
  BodyPart* GetBodyPart(std::string_view partName) const;
  engine::GameObject* GetPart(std::string_view partName) const;
  engine::Transform* GetTransformCenter() const;
  engine::Vec3 centerOfGravity() const { return centerOfGravity_; }
  const std::map<std::string, engine::Weak<BodyPart>, std::less<>>& parts() const { return parts_; }

  void UpdateCameraFollowee();
  // The run's main waiting loop (not started): completes the run once the centre part has rested.
  engine::Routine WaitForBodyToStop();
  // Whether a watcher of this body has completed the run.
  bool watcherStopped() const { return watcherStopped_; }

 private:
  Body() = default;
  void RefreshCenterOfGravity();
  static engine::Routine Watch(std::shared_ptr<Body> self);

  engine::Weak<engine::GameObject> gameObject_;
  std::map<std::string, engine::Weak<BodyPart>, std::less<>> parts_;
  engine::Vec3 centerOfGravity_{};
  Vorlo::RoutineRef refresh_;
  bool watcherStopped_ = false;
};

}  // namespace Wreckfall::Character::BodyModule
