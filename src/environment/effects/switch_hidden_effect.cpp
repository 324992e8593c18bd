/*
 * Awake records the normal look of each particle system, and Apply writes either that look or a
 * clear white into the systems. LateUpdate compares the switches' generation with the one last
 * applied, so the work is repeated just when that number has changed. The recorded look also goes
 * through the archive, since the live colours may be the hidden ones when a copy is made.
 */
#include "environment/effects/switch_hidden_effect.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "framework/settings/contemplator.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::Environment {

using UI::AccessibilitySwitches;

void SwitchHiddenEffect::Awake() {
  if (!AccessibilitySwitches::FromName(hiddenBy))
    Vorlo::Contemplator::W("SwitchHiddenEffect: no switch named \"" + hiddenBy + "\"");
  auto systems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
  // A copy of a hidden effect carries clear colours in its systems; the serialised look is the real one.
  const bool copied = shownFade_.size() == systems.size() && shownColors_.size() == 2 * systems.size();
  for (size_t i = 0; i < systems.size(); ++i) {
    engine::ParticleSystem* ps = systems[i];
    // There are two colours per system, so system 1 uses entries 2 and 3.
    if (copied) looks_.push_back({ps, shownFade_[i] != 0, shownColors_[2 * i], shownColors_[2 * i + 1]});
    else looks_.push_back({ps, ps->colorOverLifetime, ps->colorStart, ps->colorEnd});
  }
}

void SwitchHiddenEffect::OnEnable() { Apply(); }

void SwitchHiddenEffect::LateUpdate() {
  if (shown_ != AccessibilitySwitches::generation()) Apply();
}

void SwitchHiddenEffect::Apply() {
  shown_ = AccessibilitySwitches::generation();
  auto s = AccessibilitySwitches::FromName(hiddenBy);
  // An unknown switch name gives no value, so the effect stays visible.
  const bool hide = s && AccessibilitySwitches::IsOn(*s);
  hidden_ = hide;
  for (const Look& l : looks_) {
    engine::ParticleSystem* ps = l.ps.get();
    if (!ps) continue;
    // The lifetime colour multiplies every particle at draw time, so a clear one hides those already out.
    ps->colorOverLifetime = hide || l.colorOverLifetime;
    ps->colorStart = hide ? engine::Color{1, 1, 1, 0} : l.colorStart;
    ps->colorEnd = hide ? engine::Color{1, 1, 1, 0} : l.colorEnd;
  }
}

void SwitchHiddenEffect::Serialize(engine::Archive& a) {
  a.Field("hiddenBy", hiddenBy);
  // Taken from looks_ and not from the live systems, which may be clear now. Before Awake looks_
  // is empty, and values read earlier are written back unchanged.
  if (!a.reading() && !looks_.empty()) {
    shownColors_.clear();
    shownFade_.clear();
    for (const Look& l : looks_) {
      shownColors_.push_back(l.colorStart);
      shownColors_.push_back(l.colorEnd);
      shownFade_.push_back(l.colorOverLifetime ? 1 : 0);
    }
  }
  a.Field("shownColors", shownColors_);
  a.Field("shownFade", shownFade_);
}

WF_REGISTER_COMPONENT(SwitchHiddenEffect);

}  // namespace Wreckfall::Environment
