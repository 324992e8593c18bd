/*
 * Runs an endless spawn loop, started when the component is enabled. Each pass waits a random
 * time, drops dead entries from the weak list and adds one new drop if there is room.
 */
#include "props/explosives/tnt_rain.h"

#include <algorithm>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "run/dismount_lab.h"

namespace Wreckfall::Environment::Obstacles {

void TntRain::Serialize(engine::Archive& a) {
  a.Field("tnt", tnt);
  a.Field("maxAlive", maxAlive);
}

void TntRain::OnEnable() { StartRoutine(Rain()); }

int TntRain::aliveDrops() const {
  int n = 0;
  for (auto& d : drops_)
    if (engine::GameObject* g = d.get(); g && !g->destroyRequested()) ++n;
  return n;
}

engine::Routine TntRain::Rain() {
  for (;;) {
    co_await engine::WaitForSeconds{engine::Random::Range(kMinWait, kMaxWait)};
    // Pruning first makes the list size the live count: of 24 entries with one gone, 23 stay and a
    // new drop fits under a maxAlive of 24. A drop whose destruction is requested counts as gone
    // even while its pointer still resolves.
    std::erase_if(drops_, [](const engine::Weak<engine::GameObject>& d) {
      engine::GameObject* g = d.get();
      return !g || g->destroyRequested();
    });
    // Skipping a turn leads back to the wait, so the loop still suspends on each pass.
    if (static_cast<int>(drops_.size()) >= maxAlive) continue;
    const engine::Template* t = engine::Templates::Load(tnt);
    if (!t) continue;
    engine::Vec3 at = transform().position() + engine::Vec3(engine::Random::Range(-kSpread, kSpread), 0, 0);
    // Under the run's container, so a reset or a finished run takes every drop with it.
    if (engine::GameObject* g = engine::Instantiate(*t, at, 0, Game::DismountLab::GetDismountLab()))
      drops_.push_back(g);
  }
}

WF_REGISTER_COMPONENT(TntRain);

}  // namespace Wreckfall::Environment::Obstacles
