/*
 * Limits how often blood appears and recycles the splash objects that show it. Awake fills a list
 * with inactive copies of the template; GenerateBloodAt wakes the first inactive one, and a splash
 * can be reused once something deactivates it. The time of the last splash is shared state, so the
 * spacing holds across instances.
 */
#include "environment/blood_generator.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Wreckfall::Environment {
namespace {
struct BloodState {
  // The lowest float lets the first request through whatever the clock reads.
  float lastTimeBleed = std::numeric_limits<float>::lowest();
  bool templateTried = false;
  const engine::Template* splash = nullptr;
};
BloodState& State() {
  static BloodState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = BloodState{}; }), true);
  (void)registered;
  return s;
}
[[maybe_unused]] const bool kRunMemory =
    (engine::ProcessState::RegisterRunMemory("blood.lastTimeBleed", &State().lastTimeBleed), true);
}  // namespace

void BloodGenerator::Awake() {
  UBehavior<BloodGenerator>::Awake();
  BloodState& s = State();
  if (!s.templateTried) {
    // Set before loading, so a missing template is not looked up again by later instances.
    s.templateTried = true;
    s.splash = engine::Templates::Load("Effects/BloodEffect");
  }
  for (int i = 0; i < kPrewarm; ++i) MakeSplash();
}

engine::GameObject* BloodGenerator::MakeSplash() {
  const engine::Template* t = State().splash;
  if (!t) return nullptr;
  engine::GameObject* g = engine::Instantiate(*t, &transform());
  if (!g) return nullptr;
  g->SetActive(false);
  bloodEffect.push_back(g);
  return g;
}

void BloodGenerator::GenerateBloodAt(engine::Vec3 position) {
  BloodState& s = State();
  float now = engine::Time::time();
  // After a splash at 2.00 s, a request at 2.05 s is dropped and one at 2.08 s passes.
  if (now <= s.lastTimeBleed + kSpacing) return;
  s.lastTimeBleed = now;
  engine::GameObject* free = nullptr;
  for (auto& w : bloodEffect)
    if (engine::GameObject* g = w.get(); g && !g->activeSelf()) {
      free = g;
      break;
    }
  // With every copy in use the list grows by one instead of cutting a splash short.
  if (!free) free = MakeSplash();
  ++splashes_made_;
  if (!free) return;
  free->transform().SetPosition(position);
  free->SetActive(true);
}

void BloodGenerator::DisableAll() {
  for (auto& w : bloodEffect)
    if (engine::GameObject* g = w.get()) g->SetActive(false);
}

WF_REGISTER_COMPONENT(BloodGenerator);

}  // namespace Wreckfall::Environment
