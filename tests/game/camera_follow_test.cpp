// The following camera: where it aims, how its size eases back, and when a press suspends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/dismounting_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

using Wreckfall::Cinematography::DismountingCamera;

namespace {

class FollowTest : public wftest::EngineTest {
 protected:
  void AfterInit() override {
    // Easing depends on the fixed step, and one test changes it, so each test starts from the
    // normal 0.02.
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(0, 0, -10));
    cam = g->AddComponent<engine::Camera>();
    // Size and z are set before the first frame runs because the follower adopts them as its
    // originals, the values it later returns to.
    cam->orthographicSize = 7;
    follow = g->AddComponent<DismountingCamera>();
    RunFrames(1);  // first frame: it takes the camera's size and z
  }
  // The transform belongs to its game object, so the pointer is good only until that object is
  // destroyed.
  engine::Transform* MakeFollowee(engine::Vec3 at) {
    auto* g = engine::GameObject::Create("vertebra_2");
    g->transform().SetPosition(at);
    return &g->transform();
  }
  engine::Camera* cam = nullptr;
  DismountingCamera* follow = nullptr;
};

TEST_F(FollowTest, AimsAFifthOfTheSizeAboveTheFolloweeOrAtTheHeldPoint) {
  EXPECT_EQ(DismountingCamera::instance(), follow);
  EXPECT_FLOAT_EQ(follow->originalOrthoSize, 7);
  EXPECT_FLOAT_EQ(follow->originalZ, -10);
  EXPECT_EQ(follow->GetDesignatedPosition(), engine::Vec3(0, 0, -10)) << "nothing to follow: stay";

  follow->SetFollowee(MakeFollowee({3, 4, 0}));
  cam->orthographicSize = 10;
  engine::Vec3 p = follow->GetDesignatedPosition();
  EXPECT_FLOAT_EQ(p.x, 3);
  // The lift uses the current size: at size 10 the aim is 4 + 2 = 6, where the original size 7
  // would give 5.4.
  EXPECT_FLOAT_EQ(p.y, 4 + 10.0f / 5);
  EXPECT_FLOAT_EQ(p.z, -10);
  EXPECT_FLOAT_EQ(follow->GetDesignatedOrthoSize(), 7);

  // A held point overrides the followee and is used as given, with no lift; only z still comes
  // from the original. Releasing returns to the followee, which is kept during the hold.
  follow->HoldCamera({-8, 2}, 12);
  EXPECT_EQ(follow->GetDesignatedPosition(), engine::Vec3(-8, 2, -10));
  EXPECT_FLOAT_EQ(follow->GetDesignatedOrthoSize(), 12);
  follow->ReleaseCamera();
  EXPECT_FLOAT_EQ(follow->GetDesignatedPosition().x, 3);
}

TEST_F(FollowTest, SizeEasesATenthPerFrameAtNormalStepAndAFiftiethInSlowMotion) {
  struct Case {
    float step, expected;
  };
  // Each step closes a share of the gap of 3 between 10 and 7: a tenth gives 9.7, a fiftieth gives
  // 9.94.
  for (Case c : {Case{0.02f, 10 - 3 * 0.1f}, Case{0.004f, 10 - 3 * 0.02f}}) {
    engine::Time::SetFixedDeltaTime(c.step);
    follow->ReleaseCamera();
    cam->orthographicSize = 10;
    RunFrames(1);
    EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-4f) << "step " << c.step;
  }
  engine::Time::SetFixedDeltaTime(0.02f);
  // From 9.94 the gap of 2.94 shrinks by a tenth a frame and falls below 0.02 after about 48
  // frames, well inside these two seconds. Easing alone would never land exactly on 7.
  RunSeconds(2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7) << "it snaps to the size once within 0.02";
  EXPECT_FALSE(follow->orthoAdjusting);
}

