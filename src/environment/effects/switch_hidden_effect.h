// Hides an effect's particles while an accessibility switch is on ("noGore" for blood, "reducedFlashing"
// for a blast's bright flash) without changing what they simulate: the particles are still emitted with the
// same random draws, only drawn clear, so a run plays out the same either way. Covers the particle systems
// of its object and its descendants, and follows the switch at once (also for particles already flying).
//
// Template field: "hiddenBy" (a switch name of ui/accessibility_switches.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Environment {

class SwitchHiddenEffect : public engine::Component {
 public:
  WF_COMPONENT_NAME(SwitchHiddenEffect)
  std::string hiddenBy;

  // True while its particles are drawn clear.
  bool hidden() const { return hidden_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Serialize(engine::Archive& a) override;

 private:
  struct Look {
    engine::Weak<engine::ParticleSystem> ps;
    bool colorOverLifetime;
    engine::Color colorStart, colorEnd;
  };
  void Apply();
  std::vector<Look> looks_;
  // The particle systems' own look as serialised with the component, so a copy of a hidden effect still
  // knows what to show: colorStart and colorEnd of each system in turn, and its colorOverLifetime.
  std::vector<engine::Color> shownColors_;
  std::vector<int> shownFade_;
  uint32_t shown_ = 0;
  bool hidden_ = false;
};

}  // namespace Wreckfall::Environment
