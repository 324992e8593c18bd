// Trying an advertised skin, kit or vehicle for one run through a video the local ad network really
// serves, from the tab panels and from the free-choice popups: a video closed early changes nothing at all,
// a watched one restarts the run in demo mode with the props placed so far standing again where they stood,
// and a reward the network reports twice restarts it once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "framework/configuration_temp_content.h"
#include "framework/economy/wallet_manager.h"
#include "placement_fixture.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "served_video_fixture.h"
#include "shop_fixture.h"
#include "ui/selection_popups.h"
#include "ui/shop_tags.h"
#include "ui/ui_game_play_manager.h"

using namespace Wreckfall;
namespace Video = wftest::ServedVideo;

namespace {

// The fixture's helpers map each value to its catalogue reader, tab button, demo field, popup and
// panel. Whatever is neither Skin nor Kit ends up treated as Vehicle, so a new value needs its own
// branch in each helper.
enum class Kind { Skin, Kit, Vehicle };
enum class Place { Panel, Popup };

struct TryCase {
  // Becomes the last part of the test's name through the lambda at the end of the file, so it has
  // to be unique and hold only letters, digits and underscores.
  const char* what;
  Kind kind;
  Place place;
  const char* id;
};

// Configure prepares the content, AfterInit the videos and the wallet. The helpers then turn the
// case's kind and place into the matching widgets, so a single test body serves panels and popups
// alike.
class TryByVideoTest : public wftest::PlacementTest, public ::testing::WithParamInterface<TryCase> {
 protected:
  // The shipped catalogues, with the road bike advertised (no shipped vehicle is).
  void Configure(engine::EngineOptions& o) override {
    const auto shipped = wftest::ShippedContent();
    std::ifstream in(shipped / "Configs/Character.VehicleList.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string list = text.str();
    const std::string bike = R"("ID": "bicycle", "displayName": "Road Bike", "price": 1200)";
    size_t at = list.find(bike);
    // The replacement below needs a valid position, since std::string::replace throws when it is
    // given npos. The searched text has to match the shipped entry character for character, spaces
    // included.
    ASSERT_NE(at, std::string::npos) << "the bike's entry moved";
    // A price of -1 is what makes an item advertised instead of sold: 1200 becomes -1 and the rest
    // of the list stays as shipped.
    list.replace(at, bike.size(), R"("ID": "bicycle", "displayName": "Road Bike", "price": -1)");
    content_.Write("Configs/Character.VehicleList.json", list);
    // Both roots now hold the list under the same relative path. The bike shows up as advertised
    // only if the later root wins, so the order matters.
    o.contentRoots = {shipped, content_.root()};
  }
  void AfterInit() override {
    PlacementTest::AfterInit();
    Video::Start();
    // The wallet could easily pay the bike's usual 1200, so an unchanged balance at the end shows
    // that trying spends nothing, not that money was short.
    wftest::Shop::SetGold(100000);
  }

  static Vorlo::ItemListReader& Reader(Kind k) {
    switch (k) {
      case Kind::Skin: return Character::BodyModule::SkinManager::itemListReader();
      case Kind::Kit: return Character::KitManager::itemListReader();
      // Leaves the switch for the return below it, so every path returns a reader without a
      // default label.
      case Kind::Vehicle: break;
    }
    return Character::VehicleManager::itemListReader();
  }
  static const char* Tab(Kind k) {
    return k == Kind::Skin ? "bt_character" : k == Kind::Kit ? "bt_kit" : "bt_vehicle";
  }
  // Returns a reference to the live field and looks the manager up on each call, so the test keeps
  // no reference across a restart of the run.
  static std::string& DemoField(Kind k) {
    auto& m = *Game::DismountManager::instance();
    return k == Kind::Skin ? m.demoSkin : k == Kind::Kit ? m.demoKit : m.demoVehicle;
  }
  // Gives null while the popup has no instance. The pointer leads into the popup object itself, so
  // fetch it again after anything that may close the popup.
  static UI::SelectionPopupCore* PopupList(Kind k) {
    if (k == Kind::Skin) return UI::PopupCharacterSelect::instance() ? &UI::PopupCharacterSelect::instance()->list : nullptr;
    if (k == Kind::Kit) return UI::PopupKitSelect::instance() ? &UI::PopupKitSelect::instance()->list : nullptr;
    return UI::PopupVehicleSelect::instance() ? &UI::PopupVehicleSelect::instance()->list : nullptr;
  }
  static int PanelSelected(Kind k) {
    if (k == Kind::Skin) return UI::SkinTag::instance()->lastIndexSelected;
    if (k == Kind::Kit) return UI::UIKitTag::instance()->lastIndexSelected;
    return UI::VehicleTag::instance()->lastIndexSelected;
  }
  // The selection the list shows: the panel's or the popup's marked item.
  int Selected() const {
    const TryCase& c = GetParam();
    // The popup's list is used without a null check, so OpenList has to come first in a popup
    // case.
    return c.place == Place::Panel ? PanelSelected(c.kind) : PopupList(c.kind)->lastIndexSelected;
  }

  // Opens the list the case tries from, as a player does: the tab, then its header's video button.
  void OpenList() {
    const TryCase& c = GetParam();
    Tap(Tab(c.kind));
    if (c.place == Place::Popup) Tap("bt_try_all");
    RunSeconds(0.3);  // the popup has popped in
  }
  // The catalogue index serves as the position in the panel or popup too, which holds as long as
  // these lists show the items in catalogue order.
  engine::GameObject* ItemToTry() {
    const TryCase& c = GetParam();
    int i = wftest::Shop::Index(Reader(c.kind), c.id);
    if (c.place == Place::Popup) return PopupList(c.kind)->items[static_cast<size_t>(i)].get();
    if (c.kind == Kind::Skin) return UI::SkinTag::instance()->Item(i);
    if (c.kind == Kind::Kit) return UI::UIKitTag::instance()->Item(i);
    return UI::VehicleTag::instance()->Item(i);
  }

  // The weak reference tells whether this very object still lives, while name and position are
  // copies that can still be compared once a restart has destroyed it.
  struct StandingProp {
    engine::Weak<engine::GameObject> object;
    std::string name;
    engine::Vec2 at;
  };
  // Takes the props in child order. ExpectSameProps pairs them by index, so a restart has to put
  // them back in the same order as well as at the same places.
  static std::vector<StandingProp> PropsStanding() {
    std::vector<StandingProp> out;
    for (engine::Transform* t : Game::PropsInMapManager::instance()->transform().children())
      out.push_back({t->gameObject(), t->gameObject()->name(), t->position().xy()});
    return out;
  }
  static void ExpectSameProps(const std::vector<StandingProp>& before, const std::vector<StandingProp>& now) {
    // Leaves the helper on a mismatch, so the loop never indexes past the end of the shorter list.
    // The calling test still goes on.
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(now[i].name, before[i].name) << i;
      EXPECT_LT(engine::Vec2::Distance(now[i].at, before[i].at), 1e-4f) << i;
    }
  }
  static bool AllAlive(const std::vector<StandingProp>& props) {
    for (const auto& p : props)
      if (!p.object) return false;
    // An empty list counts as not alive, otherwise the check would pass without having looked at a
    // single prop.
    return !props.empty();
  }