TEST_F(FollowTest, GlidesToTheFolloweeAndStaysWhenItIsGone) {
  engine::Transform* f = MakeFollowee({6, 1, 0});
  follow->SetFollowee(f);
  RunFrames(1);
  float firstStep = cam->transform().position().x;
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, 6) << "smoothly, not in one jump";
  RunSeconds(1.5);
  EXPECT_NEAR(cam->transform().position().x, 6, 0.01f);
  EXPECT_NEAR(cam->transform().position().y, 1 + 7.0f / 5, 0.01f);
  EXPECT_FLOAT_EQ(cam->transform().position().z, -10);

  engine::Destroy(f->gameObject());
  // The destruction gets a frame to take effect before the resting position is recorded.
  RunFrames(1);
  engine::Vec3 at = cam->transform().position();
  RunSeconds(0.5);
  EXPECT_EQ(cam->transform().position(), at);
}

TEST_F(FollowTest, PressNearTheTargetSuspendsFollowingUntilReleased) {
  engine::Transform* f = MakeFollowee({20, 0, 0});
  follow->SetFollowee(f);
  // The camera is still at x 0 with its target at 20, so this press has to be ignored; the same
  // call after the glide has ended is the one that suspends.
  follow->BlockCameraFollow();
  EXPECT_FALSE(follow->vexoBlockCamera) << "still travelling: a press does not stop it";
  RunSeconds(1.5);
  follow->BlockCameraFollow();
  EXPECT_TRUE(follow->vexoBlockCamera);
  f->SetPosition(engine::Vec3(30, 0, 0));
  RunSeconds(0.5);
  EXPECT_NEAR(cam->transform().position().x, 20, 0.01f) << "suspended";
  follow->ReleaseCamera();
  RunSeconds(1.5);
  EXPECT_NEAR(cam->transform().position().x, 30, 0.01f);
}

// Smoothing trails a moving part by its speed × the smoothing time; at a blast's or a long fall's speed that
// is more than the view, so the trail is capped. Coming in from far away is still a glide.
TEST_F(FollowTest, AFastPartStaysInViewAndAFarOneIsGlidedTo) {
  engine::Transform* f = MakeFollowee({0, 0, 0});
  follow->SetFollowee(f);
  RunSeconds(1.5);
  // The leash is in world units and grows with the view size, so the same share of the screen is
  // kept at any zoom.
  const float leash = DismountingCamera::kKeepInView * cam->orthographicSize;
  float widest = 0;
  for (int frame = 0; frame < 90 * 3; ++frame) {
    f->SetPosition(f->position() + engine::Vec3(0, -100 * engine::Time::deltaTime(), 0));  // a fall at the step cap
    RunFrames(1);
    // This is the camera's height over the part. It starts at the resting lift of 7 / 5 = 1.4 and
    // grows as the part outruns the smoothing.
    const float below = cam->transform().position().y - f->position().y;
    widest = std::max(widest, below);
    ASSERT_LE(below, leash + 1e-3f) << "frame " << frame;
  }
  EXPECT_GT(widest, leash - 0.01f) << "the camera still trails: it is held at the edge of the leash, not pinned";
  RunSeconds(1.5);  // the fall stops: the camera settles back a fifth of the size above
  EXPECT_NEAR(cam->transform().position().y - f->position().y, cam->orthographicSize / 5, 0.01f);

  const engine::Vec3 from = cam->transform().position();
  // The offset of 10 in z cancels the camera's -10, which puts the new part back at z 0.
  follow->SetFollowee(MakeFollowee(from + engine::Vec3(0, 60, 10)));
  RunFrames(1);
  const float moved = cam->transform().position().y - from.y;
  EXPECT_GT(moved, 0);
  // Applying the leash at once would move the camera at least 60 - leash in this single frame, so
  // a smaller move shows that the cap is not applied to a distant new target.
  EXPECT_LT(moved, 60 - leash) << "a far followee is glided to, not jumped to the edge of the leash";
  RunSeconds(1.5);
  EXPECT_NEAR(cam->transform().position().y, from.y + 60 + cam->orthographicSize / 5, 0.01f);
}

}  // namespace
