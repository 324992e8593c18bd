// The push arrow in the playing scene: where it points before the push, and hidden once the run is on.
#include <gtest/gtest.h>

#include "camera/push_indicator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game_fixture.h"

using Wreckfall::Cinematography::PushIndicator;

namespace {

class PushIndicatorTest : public wftest::PlayingSceneTest {
 protected:
  // Dereferences without a check, so the scene must already hold an indicator; the first test
  // asserts that.
  PushIndicator& arrow() { return *PushIndicator::instance(); }
  // The sprite supplies the bounds whose left edge the arrow points at; without one there is no
  // edge to aim for.
  engine::GameObject* Marker(bool withSprite) {
    auto* g = engine::GameObject::Create("crate");
    g->transform().SetPosition(engine::Vec3(5, 3, 0));
    if (withSprite) {
      auto* sr = g->AddComponent<engine::SpriteRenderer>();
      sr->sprite = engine::Sprites::Load("Environment/Maps/Sprites/crate");
    }
    return g;
  }
};

TEST_F(PushIndicatorTest, PointsAtTheLeftEdgeOfThePartOnTheNextFrame) {
  ASSERT_TRUE(PushIndicator::instance());
  engine::GameObject* target = Marker(true);
  arrow().PointTo(&target->transform());
  // Pointing takes effect during a frame, so the position is read only after one has run.
  RunFrames(1);
  EXPECT_TRUE(arrow().arrowShown());
  engine::Bounds b = target->GetComponent<engine::SpriteRenderer>()->bounds();
  engine::Vec3 p = arrow().transform().position();
  EXPECT_NEAR(p.x, b.min().x, 1e-4f);
  EXPECT_NEAR(p.y, b.center.y, 1e-4f);
  EXPECT_FLOAT_EQ(p.z, -2);

  arrow().SetArrowTo({-4, 7});
  RunFrames(1);
  EXPECT_EQ(arrow().transform().position(), engine::Vec3(-4, 7, -2));
  // No frame runs between this call and the check: hiding must be immediate, unlike pointing.
  arrow().DisableArrow();
  EXPECT_FALSE(arrow().arrowShown()) << "at once";
}

TEST_F(PushIndicatorTest, PartWithoutAPictureHidesTheArrow) {
  // The arrow is shown first, so that finding it hidden later is due to the part without a picture
  // and not to an arrow that never appeared.
  arrow().SetArrowTo({0, 0});
  RunFrames(1);
  ASSERT_TRUE(arrow().arrowShown());
  arrow().PointTo(&Marker(false)->transform());
  RunFrames(1);
  EXPECT_FALSE(arrow().arrowShown());
}

TEST_F(PushIndicatorTest, StaysHiddenOnceTheRunIsOn) {
  manager().Push(0.5f);
  RunFrames(1);
  EXPECT_FALSE(arrow().arrowShown()) << "the push takes the arrow away";
  // Both ways of aiming are tried after the push, each followed by a frame, because a request that
  // wrongly got through would show only then.
  arrow().PointTo(&Marker(true)->transform());
  RunFrames(1);
  EXPECT_FALSE(arrow().arrowShown());
  arrow().SetArrowTo({1, 1});
  RunFrames(1);
  EXPECT_FALSE(arrow().arrowShown());
}

}  // namespace
