// A reset in the middle of a burn or a freeze: the routines end with the figure that ran them, and the
// new figure starts unburnt and loose.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/physics/joint2d.h"
#include "engine/render/particle_system.h"
#include "status_fixture.h"

using namespace Wreckfall;

namespace {
class StatusResetTest : public wftest::StatusTest {};
}  // namespace

TEST_F(StatusResetTest, AResetMidBurnAndMidFreezeLeavesNoRoutineRunning) {
  StartRun();
  BodyPart* arm = Part("right_lowerarm");
  arm->Burned(4);
  figure().FreezeCharacterJoints(3.5f);
  figure().HitByLaserLine(10);
  RunSeconds(1);
  const engine::RoutineHandle burning = arm->burnRoutine(), freezing = figure().freezeRoutine();
  ASSERT_TRUE(burning.running());
  ASSERT_TRUE(freezing.running());

  manager().ResetDismount();
  RunFrames(3);
  EXPECT_FALSE(burning.running());
  EXPECT_FALSE(freezing.running());
  for (BodyPart* p : AllParts()) {
    EXPECT_EQ(p->remainTimeBurn, 0) << p->gameObject()->name();
    EXPECT_FALSE(p->fireEf && p->fireEf->gameObject()->activeSelf()) << p->gameObject()->name();
    EXPECT_FALSE(p->isBurnBlack) << p->gameObject()->name();
    EXPECT_FALSE(p->HJ2 && p->HJ2->useMotor()) << p->gameObject()->name();
  }
  EXPECT_EQ(figure().remainTimeFreeze, 0);
  RunSeconds(5);  // nothing left over fires on the new figure
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(StatusResetTest, APutAwayFigureStopsBurningAndFreezingAndStartsAfreshWhenBack) {
  BodyPart* arm = Part("right_lowerarm");
  arm->Burned(4);
  figure().FreezeCharacterJoints(3);
  RunSeconds(0.5);
  engine::GameObject* pose = figure().gameObject();
  pose->SetActive(false);  // what a pose switch does to the figure it leaves
  RunFrames(1);
  EXPECT_FALSE(arm->burnRoutine().running());
  EXPECT_FALSE(figure().freezeRoutine().running());
  EXPECT_EQ(arm->remainTimeBurn, 0);
  EXPECT_EQ(figure().remainTimeFreeze, 0);
  EXPECT_FALSE(arm->HJ2->useMotor()) << "its joints were let go";
  pose->SetActive(true);
  RunFrames(1);
  arm->Burned(1);
  EXPECT_TRUE(arm->burnRoutine().running()) << "a new burn starts";
  EXPECT_TRUE(arm->fireEf->gameObject()->activeSelf());
}
