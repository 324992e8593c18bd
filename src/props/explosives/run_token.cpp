/*
 * Remembers the run container by weak handle, so delayed steps can tell whether it is gone.
 */
#include "props/explosives/run_token.h"

#include "engine/core/game_object.h"
#include "run/dismount_lab.h"

namespace Wreckfall::Environment::Obstacles {

RunToken RunToken::Current() {
  RunToken t;
  if (engine::Transform* lab = Game::DismountLab::dismountLab()) {
    t.lab_ = lab->gameObject();
    t.hadLab_ = true;
  }
  return t;
}

bool RunToken::stillCurrent() const {
  // Tells a token taken without a container from one whose container has gone; lab_ is null in
  // both cases.
  if (!hadLab_) return true;
  engine::GameObject* g = lab_.get();
  return g && !g->destroyRequested();
}

}  // namespace Wreckfall::Environment::Obstacles
