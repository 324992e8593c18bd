// The figure as built from the vehicle templates: the named parts, their layer and tags, and a first look
// at the physics (nothing moves before the push; after it the figure travels and falls).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game_fixture.h"
#include "run/game_config.h"

using namespace Wreckfall;

namespace {
const char* kPartNames[] = {"head",          "vertebra_1",     "vertebra_2", "vertebra_3", "left_upperarm",
                            "left_lowerarm", "right_upperarm", "right_lowerarm", "left_thigh", "right_thigh",
                            "left_leg",      "right_leg",      "left_foot",  "right_foot"};
}

class BodyContentTest : public wftest::PlayingSceneTest {};

TEST_F(BodyContentTest, DefaultVehicleCarriesTheFourteenNamedPartsOnTheCharacterLayer) {
  ASSERT_NE(vehicle(), nullptr);
  ASSERT_NE(body(), nullptr);
  EXPECT_EQ(body()->parts().size(), 14u);
  for (const char* name : kPartNames) {
    engine::GameObject* g = body()->GetPart(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_EQ(g->layer(), LayerManager::Layer_CharacterBody) << name;
    EXPECT_TRUE(g->CompareTag(TagManager::BodyPart)) << name;
    EXPECT_NE(g->GetComponent<engine::Rigidbody2D>(), nullptr) << name;
    EXPECT_TRUE(g->transform().parent()->gameObject()->CompareTag(TagManager::BodyRoot)) << name;
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(BodyContentTest, FrozenUntilThePushThenThrownDownTheSlope) {
  engine::Vec3 start = body()->GetTransformCenter()->position();
  RunSeconds(1.0);
  EXPECT_NEAR(body()->GetTransformCenter()->position().x, start.x, 1e-4);
  manager().Push(1.0f);
  RunSeconds(1.5);
  engine::Vec3 now = body()->GetTransformCenter()->position();
  EXPECT_GT(now.x, start.x + 5) << "the full push sends the rider forward";
}
