// What the prop list tells the player: the timing of the limit and can't-place messages, and the tutorial
// hand for first-time players.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/kv_store.h"
#include "framework/configuration_temp_content.h"
#include "placement_fixture.h"

using namespace Wreckfall;
using UI::PopupPropSelect;

namespace {

class MessageTest : public wftest::PlacementTest {
 protected:
  engine::Vec2 Ground() { return WorldOf({static_cast<float>(screenWidth) - 120, 60}); }
};

// In 0.25 s, a second of full view, out in 0.25 s; a second limit tap while it shows changes nothing.
TEST_F(MessageTest, TheLimitMessageKeepsItsTimingWhenShownAgain) {
  for (int i = 0; i < 10; ++i) popup().PlaceProp("SpikeTrap", Air(i % 5, i / 5));
  double start = engine::Time::time();
  TapWorld(Air(2, 2));
  ASSERT_TRUE(Showing("limitPropText"));
  auto until = [&](double t) { RunSeconds(start + t - engine::Time::time()); };
  until(0.3);
  EXPECT_NEAR(AlphaOf("limitPropText"), 1.0f, 1e-3f);
  until(0.8);
  TapWorld(Air(2, 2));
  EXPECT_NEAR(AlphaOf("limitPropText"), 1.0f, 1e-3f) << "not restarted";
  until(1.4);
  EXPECT_TRUE(Showing("limitPropText"));
  EXPECT_LT(AlphaOf("limitPropText"), 1.0f);
  until(1.56);
  EXPECT_FALSE(Showing("limitPropText"));
  EXPECT_EQ(Placed(), 10);
}

// In 0.05 s, 4.5 s of view, out in 0.15 s; a second refusal while it shows starts it again from nothing.
TEST_F(MessageTest, TheCantPlaceMessageRestartsFromFullFadeIn) {
  double start = engine::Time::time();
  auto until = [&](double t) { RunSeconds(start + t - engine::Time::time()); };
  TapWorld(Ground());
  ASSERT_TRUE(Showing("cantPlacedPropText"));
  until(0.1);
  EXPECT_NEAR(AlphaOf("cantPlacedPropText"), 1.0f, 1e-3f);
  until(2.0);
  engine::Input::InjectPointerDown(ScreenOf(Ground()));
  RunFrames(1);
  engine::Input::InjectPointerUp(ScreenOf(Ground()));
  RunFrames(1);
  EXPECT_LT(AlphaOf("cantPlacedPropText"), 0.5f) << "fading in again from 0";
  until(4.9);
  EXPECT_TRUE(Showing("cantPlacedPropText")) << "the first showing would be over by now";
  until(6.55);
  EXPECT_TRUE(Showing("cantPlacedPropText"));
  until(6.8);
  EXPECT_FALSE(Showing("cantPlacedPropText"));
}

struct HandCase {
  const char* what;
  bool storedBefore;
  int props;  // catalogue size (the shipped one when 0)
  bool hand;
};

class HandTest : public wftest::PlacementTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  void Configure(engine::EngineOptions& o) override {
    if (GetParam().props > 0) {
      std::string infos;
      const char* ids[] = {"SpikeTrap", "Saw", "Fist", "Guillotine", "TireSpikes"};
      for (int i = 0; i < GetParam().props; ++i)
        infos += std::string(i ? "," : "") + "{\"ID\": \"" + ids[i] + "\", \"displayName\": \"" + ids[i] + "\", \"price\": 0}";
      content_.Write("Configs/Environment.PropList.json", "{\"infos\": [" + infos + "]}");
      o.contentRoots = {wftest::ShippedContent(), content_.root()};  // the last list read wins
    }
  }
  void AfterInit() override {
    GameScreenTest::AfterInit();
    if (GetParam().storedBefore) engine::KeyValueStore::SetInt(PopupPropSelect::kFirstTimeKey, 1);
    OpenScene("PlayingScene");
  }
  wftest::TempContent content_;
};

TEST_P(HandTest, TheHandShowsOnceForAFirstTimePlayerWithMoreThanThreeProps) {
  const HandCase& c = GetParam();
  RunSeconds(1.4);
  EXPECT_FALSE(Showing("HandTut")) << c.what << ": not before 1.5 s";
  EXPECT_EQ(engine::KeyValueStore::HasKey(PopupPropSelect::kFirstTimeKey), c.storedBefore) << c.what;
  RunSeconds(0.5);
  EXPECT_EQ(Showing("HandTut"), c.hand) << c.what;
  EXPECT_EQ(popup().activeHandTut, c.hand) << c.what;
  EXPECT_TRUE(engine::KeyValueStore::HasKey(PopupPropSelect::kFirstTimeKey)) << c.what << ": stored all the same";
  if (!c.hand) return;
  RunSeconds(2.0);  // the loop goes on
  EXPECT_TRUE(Showing("HandTut"));
  TapWorld(Air());
  EXPECT_EQ(Placed(), 1);
  EXPECT_FALSE(Showing("HandTut")) << "placing stops the hand";
  EXPECT_FALSE(popup().activeHandTut);
  Tap("bt_props");
  Tap("bt_props");
  RunSeconds(2.0);
  EXPECT_FALSE(Showing("HandTut")) << "never again in this scene";
}

INSTANTIATE_TEST_SUITE_P(FirstTime, HandTest,
                         ::testing::Values(HandCase{"first time, whole catalogue", false, 0, true},
                                           HandCase{"seen before", true, 0, false},
                                           HandCase{"four props", false, 4, true},
                                           HandCase{"three props", false, 3, false}));

// Closing the list before the hand's time stops its routine: the flag is not stored and no hand comes.
TEST_F(MessageTest, ClosingTheListEarlyStopsTheTutorialRoutine) {
  Tap("bt_props");
  RunSeconds(1.5);
  Tap("bt_props");
  RunSeconds(2.0);
  EXPECT_FALSE(Showing("HandTut"));
  EXPECT_FALSE(engine::KeyValueStore::HasKey(PopupPropSelect::kFirstTimeKey));
}

}  // namespace
