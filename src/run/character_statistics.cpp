/*
 * Turns one run's damage into scores and gold. Break and bleed events from the body and vehicle
 * raise counters as they happen, while a per-frame routine adds up spin and time and feeds the
 * totals through the pure score rules into a stored sheet. The score getters read that sheet, so a
 * new break shows there only after the next update.
 */
#include "run/character_statistics.h"

#include <algorithm>
#include <cmath>

#include "character/body.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/scheduler/l_watcher.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "run/vehicle_part.h"

namespace Wreckfall::Character::StatisticsModule {

ScoreSheet ScoreSheet::Compute(int boneBroken, int vehiclePartBroken, float spinAngle, float dameFromProps,
                               float totalTime) {
  ScoreSheet s;
  s.vehicleBreakingScore = vehiclePartBroken * 100;
  // Single precision on purpose: 1 break gives 571, 2 give 1142, 7 give 4000.
  volatile float bone = static_cast<float>(boneBroken) / 0.14f * 80.0f;
  s.boneBreakingScore = static_cast<int>(bone);
  // Only whole turns count: 800 degrees is 2 turns, worth 100 points.
  s.flipScore = (static_cast<int>(spinAngle) / 360) * 50;
  s.totalScore = s.vehicleBreakingScore + s.boneBreakingScore + s.flipScore + static_cast<int>(dameFromProps);
  // Time multiplies the score: 12.5 seconds at 4000 points gives 50 gold. Clamping before the cast
  // keeps a huge product within int range.
  float gold = std::trunc(totalTime * static_cast<float>(s.totalScore) / 1000.0f);
  s.goldEarned = static_cast<int>(std::clamp(gold, 0.0f, 1500.0f));
  return s;
}

Vehicle* CharacterStatistics::vehicle() const { return vehicle_.get(); }

std::shared_ptr<CharacterStatistics> CharacterStatistics::Create() {
  // The shared_ptr must own the object before Subscribe runs, since weak_from_this has nothing to
  // lock until then.
  std::shared_ptr<CharacterStatistics> s(new CharacterStatistics());
  s->Subscribe();
  return s;
}

void CharacterStatistics::Subscribe() {
  Vehicle* v = VehicleManager::currentVechicle();
  vehicle_ = v;
  body_ = v ? v->body() : nullptr;
  spinAngle_ = 0;
  if (!v || !body_) return;
  // The handlers capture a weak reference, so a subscription neither keeps old statistics alive
  // nor touches them once they are gone.
  std::weak_ptr<CharacterStatistics> weak = weak_from_this();
  for (auto& [name, w] : body_->parts()) {
    BodyModule::BodyPart* part = w.get();
    if (!part) continue;
    part->onBoneBreak.Add([weak] {
      if (auto s = weak.lock()) ++s->boneBroken_;
    });
    part->onBoneBreakFirstTime.Add([weak](int r) {
      if (auto s = weak.lock()) s->OnBoneBreakFirstTime(r);
    });
    part->onBleedFirstTime.Add([weak](int r) {
      if (auto s = weak.lock()) s->OnBleedFirstTime(r);
    });
  }
  for (VehiclePart* p : v->parts)
    if (p) p->onJointBreak.Add([weak] {
        if (auto s = weak.lock()) ++s->vehiclePartBroken_;
      });
  if (engine::GameObject* center = body_->GetPart("vertebra_2"))
    centerPartRigidbody2D_ = center->GetComponent<engine::Rigidbody2D>();
  updateRoutine_ = Vorlo::LWatcher::RunMeEveryNFrames(
      [weak] {
        if (auto s = weak.lock()) s->UpdateNow();
      },
      1, true);
}

static bool InsuranceOn() {
  auto* m = Game::DismountManager::instance();
  return m && m->insuranceOn();
}

void CharacterStatistics::OnBoneBreakFirstTime(int hurtRatio) {
  hurtSum_ += hurtRatio;
  if (InsuranceOn()) goldFromInsurance_ = std::min(hurtSum_ * 10, maxGoldFromInsurace);
}

void CharacterStatistics::OnBleedFirstTime(int hurtRatioBleed) {
  hurtSum_ += hurtRatioBleed;
  // The payout is recomputed from the running sum, not added to: a sum of 40 with 350 prop damage
  // gives 400 + 50 = 450.
  if (InsuranceOn())
    goldFromInsurance_ =
        std::min(hurtSum_ * 10 + static_cast<int>(dameFromProps_) / 7, maxGoldFromInsurace);
}

void CharacterStatistics::UpdateNow() {
  // The absolute value makes turning back add to the spin instead of cancelling it.
  if (engine::Rigidbody2D* rb = centerPartRigidbody2D_.get())
    spinAngle_ += std::fabs(rb->angularVelocity()) * engine::Time::deltaTime();
  auto* m = Game::DismountManager::instance();
  totalTime_ = engine::Time::time() - (m ? m->dismountTime : engine::Time::time());
  sheet_ = ScoreSheet::Compute(boneBroken_, vehiclePartBroken_, spinAngle_, dameFromProps_, totalTime_);
}

// Freezes the sheet, spin and time only; the event handlers stay subscribed and can still raise
// the counters.
void CharacterStatistics::StopUpdating() {
  if (updateRoutine_) Vorlo::LWatcher::StopLocalCoroutine(updateRoutine_);
  updateRoutine_.reset();
}

bool CharacterStatistics::updating() const { return updateRoutine_ && updateRoutine_->running(); }

}  // namespace Wreckfall::Character::StatisticsModule
