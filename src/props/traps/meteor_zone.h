// Drops meteors along a line: from its first frame on, every `interval` ± `variations` seconds it takes a
// meteor from its pool (20 copies under the run container), places it at a random point within `width`
// of the zone along the zone's right vector and throws it along the zone's up vector. The schedule stops
// with the zone.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/scheduler/schedule_types.h"

namespace Wreckfall::Environment::Obstacles {

class MeteorZone : public engine::Component {
 public:
  WF_COMPONENT_NAME(MeteorZone)
  static constexpr int kPoolSize = 20;
  static constexpr float kMinSpeedInGravities = 4;
  static constexpr float kMaxSpeedInGravities = 5;

  // Keys of the pools of `meteorites`, filled once per process; nothing draws from them.
  static std::vector<std::string>& meteoriteKeys();

  std::vector<std::string> meteorites;  // template paths
  std::string meteor;                   // template path of the falling meteor
  float interval = 2;
  float delay = 0;
  float variations = 0;
  float angleDelta = 0;  // not used
  float width = 1;
  std::string poolingKey;

  void Start() override;
  void OnDestroy() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void GenerateMeteor();
  void ScheduleNext(float wait);
  Vorlo::RoutineRef next;
};

}  // namespace Wreckfall::Environment::Obstacles
