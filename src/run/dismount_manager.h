// The run's lifecycle in the playing scene: rebuilds the scene for a new run (map, vehicle with its body,
// kit), starts the run at the push, and completes it: pays the earned gold, opens the results and clears
// away everything the run created. It also keeps the run phase, the insurance switch and the demo items
// (a skin, map, vehicle or kit tried for one run).
//
// Template fields: "homeDemo" (a demonstration manager: no analytics, statistics or results),
// "demoSkin", "demoMap", "demoVehicle", "demoKit".
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace Wreckfall::Character::StatisticsModule {
class CharacterStatistics;
}

namespace Wreckfall::Game {

class DismountManager : public Vorlo::UBehavior<DismountManager> {
 public:
  WF_COMPONENT_NAME(DismountManager)
  enum class DismountPhase { READY = 0, PLAYING = 1 };
  static constexpr int insurancePrice = 300;

  DismountPhase dismountPhase = DismountPhase::READY;
  std::string demoSkin, demoMap, demoVehicle, demoKit;
  bool homeDemo = false;
  float dismountTime = -10000;

  bool insuranceOn() const { return insuranceOn_; }
  // The wallet could not pay the insurance at the push, so this run is not insured.
  bool insuranceUnpaid() const { return insuranceUnpaid_; }
  Character::StatisticsModule::CharacterStatistics* characterStatistics() const { return characterStatistics_.get(); }
  // Runs completed (by the watcher or the stop button) since the manager was created.
  int completedRuns() const { return completedRuns_; }
  // The pushed run has ended (its results are showing) and the scene has not been reset yet.
  bool runCompleted() const { return runCompleted_; }

  void ResetDismount();
  // No current vehicle: nothing happens.
  void Push(float forceNormalized);
  void CompleteDismount();
  void ToggleInsurance();
  // Each present argument replaces its demo field; then the run is rebuilt with the previous prop set.
  void EnterDemo(std::optional<std::string> demoSkin, std::optional<std::string> demoMap,
                 std::optional<std::string> demoVehicle, std::optional<std::string> demoKit);
  void ClearDemo();

  void Awake() override;
  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  bool insuranceOn_ = false;
  bool insuranceUnpaid_ = false;
  std::shared_ptr<Character::StatisticsModule::CharacterStatistics> characterStatistics_;
  int completedRuns_ = 0;
  bool runCompleted_ = false;
};

}  // namespace Wreckfall::Game
