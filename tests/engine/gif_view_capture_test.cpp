// The clip's source pictures: the world drawn offscreen at a size of its own, leaving the screen alone.
#include <gtest/gtest.h>

#include "engine/platform/view_capture.h"
#include "engine/render/draw_list.h"
#include "engine/render_fixture.h"

namespace {

using engine::Color;

class ViewCaptureTest : public wftest::RenderTest {};

TEST_F(ViewCaptureTest, HalfSizeViewFramesTheWorldAsTheScreenDoesWithoutOverlays) {
  AddSprite(Solid(40, 40, Color::Red()), {0, 0, 0});  // 2 × 2 units at the centre
  AddSprite(Solid(20, 20, Color(0, 0, 1)), {-4, -4, 0});
  const int overlay = engine::ScreenPass().Add([] {
    engine::Vertex2D v[4] = {{{0, 0}, Color::White(), {0, 0}}, {{200, 0}, Color::White(), {1, 0}},
                             {{200, 30}, Color::White(), {1, 1}}, {{0, 30}, Color::White(), {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    engine::SubmitScreenGeometry(nullptr, v, 4, idx, 6, 0);
  });
  const engine::FrameCapture screen = Frame();
  std::string error;
  const engine::FrameCapture view = engine::CaptureView(100, 100, &error);
  engine::ScreenPass().Remove(overlay);
  ASSERT_FALSE(view.empty()) << error;
  EXPECT_EQ(view.width, 100);
  EXPECT_EQ(view.height, 100);
  // 10 pixels per unit: the red square spans 40..60, the blue one 5..15, the overlay's strip is not there.
  EXPECT_TRUE(wftest::PixelIs(view, 50, 50, wftest::kRed));
  EXPECT_TRUE(wftest::PixelIs(view, 41, 58, wftest::kRed));
  EXPECT_TRUE(wftest::PixelIs(view, 62, 50, wftest::kBlack));
  EXPECT_TRUE(wftest::PixelIs(view, 10, 10, wftest::kBlue));
  EXPECT_TRUE(wftest::PixelIs(view, 90, 5, wftest::kBlack));
  // The screen keeps its own picture, overlay and all.
  const engine::FrameCapture after = engine::CaptureFrame();
  EXPECT_TRUE(after.pixels == screen.pixels);
  EXPECT_TRUE(wftest::PixelIs(after, 180, 10, wftest::kWhite));
}

// Bigger than the screen: nothing is cut to the screen's size.
TEST_F(ViewCaptureTest, ViewLargerThanTheScreenReachesItsCorners) {
  AddSprite(Solid(20, 20, Color(0, 0, 1)), {4.5f, 4.5f, 0});  // the top-right corner unit
  RunFrames(1);
  const engine::FrameCapture view = engine::CaptureView(400, 400);
  ASSERT_EQ(view.width, 400);
  EXPECT_TRUE(wftest::PixelIs(view, 395, 395, wftest::kBlue));
  EXPECT_TRUE(wftest::PixelIs(view, 362, 362, wftest::kBlue));
  EXPECT_TRUE(wftest::PixelIs(view, 355, 355, wftest::kBlack));
}

TEST(ViewCapture, NothingRenderingIsAnError) {
  std::string error;
  EXPECT_TRUE(engine::CaptureView(48, 27, &error).empty());
  EXPECT_EQ(error, "nothing is rendering");
}

}  // namespace
