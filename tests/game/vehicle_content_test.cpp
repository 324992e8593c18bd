// Every vehicle of the catalogue as content: what the run relies on (poses, start point, breakable
// pieces, pushable parts, an ejector holding the rider) and joints Box2D can solve (joined bodies within
// 10:1 in mass); then a full and a gentle push each end in a scored crash on map001.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "run/character_statistics.h"
#include "run/game_config.h"
#include "run/pose_ejector.h"
#include "run/vehicle_part.h"
#include "ui/ui_complete.h"

using namespace Wreckfall;

namespace {

// Each test in this fixture runs once per id in the list at the end of the file, read through
// GetParam().
class VehicleContentTest : public wftest::PlayingSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The id is made active before the reset, and two frames run before vehicle() is read, so take
  // the pointer from here and not from before the call.
  Character::Vehicle* Load(const char* id) {
    Character::VehicleManager::itemListReader().SetActiveID(id);
    manager().ResetDismount();
    RunFrames(2);
    return vehicle();
  }
};

}  // namespace

TEST_P(VehicleContentTest, CarriesWhatTheRunNeedsAndSolvableJoints) {
  Character::Vehicle* v = Load(GetParam());
  ASSERT_NE(v, nullptr);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  engine::GameObject* root = v->gameObject();
  EXPECT_NE(root->FindChild("GroundStartPoint"), nullptr);
  // This asserts, so the test stops here before the next line indexes poses.
  ASSERT_GE(v->poses.size(), 2u);
  EXPECT_EQ(v->poses[v->poseIndex]->name(), "default");
  EXPECT_FALSE(v->pushableRigidbodies.empty());
  ASSERT_FALSE(v->parts.empty());
  for (auto* piece : v->parts) {
    auto* joint = piece->gameObject()->GetComponent<engine::Joint2D>();
    ASSERT_NE(joint, nullptr) << piece->gameObject()->name();
    EXPECT_TRUE(joint->breakable()) << piece->gameObject()->name();
  }
  // Each pose is switched to and given a frame before its ejector is read. The rider must have the
  // same 14 parts in all of them.
  for (size_t i = 0; i < v->poses.size(); ++i) {
    v->SwitchPose(static_cast<int>(i));
    RunFrames(1);
    auto* ejector = v->currentPoseEjector();
    ASSERT_NE(ejector, nullptr) << v->poses[i]->name();
    EXPECT_TRUE(ejector->IsEjectable()) << v->poses[i]->name() << " holds its rider";
    EXPECT_EQ(v->body()->parts().size(), 14u);
  }
  // Joints lacking a body on either end are skipped. The heavier mass is divided by the lighter,
  // so order does not matter: 20 and 2 give 10 and pass, 21 and 2 give 10.5 and fail.
  for (auto* j : root->GetComponentsInChildren<engine::Joint2D>(true)) {
    engine::Rigidbody2D *a = j->gameObject()->GetComponent<engine::Rigidbody2D>(), *b = j->connectedBody();
    if (!a || !b) continue;
    float ratio = std::max(a->mass(), b->mass()) / std::min(a->mass(), b->mass());
    EXPECT_LE(ratio, 10.0f) << j->gameObject()->name() << " - " << b->gameObject()->name();
  }
}

TEST_P(VehicleContentTest, FullAndGentlePushesBothCrash) {
  for (float force : {1.0f, 0.0f}) {
    Load(GetParam());
    float startX = body()->GetTransformCenter()->position().x;
    manager().Push(force);
    auto* stats = manager().characterStatistics();
    float furthest = startX;
    bool sparksSeen = false;
    int before = manager().completedRuns();
    // Ends when the run counter moves or the clock passes dismountTime + 90; after a timeout the
    // first check below fails.
    while (manager().completedRuns() == before && engine::Time::time() < manager().dismountTime + 90) {
      RunFrames(1);
      if (body() && body()->GetTransformCenter())
        furthest = std::max(furthest, body()->GetTransformCenter()->position().x);
      // The body and vehicle are looked up again every frame and may be null. Sparks count once
      // seen: one frame with live particles is enough.
      if (vehicle())
        for (auto* s : vehicle()->gameObject()->GetComponentsInChildren<Character::VehiceCollision>(true))
          if (engine::Transform* fx = s->transform().childCount() > 0 ? s->transform().GetChild(0) : nullptr)
            if (auto* ps = fx->gameObject()->GetComponent<engine::ParticleSystem>())
              sparksSeen = sparksSeen || ps->particleCount() > 0;
    }
    EXPECT_GT(manager().completedRuns(), before) << GetParam() << " " << force;
    EXPECT_GT(furthest, startX + 60) << GetParam() << " " << force << ": the rider goes down the slope";
    EXPECT_GT(stats->totalScore(), 0) << GetParam() << " " << force;
    // Sparks are required only of the full push.
    if (force == 1.0f) EXPECT_TRUE(sparksSeen) << GetParam() << ": metal on rock";
    UI::UIComplete::instance()->Replay();
    RunFrames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleContentTest, ::testing::Values("default", "bicycle", "rocket_sled"));
