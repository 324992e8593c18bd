// Choosing props in the list: ad props (price -1) ask for a rewarded video every time they are chosen, and
// only a video watched to its end holds one; with none loaded the video-not-available notice shows and the
// held prop stays. Props whose templates are missing show but cannot be picked.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "framework/configuration_temp_content.h"
#include "placement_fixture.h"
#include "served_video_fixture.h"

using namespace Wreckfall;
using UI::PopupPropSelect;

namespace {

class AdPropTest : public wftest::PlacementTest {
 protected:
  // A list of its own: two free props, two ad props (made from the trap templates) and one not built yet.
  void Configure(engine::EngineOptions& o) override {
    content_.Write("Configs/Environment.PropList.json", R"({"infos": [
      {"ID": "SpikeTrap", "displayName": "Spike Trap", "price": 0},
      {"ID": "AdSaw", "displayName": "Ad Saw", "price": -1},
      {"ID": "AdFist", "displayName": "Ad Fist", "price": -1},
      {"ID": "Saw", "displayName": "Buzz Saw", "price": 0},
      {"ID": "NotBuiltYet", "displayName": "Soon", "price": 0}]})");
    const auto shipped = wftest::ShippedContent();
    for (auto [id, from] : {std::pair{"AdSaw", "Saw"}, std::pair{"AdFist", "Fist"}})
      for (const char* folder : {"Environment/Props/", "Environment/PropHolding/"})
        content_.Copy(shipped / (std::string(folder) + from + ".json"), std::string(folder) + id + ".json");
    o.contentRoots = {shipped, content_.root()};  // the last list read wins
  }
  static int Index(const char* id) { return PopupPropSelect::IndexOf(id); }
  void WaitNoticeGone() {
    RunSeconds(1.0);
    ASSERT_FALSE(NoticeShowing());
  }
  wftest::TempContent content_;
};

TEST_F(AdPropTest, TheListShowsEveryPropWithItsBadges) {
  ASSERT_EQ(popup().propCount, 5);
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* item = popup().Item(i);
    ASSERT_NE(item, nullptr);
    bool ad = i == Index("AdSaw") || i == Index("AdFist");
    EXPECT_EQ(item->FindChild("layer_try")->activeSelf(), ad) << i;
    EXPECT_EQ(item->FindChild("layer_unavailable")->activeSelf(), i == Index("NotBuiltYet")) << i;
  }
  EXPECT_EQ(TextIn("PopupPropSelect", "txt_name"), "Spike Trap");
  EXPECT_EQ(popup().propHoldingIndex, Index("SpikeTrap")) << "the first prop is held on opening";
  EXPECT_TRUE(popup().Item(Index("SpikeTrap"))->FindChild("selected")->activeSelf());
}

TEST_F(AdPropTest, WithNoVideoEveryAdChoiceShowsTheNoticeAndKeepsThePreviousProp) {
  ChooseProp("Saw");
  ASSERT_EQ(popup().propHoldingIndex, Index("Saw"));
  for (const char* id : {"AdSaw", "AdSaw", "AdFist"}) {
    ChooseProp(id);
    EXPECT_TRUE(NoticeShowing()) << id;
    EXPECT_EQ(popup().propHoldingIndex, Index("Saw")) << id;
    EXPECT_TRUE(popup().Item(Index("Saw"))->FindChild("selected")->activeSelf()) << id;
    WaitNoticeGone();
  }
  ChooseProp("NotBuiltYet");
  EXPECT_EQ(popup().propHoldingIndex, Index("Saw")) << "a prop without templates cannot be picked";
  EXPECT_FALSE(NoticeShowing());
}

// Once a video's reward has held an ad prop, choosing it again asks for nothing.
TEST_F(AdPropTest, TheHeldAdPropChosenAgainAsksForNoVideo) {
  popup().HoldProp(Index("AdSaw"));  // what the rewarded video's reward does
  RunSeconds(0.4);
  ChooseProp("AdSaw");
  EXPECT_FALSE(NoticeShowing());
  EXPECT_EQ(popup().propHoldingIndex, Index("AdSaw"));
  RunSeconds(0.4);
  TapWorld(Air());
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(popup().propInMap[0].propIndex, Index("AdSaw"));
  ChooseProp("AdFist");
  EXPECT_TRUE(NoticeShowing()) << "another ad prop asks again";
}

TEST_F(AdPropTest, TheGhostFollowsTheFingerAndHidesWithTheList) {
  ChooseProp("Saw");
  engine::Weak<engine::GameObject> held = popup().propHolding;
  engine::GameObject* ghost = held.get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->FindChild("avataHolder")->activeSelf());
  RunSeconds(0.4);
  TapWorld(Air(1, 0));
  EXPECT_LT(engine::Vec2::Distance(ghost->transform().position().xy(), Air(1, 0)), 0.05f);
  Tap("bt_props");
  EXPECT_FALSE(ghost->activeInHierarchy()) << "no ghost while the list is closed";
  Tap("bt_props");
  // Opening the list holds its first prop again, with a fresh ghost in view.
  EXPECT_EQ(popup().propHoldingIndex, Index("SpikeTrap"));
  EXPECT_FALSE(held) << "the Saw's ghost is gone";
  ASSERT_NE(popup().propHolding.get(), nullptr);
  EXPECT_TRUE(popup().propHolding.get()->activeInHierarchy());
}

