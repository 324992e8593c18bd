// SpriteStretcher against the main camera's view, and the position, rotation and scale hooks.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/ui/transform_hooks.h"
#include "layout_fixture.h"

namespace {

using engine::Vec3;

// Stretchers here use order -1 and are read straight after creation, so no frame is needed. The
// camera whose view they measure must therefore exist before the first one is made.
class StretcherTest : public wftest::LayoutTest {
 protected:
  // The base call comes first because it installs the screen, whose 1280 × 720 shape gives the
  // camera's view its width.
  void AfterInit() override {
    LayoutTest::AfterInit();
    // Orthographic size 5 on 1280 × 720: a view of 17.78 × 10 world units.
    Make(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]})");
  }
  // The z scale of 3 is a marker: the stretcher works on x and y, and the tests check that z comes
  // back unchanged.
  Vec3 StretchedScale(const std::string& fields, const char* sprite = "Art/square") {
    engine::GameObject* g = Make(std::string(R"({"name": "Backdrop", "scale": [1, 1, 3], "components": [
      {"type": "SpriteRenderer", "sprite": ")") + sprite + R"("}, {"type": "SpriteStretcher", "order": -1, )" +
                                 fields + "}]}");
    return g->transform().localScale();
  }
};

// The square sprite is 2 × 2 world units, so each factor is a view length divided by 2: 17.78 / 2
// = 8.89 across and 10 / 2 = 5 down. Fill uses the larger factor for both axes, fit the smaller.
// Padding is taken off both sides, so 10 percent leaves 0.8 of the width and 25 percent leaves
// half the height.
TEST_F(StretcherTest, FillsFitsOrStretchesTheView) {
  const float w = 10.0f * 1280 / 720, h = 10;
  struct Case {
    const char* fields;
    float x, y;
  } cases[] = {
      {R"("preserveAspect": false)", w / 2, h / 2},
      {R"("preserveAspect": true, "preserveAspectMode": 1)", w / 2, w / 2},  // fill: the width factor
      {R"("preserveAspect": true, "preserveAspectMode": 0)", h / 2, h / 2},  // fit: the height factor
      {R"("percentage": true, "widthPadding": 10, "heightPadding": 25)", w * 0.8f / 2, h * 0.5f / 2},
      // 64 px of 1280 each side and 36 px of 720: a tenth of each axis gone
      {R"("widthPadding": 64, "heightPadding": 36)", w * 0.9f / 2, h * 0.9f / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    Vec3 s = StretchedScale(c.fields);
    EXPECT_NEAR(s.x, c.x, 1e-3);
    EXPECT_NEAR(s.y, c.y, 1e-3);
    EXPECT_EQ(s.z, 3);
  }
}

TEST_F(StretcherTest, ASpriteOfNoSizeIsLeftAlone) {
  // A missing sprite has no size to divide by, so the scale must stay at 1 and not become infinite
  // or NaN.
  Vec3 s = StretchedScale(R"("preserveAspect": true)", "Art/missing");
  EXPECT_EQ(s.x, 1);
  EXPECT_EQ(s.y, 1);
}

// The two objects start with different positions, rotations and scales, so a match can only come
// from the hook.
class HookTest : public wftest::LayoutTest {
 protected:
  // "Leader" at (3, 4), turned 30°, scale 2; "Follower" at the origin with one hook.
  engine::GameObject* MakeHooked(const std::string& hook) {
    engine::GameObject* root = Make(R"({"name": "Rig", "children": [
      {"name": "Leader", "position": [3, 4, 0], "rotation": 30, "scale": [2, 2, 1]},
      {"name": "Follower", "components": [)" + hook + "]}]}");
    return root;
  }
  // The name must exist in the rig, as the result of FindChild is used without a null check.
  static engine::Transform& T(engine::GameObject* root, const char* name) { return root->FindChild(name)->transform(); }
};

// Position adds its delta: (3 + 1, 4 - 1) = (4, 3). Rotation adds 30 + 15 = 45. Scale multiplies
// all three axes, so (2, 2, 1) at 0.5 gives (1, 1, 0.5). A hook without a target leaves the
// follower at the origin, at creation and in later frames alike.
TEST_F(HookTest, EachHookCopiesItsPartOfTheTarget) {
  engine::GameObject* p = MakeHooked(R"({"type": "PositionHook", "target": "Leader", "delta": [1, -1, 0], "updateAtAwake": true})");
  EXPECT_EQ(T(p, "Follower").position(), (Vec3{4, 3, 0}));
  engine::GameObject* r = MakeHooked(R"({"type": "RotationHook", "target": "Leader", "delta": [0, 0, 15], "updateAtAwake": true})");
  EXPECT_NEAR(T(r, "Follower").rotation(), 45, 1e-4);
  engine::GameObject* s = MakeHooked(R"({"type": "ScaleHook", "target": "Leader", "ratio": 0.5, "updateAtAwake": true})");
  EXPECT_EQ(T(s, "Follower").localScale(), (Vec3{1, 1, 0.5f}));
  engine::GameObject* none = MakeHooked(R"({"type": "PositionHook", "updateAtAwake": true, "updateEveryFrame": true})");
  RunFrames(2);
  EXPECT_EQ(T(none, "Follower").position(), (Vec3{0, 0, 0}));
}

TEST_F(HookTest, TimingFlagsChooseWhenItCopies) {
  struct Case {
    const char* flags;
    // The third column is read after 1 + 3 = 4 frames in all, so the hook set to the third frame
    // has not copied at the first check and has by the second. An index of -1 never copies.
    bool atCreation, afterFirstFrame, afterThreeFrames, followsLater;
  } cases[] = {
      {R"("updateAtAwake": true)", true, true, true, false},
      {R"("updateAtStart": true)", false, true, true, false},
      {R"("updateAtIthFrameAfterStart": 3)", false, false, true, false},
      {R"("updateEveryFrame": true)", false, true, true, true},
      {R"("updateAtIthFrameAfterStart": -1)", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    engine::GameObject* rig = MakeHooked(std::string(R"({"type": "PositionHook", "target": "Leader", )") + c.flags + "}");
    auto copied = [&] { return T(rig, "Follower").position() == T(rig, "Leader").position(); };
    EXPECT_EQ(copied(), c.atCreation);
    RunFrames(1);
    EXPECT_EQ(copied(), c.afterFirstFrame);
    RunFrames(3);
    EXPECT_EQ(copied(), c.afterThreeFrames);
    // The leader moves after the one-off copies are done, so only a hook that runs every frame can
    // match it again one frame later.
    T(rig, "Leader").SetPosition(Vec3{-7, 2, 0});
    RunFrames(1);
    EXPECT_EQ(copied(), c.followsLater);
    engine::Destroy(rig);
    RunFrames(1);
  }
}

}  // namespace
