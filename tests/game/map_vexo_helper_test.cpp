// The helper that outlives scenes: one instance, and whether the first touch is over a screen control.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui_fixture.h"
#include "environment/vexo_helper.h"

using Wreckfall::Environment::VexoHelper;

namespace {

// Checks two things about VexoHelper on a bare UI scene: its hit test against a control, fed by
// injected touches and mouse presses, and its single instance, which must keep its state across a
// scene load.
class VexoHelperTest : public wftest::UITest {};

TEST_F(VexoHelperTest, FirstTouchOverAControlCounts) {
  auto* canvas = MakeCanvas();
  MakeImage(canvas->gameObject(), "bt_push", {0.5f, 0.5f}, {0, 0}, {100, 100}, engine::Color::White());
  engine::UI::UpdateLayout();
  EXPECT_FALSE(VexoHelper::isClickOverUI()) << "nothing is touching";
  engine::Input::InjectTouchDown(3, {400, 300});
  RunFrames(1);
  EXPECT_TRUE(VexoHelper::isClickOverUI());
  // The same finger slides off the 100 by 100 image without lifting, so the answer has to follow
  // the current position, not where the touch began.
  engine::Input::InjectTouchMove(3, {50, 50});
  RunFrames(1);
  EXPECT_FALSE(VexoHelper::isClickOverUI());
  engine::Input::InjectTouchUp(3, {50, 50});
  RunFrames(2);
  engine::Input::InjectPointerDown({410, 310});
  RunFrames(1);
  EXPECT_TRUE(VexoHelper::isClickOverUI()) << "the mouse is the first touch while held";
}

TEST_F(VexoHelperTest, OneHelperSurvivesSceneChanges) {
  auto* a = engine::GameObject::Create("VexoHelper")->AddComponent<VexoHelper>();
  a->mapPlaying = 2;
  // A weak reference reads as null once its object is destroyed, so it can still be tested after
  // the duplicate has gone.
  engine::Weak<engine::GameObject> second = engine::GameObject::Create("VexoHelper");
  second->AddComponent<VexoHelper>();
  RunFrames(1);
  EXPECT_FALSE(second) << "a second helper removes itself";
  ASSERT_EQ(VexoHelper::instance(), a);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Tests/CoreScene"));
  RunFrames(2);
  ASSERT_EQ(VexoHelper::instance(), a);
  EXPECT_EQ(VexoHelper::instance()->mapPlaying, 2);
}

}  // namespace