  // Is a member so that the edited catalogue outlives Configure, whose options point at its root.
  wftest::TempContent content_;
};

TEST_P(TryByVideoTest, ASkippedVideoChangesNothingAndAWatchedOneGivesOneDemoRunWithTheSameProps) {
  const TryCase& c = GetParam();
  // Three props on the map before the push.
  for (int i = 0; i < 3; ++i) TapWorld(Air(i, 0));
  const std::vector<StandingProp> placed = PropsStanding();
  ASSERT_EQ(placed.size(), 3u);
  const int gold = Vorlo::WalletManager::GetInWallet("gold");
  // Serves as the restart detector: the weak reference stays set while this vehicle lives and
  // turns empty once a restart has replaced it.
  engine::Weak<Character::Vehicle> vehicle = Character::VehicleManager::currentVechicle();
  ASSERT_TRUE(vehicle);

  OpenList();
  engine::GameObject* item = ItemToTry();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(wftest::Shop::Shows(item, "layer_try")) << "marked as tried by video";
  // Read after the list is open and before the first tap, so it is the selection that the closed
  // video must leave alone.
  const int selected = Selected();

  // Closed one second into the countdown.
  wftest::Shop::TapItem(item);
  ASSERT_TRUE(Video::VideoShowing()) << "the item asks for a video";
  Video::Skip();
  // Gives an unwanted restart or reward a few frames to show itself before the checks that nothing
  // has changed.
  RunFrames(3);
  EXPECT_TRUE(DemoField(c.kind).empty()) << "no demo run";
  EXPECT_TRUE(vehicle) << "the run was not restarted";
  EXPECT_TRUE(AllAlive(placed)) << "the props were not touched";
  EXPECT_EQ(Selected(), selected) << "the selection stays";
  if (c.place == Place::Popup) {
    EXPECT_NE(Widget(c.kind == Kind::Skin ? "PopupCharacterSelect" : c.kind == Kind::Kit ? "PopupKitSelect"
                                                                                           : "PopupVehicleSelect"),
              nullptr)
        << "the popup stays open";
  }

  // Watched to the end.
  Video::WaitForNextVideo();
  wftest::Shop::TapItem(item);
  ASSERT_TRUE(Video::VideoShowing()) << "a second try asks again";
  // Keeps the unit that was watched, so that the same reward can be reported a second time further
  // down.
  const std::string unit = Video::Watch();
  RunFrames(3);
  EXPECT_EQ(DemoField(c.kind), c.id) << "one demo run with the item";
  EXPECT_FALSE(vehicle) << "the run restarted";
  if (c.kind == Kind::Kit) {
    EXPECT_EQ(Character::KitManager::currentKitID(), c.id) << "the tried kit is on the rider";
  }
  EXPECT_FALSE(Reader(c.kind).IsIDOwned(c.id)) << "a tried item is never owned";
  EXPECT_EQ(Vorlo::WalletManager::GetInWallet("gold"), gold);
  const std::vector<StandingProp> again = PropsStanding();
  ExpectSameProps(placed, again);
  EXPECT_EQ(Placed(), 3);

  // The network reports the same reward again.
  engine::Weak<Character::Vehicle> demoVehicle = Character::VehicleManager::currentVechicle();
  Video::ReportRewardAgain(unit);
  RunFrames(3);
  EXPECT_TRUE(demoVehicle) << "no second restart";
  // Equal names and positions would also be found after another restart. Only the references taken
  // in the demo run prove that these are still the same objects.
  EXPECT_TRUE(AllAlive(again));
  ExpectSameProps(placed, PropsStanding());
}

// Crosses the three kinds with the two places. The vehicle cases have to use the bicycle, the one
// vehicle Configure turns into an advertised item.
INSTANTIATE_TEST_SUITE_P(
    Items, TryByVideoTest,
    ::testing::Values(TryCase{"skin_panel", Kind::Skin, Place::Panel, "astronaut"},
                      TryCase{"skin_popup", Kind::Skin, Place::Popup, "robot"},
                      TryCase{"kit_panel", Kind::Kit, Place::Panel, "pinwheel"},
                      TryCase{"kit_popup", Kind::Kit, Place::Popup, "pinwheel"},
                      TryCase{"vehicle_panel", Kind::Vehicle, Place::Panel, "bicycle"},
                      TryCase{"vehicle_popup", Kind::Vehicle, Place::Popup, "bicycle"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
