// Creatures on the real playing scene (test_plain, the default rider), placed the way the placement popup
// does and stepped on the virtual clock.
#pragma once
#include <optional>

#include "props/creatures/creature_target.h"
#include "traps_fixture.h"

namespace wftest {

class CreaturesTest : public TrapsTest {
 protected:
  engine::Vec2 Cog() { return Wreckfall::Environment::Obstacles::TargetCentreOfGravity().value_or(engine::Vec2{}); }
  // Where the figure of a full push passes low over test_plain's floor.
  static constexpr engine::Vec2 kInPath{134, -70};
};

}  // namespace wftest
