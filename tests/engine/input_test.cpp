// Input: injected events go through the same input phase as the window's.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/platform/presentation.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class InputTest : public wftest::EngineTest {
 protected:
  void AfterInit() override { InstallPresentation({}); }
  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (auto& t : Input::touches()) out.push_back(t.phase);
    return out;
  }
};

TEST_F(InputTest, MouseIsTheFirstTouchThroughItsPhases) {
  Input::InjectPointerDown({100, 50});
  EXPECT_EQ(Input::touchCount(), 0);  // nothing until the next input phase
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(t.fromMouse);
  EXPECT_EQ(t.position, Vec2(100, 50));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Input::InjectPointerMove({130, 10});
  RunFrames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition, Vec2(30, -40));
  EXPECT_EQ(Input::mousePosition(), Vec2(130, 10));

  Input::InjectPointerUp({130, 10});
  RunFrames(1);
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Other buttons press and release but make no touch.
  Input::InjectPointerDown({5, 5}, 1);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AClickWithinOneFrameIsSeenHeldForAFrame) {
  Input::InjectClick({40, 40});
  RunFrames(1);
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  RunFrames(1);
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);

  // Same for keys and touches.
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectKeyUp(KeyCode::Space);
  Input::InjectTouchDown(3, {1, 1});
  Input::InjectTouchUp(3, {1, 1});
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(InputTest, RealTouchesFollowTheMouseAndTwoFingersGiveTheirMovement) {
  Input::InjectTouchDown(1, {10, 10});
  RunFrames(1);
  Input::InjectPointerDown({300, 300});
  Input::InjectTouchDown(2, {50, 10});
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // the mouse comes first
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Began}));

  // A pinch: both fingers move apart; the previous positions are position − deltaPosition.
  Input::InjectTouchMove(1, {0, 10});
  Input::InjectTouchMove(2, {60, 10});
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(-10, 0));
  EXPECT_EQ(Input::GetTouch(2).deltaPosition, Vec2(10, 0));

  Input::InjectTouchCancel(1);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 2);
  // A freed finger id is reused by the next touch.
  Input::InjectTouchDown(9, {5, 5});
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
}

TEST_F(InputTest, MouseEventsMadeFromTouchesAreNotASecondTouch) {
  // What SDL sends for one finger on a touch screen: the finger, and a mouse press made from it.
  InputEvents::Event finger;
  finger.kind = InputEvents::Kind::TouchDown;
  finger.source = 123456789;
  finger.position = {20, 30};
  InputEvents::Push(finger);
  InputEvents::Event mouse;
  mouse.kind = InputEvents::Kind::MouseDown;
  mouse.position = {20, 30};
  mouse.fromTouch = true;
  InputEvents::Push(mouse);
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetTouch(0).fromMouse);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // a large device id gets a small one
  EXPECT_TRUE(Input::GetMouseButton(0));       // the mouse state still follows the finger
}

TEST_F(InputTest, KeysAndWheelLastOneFrame) {
  Input::InjectKeyDown(KeyCode::A);
  Input::InjectScroll({0, 1});
  Input::InjectScroll({0, 0.5f});
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 1.5f));
  Input::InjectKeyDown(KeyCode::A);  // a repeat while held is no new press
  RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
}

}  // namespace
