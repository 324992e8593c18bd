// The owner of one figure's parts: reaches all of them at once. Lasers and lightning char the whole figure,
// ice freezes all of its joints, a teleport gate moves it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Character::BodyModule {

class BodyPart;

class PartsInABodyManager : public engine::Component {
 public:
  WF_COMPONENT_NAME(PartsInABodyManager)
  static constexpr float maxTimeFreeze = 3.5f;
  static constexpr float laserHitSpacing = 0.3f;

  std::vector<BodyPart*> childrenBodyPart;
  float lastTimeHitByLaser = 0;
  float remainTimeFreeze = 0;

  // A laser's hit: chars every part and adds dame per part; hits within 0.3 s of the last are ignored.
  void HitByLaserLine(float dame);
  // Lightning: adds dame once, chars every part and kicks each one in a random direction.
  void HitByLightning(float force, float dame);
  // Holds every joint for addTime seconds (extended up to maxTimeFreeze), then releases them together.
  void FreezeCharacterJoints(float addTime);
  // Moves the whole figure by the translation, keeping every part's velocity; what still holds the figure
  // by a joint (the vehicle it rides) goes with it.
  void TranslationInTeleport(engine::Vec2 translation);
  // The freezing routine while it runs.
  const engine::RoutineHandle& freezeRoutine() const { return freezeRoutine_; }

  // Gathers every part below (own object first, depth first) and makes itself their manager.
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine Freezing();
  void ReleaseAll();
  // The parts that still exist (a part may go before its figure).
  std::vector<BodyPart*> LiveParts() const;
  std::vector<engine::Rigidbody2D*> TravellingBodies();
  std::vector<engine::Weak<BodyPart>> parts_;
  engine::RoutineHandle freezeRoutine_;
};

}  // namespace Wreckfall::Character::BodyModule