// The same list with the local ad network serving every video.
class ServedAdPropTest : public AdPropTest {
 protected:
  void AfterInit() override {
    AdPropTest::AfterInit();
    wftest::ServedVideo::Start();
  }
  void ExpectHeld(const char* id) {
    EXPECT_EQ(popup().propHoldingIndex, Index(id));
    for (int i = 0; i < popup().propCount; ++i)
      EXPECT_EQ(popup().Item(i)->FindChild("selected")->activeSelf(), i == Index(id)) << "marker on item " << i;
  }
};

enum class Video { None, Skipped, Watched };
struct ChoiceStep {
  const char* choose;
  Video video;        // what the choice brings up and what the player does with it
  const char* held;   // the prop held afterwards
};

TEST_F(ServedAdPropTest, EveryAdChoiceAsksForAVideoAndOnlyAWatchedOneHoldsTheProp) {
  using wftest::ServedVideo::VideoShowing;
  const ChoiceStep steps[] = {
      {"AdSaw", Video::Skipped, "SpikeTrap"},  // closed early: the previous prop stays
      {"AdSaw", Video::Watched, "AdSaw"},
      {"AdSaw", Video::None, "AdSaw"},         // the held ad prop again asks for nothing
      {"AdFist", Video::Watched, "AdFist"},    // another ad prop asks again
      {"AdSaw", Video::Skipped, "AdFist"},     // and so does one held before
      {"AdSaw", Video::Watched, "AdSaw"},
      {"Saw", Video::None, "Saw"},
      {"AdFist", Video::Skipped, "Saw"},
  };
  for (const ChoiceStep& s : steps) {
    SCOPED_TRACE(std::string(s.choose) + " -> " + s.held);
    engine::GameObject* ghostBefore = popup().propHolding.get();
    ChooseProp(s.choose);
    ASSERT_EQ(VideoShowing(), s.video != Video::None);
    if (s.video == Video::Skipped) {
      wftest::ServedVideo::Skip();
    } else if (s.video == Video::Watched) {
      wftest::ServedVideo::Watch();
    }
    RunSeconds(0.4);
    ExpectHeld(s.held);
    if (s.video == Video::Skipped) {
      EXPECT_EQ(popup().propHolding.get(), ghostBefore) << "the same ghost";
    }
    EXPECT_FALSE(NoticeShowing()) << "a video was there";
    EXPECT_EQ(Placed(), 0) << "the taps on the video's card place nothing";
    wftest::ServedVideo::WaitForNextVideo();
  }
  // A prop held through a video places like any other.
  ChooseProp("AdFist");
  wftest::ServedVideo::Watch();
  RunSeconds(0.4);
  TapWorld(Air());
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(popup().propInMap[0].propIndex, Index("AdFist"));
}

struct Shape {
  int width, height;
};

// The map lies under a video's card but cannot be reached through it: a tap on the card is a click on the
// ad, not a placement, and a drag on it does not move the camera.
class VideoCardTouchTest : public ServedAdPropTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void Configure(engine::EngineOptions& o) override {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    ServedAdPropTest::Configure(o);
  }
};

TEST_P(VideoCardTouchTest, TouchesOnTheCardReachNothingBehindIt) {
  ChooseProp("AdSaw");
  ASSERT_TRUE(wftest::ServedVideo::VideoShowing());
  const engine::Vec2 camera = CameraXY(), at = ScreenOf(Air());
  ASSERT_TRUE(engine::AdSdk::cardRect().Contains(at));
  TapScreen(at);
  RunFrames(3);
  engine::Input::InjectPointerDown(at);
  RunFrames(2);
  for (int k = 1; k <= 10; ++k) {
    engine::Input::InjectPointerMove(at + engine::Vec2{-20.0f * k, 0});
    RunFrames(1);
  }
  engine::Input::InjectPointerUp(at + engine::Vec2{-200, 0});
  RunFrames(2);
  wftest::ServedVideo::Skip();
  RunSeconds(0.4);
  EXPECT_EQ(Placed(), 0);
  EXPECT_EQ(Standing(), 0);
  EXPECT_FALSE(Showing("cantPlacedPropText"));
  EXPECT_LT(engine::Vec2::Distance(CameraXY(), camera), 1e-4f) << "the camera stayed";
  EXPECT_EQ(popup().propHoldingIndex, Index("SpikeTrap"));
  TapWorld(Air());
  EXPECT_EQ(Placed(), 1) << "with the card gone the map takes taps again";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VideoCardTouchTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
