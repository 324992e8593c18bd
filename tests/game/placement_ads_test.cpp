// Choosing props in the list: ad props (price -1) ask for a rewarded video every time they are chosen;
// with none loaded the video-not-available notice shows and the held prop stays. Props whose templates are
// missing show but cannot be picked.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "framework/configuration_temp_content.h"
#include "placement_fixture.h"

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

}  // namespace
