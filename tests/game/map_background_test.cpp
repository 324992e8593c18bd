// The scenery behind the map: the stored choice, the default one standing still, the others following
// the camera and growing with its zoom.
#include <gtest/gtest.h>

#include "engine/core/kv_store.h"
#include "engine/render/camera.h"
#include "environment/background/background_follow.h"
#include "map_fixture.h"

using Wreckfall::Environment::BackGroundFollow;

namespace {

// Every test starts with a camera tagged MainCamera at z -10 and orthographic size 7, the size
// from which the scales expected below are worked out.
class BackgroundTest : public wftest::MapTest {
 protected:
  void AfterInit() override {
    MapTest::AfterInit();
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(0, 0, -10));
    cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = 7;
  }
  // The choice is stored before the component is added, because the component reads it while being
  // added: the tests look at currenEnviroment without running a frame first. The z of 5 differs
  // from the camera's -10, so a test can tell which of the two the scenery kept.
  BackGroundFollow* MakeBackground(int stored) {
    engine::KeyValueStore::SetInt(BackGroundFollow::selectKey, stored);
    auto* g = engine::GameObject::Create("BackGround");
    g->transform().SetPosition(engine::Vec3(0, 0, 5));
    return g->AddComponent<BackGroundFollow>();
  }
  // The scenery follows during a frame, so one runs after each move before anything is checked.
  void MoveCamera(engine::Vec2 to, float size) {
    cam->transform().SetPosition(engine::Vec3(to, -10));
    cam->orthographicSize = size;
    RunFrames(1);
  }
  engine::Camera* cam = nullptr;
};

TEST_F(BackgroundTest, DefaultSceneryNeverMoves) {
  BackGroundFollow* bg = MakeBackground(0);
  ASSERT_TRUE(bg->currenEnviroment);
  EXPECT_EQ(bg->currenEnviroment->name(), "default");
  MoveCamera({40, -12}, 14);
  EXPECT_EQ(bg->transform().position(), engine::Vec3(0, 0, 5));
  EXPECT_EQ(bg->transform().localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(BackgroundTest, OtherSceneryFollowsTheCameraAndScalesWithItsSize) {
  BackGroundFollow* bg = MakeBackground(3);
  ASSERT_TRUE(bg->currenEnviroment);
  EXPECT_EQ(bg->currenEnviroment->name(), "Night");
  EXPECT_EQ(bg->currenEnviroment->transform().parent(), &bg->transform());
  // Scale is proportional to the camera's size: 1.7 at size 7, so size 14 gives 1.7 * 14 / 7 =
  // 3.4.
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.7f) << "followed at once, at size 7";
  MoveCamera({40, -12}, 14);
  EXPECT_EQ(bg->transform().position(), engine::Vec3(40, -12, 5)) << "the camera's x and y, its own z";
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 3.4f);
  EXPECT_FLOAT_EQ(bg->transform().localScale().y, 3.4f);
  EXPECT_FLOAT_EQ(bg->transform().localScale().z, 3.4f);
}

TEST_F(BackgroundTest, ChangingTheSceneryReplacesItAndFollowingStartsOrStops) {
  BackGroundFollow* bg = MakeBackground(0);
  // Held weakly, so that the check after the next frame can see it destroyed.
  engine::Weak<engine::GameObject> old = bg->currenEnviroment;
  bg->ChangerBG(5);
  EXPECT_EQ(bg->currenEnviromentIndex, 5);
  ASSERT_TRUE(bg->currenEnviroment);
  EXPECT_EQ(bg->currenEnviroment->name(), "Snow");
  MoveCamera({-3, 4}, 7);
  EXPECT_FALSE(old) << "the old scenery is gone";
  EXPECT_EQ(bg->transform().position().xy(), engine::Vec2(-3, 4));
  EXPECT_EQ(bg->transform().childCount(), 1);

  bg->ChangerBG(9);
  EXPECT_EQ(bg->currenEnviromentIndex, 5) << "not one of the six: refused";
  // Size 12 leaves the scenery off its start position and at a scale of about 2.9, so the return
  // to (0, 0, 5) and scale 1 below has something to undo.
  MoveCamera({-3, 4}, 12);
  bg->ChangerBG(0);
  MoveCamera({20, 20}, 7);
  EXPECT_EQ(bg->transform().position(), engine::Vec3(0, 0, 5)) << "the default scenery is back where the scene put it";
  EXPECT_EQ(bg->transform().localScale(), engine::Vec3(1, 1, 1));
}

// A bad stored index falls back to 0, whereas a bad index passed to ChangerBG keeps the scenery
// already shown.
TEST_F(BackgroundTest, StoredIndexOutsideTheSixShowsTheDefault) {
  BackGroundFollow* bg = MakeBackground(42);
  EXPECT_EQ(bg->currenEnviromentIndex, 0);
  ASSERT_TRUE(bg->currenEnviroment);
  EXPECT_EQ(bg->currenEnviroment->name(), "default");
}

// The second one is held weakly because it is expected to vanish within the frame, while
// instance() must go on naming the first.
TEST_F(BackgroundTest, ASecondOneInTheSceneRemovesItself) {
  BackGroundFollow* first = MakeBackground(1);
  engine::Weak<BackGroundFollow> second = MakeBackground(2);
  RunFrames(1);
  EXPECT_EQ(BackGroundFollow::instance(), first);
  EXPECT_FALSE(second);
}

}  // namespace
