// The scores of one run, from the push to its completion: bone breaks, broken vehicle pieces, spins of
// the centre part, damage from props, and the gold they earn. Recomputed every frame so the HUD can show
// the running total; frozen when the run completes.
#pragma once
#include <memory>

#include "engine/core/object.h"
#include "framework/scheduler/schedule_types.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Character {
class Vehicle;
namespace BodyModule {
class Body;
}
}  // namespace Wreckfall::Character

namespace Wreckfall::Character::StatisticsModule {

// The pure score rules, shared by the per-frame update and by anything that wants to explain a total.
struct ScoreSheet {
  int vehicleBreakingScore = 0, boneBreakingScore = 0, flipScore = 0, totalScore = 0, goldEarned = 0;
  static ScoreSheet Compute(int boneBroken, int vehiclePartBroken, float spinAngle, float dameFromProps,
                            float totalTime);
};

class CharacterStatistics : public std::enable_shared_from_this<CharacterStatistics> {
 public:
  static constexpr int maxGoldFromInsurace = 1000;

  // Subscribes to the current vehicle's body and pieces and starts the per-frame update (now, then every
  // frame). Without a vehicle or body every score stays 0.
  static std::shared_ptr<CharacterStatistics> Create();

  void AddDameFromProps(float dame) { dameFromProps_ += dame; }
  int GetSpinCount() const { return static_cast<int>(spinAngle_) / 360; }
  // Stops the per-frame update; the scores keep the values of the last one.
  void StopUpdating();
  // One update as the per-frame routine runs it.
  void UpdateNow();

  float spinAngle() const { return spinAngle_; }
  int boneBroken() const { return boneBroken_; }
  int hurtSum() const { return hurtSum_; }
  int goldFromInsurance() const { return goldFromInsurance_; }
  void SetGoldFromInsurance(int gold) { goldFromInsurance_ = gold; }
  int vehiclePartBroken() const { return vehiclePartBroken_; }
  BodyModule::Body* body() const { return body_.get(); }
  Vehicle* vehicle() const;
  float totalTime() const { return totalTime_; }
  int vehicleBreakingScore() const { return sheet_.vehicleBreakingScore; }
  int boneBreakingScore() const { return sheet_.boneBreakingScore; }
  int flipScore() const { return sheet_.flipScore; }
  int totalScore() const { return sheet_.totalScore; }
  int goldEarned() const { return sheet_.goldEarned; }
  float dameFromProps() const { return dameFromProps_; }
  bool updating() const;

 private:
  CharacterStatistics() = default;
  void Subscribe();
  void OnBoneBreakFirstTime(int hurtRatio);
  void OnBleedFirstTime(int hurtRatioBleed);

  float spinAngle_ = 0;
  int boneBroken_ = 0;
  int hurtSum_ = 0;
  int goldFromInsurance_ = 0;
  int vehiclePartBroken_ = 0;
  std::shared_ptr<BodyModule::Body> body_;
  engine::Weak<Vehicle> vehicle_;
  engine::Weak<engine::Rigidbody2D> centerPartRigidbody2D_;
  Vorlo::RoutineRef updateRoutine_;
  float totalTime_ = 0;
  float dameFromProps_ = 0;
  ScoreSheet sheet_;
};

}  // namespace Wreckfall::Character::StatisticsModule
