// The item panels as a player uses them with the pointer: buying takes exactly the price and never gold
// reserved for insurance, a bought item needs a second tap to be chosen, a short balance buys nothing and
// says so (on screen and by ear), kits unlock per map, advertised items are never bought, and the
// insurance switch.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "environment/vexo_helper.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/catalogue/vexo_save_manager.h"
#include "framework/economy/wallet_manager.h"
#include "run/dismount_finance.h"
#include "run/dismount_manager.h"
#include "run/vehicle_manager.h"
#include "ui/shop_tags.h"
#include "ui/try_by_ad.h"
#include "shop_fixture.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using Vorlo::WalletManager;

namespace {

class ShopTest : public wftest::GameScreenTest {
 protected:
  // The base set-up runs first, then the scene opens, so each test starts in PlayingScene.
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  // Looked up on each call and not kept, since a test may open the scene again.
  static Game::DismountManager& manager() { return *Game::DismountManager::instance(); }
  static void SetGold(int gold) { wftest::Shop::SetGold(gold); }
  static void TapItem(engine::GameObject* item) { wftest::Shop::TapItem(item); }
  static bool Shows(engine::GameObject* item, const char* widget) { return wftest::Shop::Shows(item, widget); }
  static int Index(Vorlo::ItemListReader& r, const std::string& id) { return wftest::Shop::Index(r, id); }
};

// One purchase attempt: the gold and insurance before it, the skin tapped, and whether it is
// bought. goldAfter is the whole wallet with any reserved gold still in it; the label on screen
// shows 300 less when insured.
struct BuyCase {
  const char* what;
  int gold;
  bool insured;
  const char* skin;
  bool bought;
  int goldAfter;
};

// WithParamInterface adds the parameter to a fixture that already has gtest's Test as a base.
class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

// Each case taps a locked skin once and checks the wallet, the badges, the label and the sound. A
// refused case ends there; a bought one taps again, and that tap chooses the skin for no gold.
TEST_P(ShopBuyTest, BuyingTakesThePriceKeepsReservationsAndNeedsASecondTap) {
  const BuyCase& c = GetParam();
  SetGold(c.gold);
  if (c.insured) Tap("bt_insurance");
  ASSERT_EQ(manager().insuranceOn(), c.insured);
  Tap("bt_character");
  auto* tag = UI::SkinTag::instance();
  ASSERT_NE(tag, nullptr) << "the rider panel opens";
  auto& skins = Character::BodyModule::SkinManager::itemListReader();
  engine::GameObject* item = tag->Item(Index(skins, c.skin));
  ASSERT_TRUE(Shows(item, "layer_lock"));
  const std::string activeBefore = skins.GetActiveID();
  TapItem(item);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), c.goldAfter);
  EXPECT_EQ(skins.IsIDOwned(c.skin), c.bought);
  EXPECT_EQ(Shows(item, "layer_lock"), !c.bought);
  // Insurance sets 300 aside without taking it from the wallet. In the insured_700_bought case the
  // wallet goes from 1000 to 300 and the label to 0, so the purchase uses up what was free and
  // leaves the reserve.
  EXPECT_EQ(Game::DismountFinance::insuranceReserved(), c.insured ? 300 : 0) << "the reservation stays";
  EXPECT_EQ(TextIn("GoldAfterReserved", "txt_gold"), std::to_string(c.goldAfter - (c.insured ? 300 : 0)))
      << "the gold on screen follows the purchase";
  EXPECT_EQ(skins.GetActiveID(), activeBefore) << "buying does not choose";
  EXPECT_FALSE(Shows(item, "selected"));
  // The answer is heard: a short coin chime for a purchase, two falling notes for a refusal.
  engine::GameObject* camera = engine::Camera::main()->gameObject();
  engine::AudioSource* heard = Audio::AudioManager::FindSource(c.bought ? "buy_item" : "buy_fail", camera);
  ASSERT_NE(heard, nullptr);
  EXPECT_TRUE(heard->isPlaying());
  ASSERT_NE(heard->clip(), nullptr);
  EXPECT_LT(heard->clip()->length(), 1.0f);
  EXPECT_EQ(Audio::AudioManager::FindSource(c.bought ? "buy_fail" : "buy_item", camera), nullptr);
  if (!c.bought) {
    auto* price = item->FindChild("txt_price", true)->GetComponent<engine::Text>();
    EXPECT_GT(price->color.r, 0.99f) << "the price reddens";
    EXPECT_LT(price->color.g, 0.1f);
    return;
  }
  TapItem(item);
  EXPECT_EQ(skins.GetActiveID(), c.skin) << "the second tap chooses";
  EXPECT_TRUE(Shows(item, "selected"));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), c.goldAfter) << "and costs nothing";
}

// The cases sit close to the edge of what can be spent. With 1000 gold and 300 reserved, 700 is
// free: enough for the dummy, too little for the clown. Without insurance 700 buys the dummy and
// 699 does not. The what field becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShopBuyTest,
                         ::testing::Values(BuyCase{"insured_800_refused", 1000, true, "clown", false, 1000},
                                           BuyCase{"insured_700_bought", 1000, true, "dummy", true, 300},
                                           BuyCase{"one_gold_short", 699, false, "dummy", false, 699},
                                           BuyCase{"exactly_enough", 700, false, "dummy", true, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShopTest, AnAdvertisedItemIsNeverBoughtAndWithoutAVideoShowsTheNotice) {
  // A large balance, so that a tap treated as a purchase would show up as missing gold or an owned
  // skin and not as a refusal.
  SetGold(100000);
  Tap("bt_character");
  auto& skins = Character::BodyModule::SkinManager::itemListReader();
  engine::GameObject* item = UI::SkinTag::instance()->Item(Index(skins, "astronaut"));
  ASSERT_TRUE(Shows(item, "layer_try"));
  TapItem(item);
  EXPECT_FALSE(skins.IsIDOwned("astronaut"));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 100000);
  EXPECT_TRUE(manager().demoSkin.empty()) << "no video, no demo run";
  EXPECT_NE(Widget("VideoNotAvailablePopup"), nullptr) << "the player is told why";
}

TEST_F(ShopTest, AKitBoughtOnOneMapIsLockedOnAnother) {
  // The helper comes from the home scene and survives scene changes.
  OpenScene("HomeScene");
  OpenScene("PlayingScene");
  ASSERT_NE(Environment::VexoHelper::instance(), nullptr);
  SetGold(5000);
  // Kit unlocks are kept per map, and this number says which map the purchase counts for, so it is
  // set before the tap.
  Environment::VexoHelper::instance()->mapPlaying = 1;
  Tap("bt_kit");
  auto& kits = Character::KitManager::itemListReader();
  auto* tag = UI::UIKitTag::instance();
  engine::GameObject* bomb = tag->Item(Index(kits, "bomb"));
  EXPECT_FALSE(Shows(tag->Item(0), "layer_lock")) << "the first kit never locks";
  TapItem(bomb);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 5000 - kits.GetPrice("bomb"));
  EXPECT_TRUE(Vorlo::VexoSaveManager::IsKitUnlock("bomb", 1));
  EXPECT_EQ(Character::KitManager::currentKit(), nullptr) << "bought, not yet chosen";
  TapItem(bomb);
  ASSERT_NE(Character::KitManager::currentKit(), nullptr);
  EXPECT_EQ(Character::KitManager::currentKitID(), "bomb");
  // The object is kept to compare after the next tap: choosing the same kit again must not build a
  // new one.
  engine::GameObject* kitObject = Character::KitManager::currentKitGameObject();
  TapItem(bomb);
  EXPECT_EQ(Character::KitManager::currentKitGameObject(), kitObject) << "the chosen kit again does nothing";
  // The next map.
  Environment::VexoHelper::instance()->mapPlaying = 2;
  // The map number changes before the scene opens, and the panel is then reached again through its
  // instance, since tag was taken before the scene was opened anew.
  OpenScene("PlayingScene");
  Tap("bt_kit");
  EXPECT_TRUE(Shows(UI::UIKitTag::instance()->Item(Index(kits, "bomb")), "layer_lock"));
}

TEST_F(ShopTest, TheChosenVehicleAgainDoesNothingAndTheChosenSkinIsReapplied) {
  SetGold(5000);
  Tap("bt_vehicle");
  auto* tag = UI::VehicleTag::instance();
  EXPECT_TRUE(Shows(tag->Item(0), "selected")) << "the vehicle being ridden is marked";
  Character::Vehicle* before = Character::VehicleManager::currentVechicle();
  TapItem(tag->Item(0));
  RunFrames(3);
  EXPECT_EQ(Character::VehicleManager::currentVechicle(), before);
  TapItem(tag->Item(1));  // buy the bike
  TapItem(tag->Item(1));  // ride it
  RunFrames(3);
  EXPECT_EQ(Character::VehicleManager::itemListReader().GetActiveID(), "bicycle");
  EXPECT_NE(Character::VehicleManager::currentVechicle(), before);
  Tap("bt_character");
  auto* skins = UI::SkinTag::instance();
  TapItem(skins->Item(0));
  manager().demoSkin = "robot";  // as a tried skin would leave it
  TapItem(skins->Item(0));
  EXPECT_TRUE(manager().demoSkin.empty()) << "tapping the chosen skin again re-applies it";
}

TEST_F(ShopTest, InsuranceWithAShortWalletIsSwitchedOffForTheRun) {
  struct Case {
    int gold;
    bool insuredInRun;
    int goldAfterPush;
  };
  for (Case c : {Case{200, false, 200}, Case{1000, true, 700}}) {
    SCOPED_TRACE(c.gold);
    // The push in the previous case hides the start view and its insurance button, so the run is
    // reset before the next case can tap it.
    manager().ResetDismount();
    RunFrames(2);
    SetGold(c.gold);
    Tap("bt_insurance");
    RunFrames(2);
    // The label is not held at zero: 200 gold with 300 reserved reads -100.
    EXPECT_EQ(TextIn("GoldAfterReserved", "txt_gold"), std::to_string(c.gold - 300)) << "the label shows the gold after reservations";
    EXPECT_EQ(TextOf("txt_insurance"), "Insured");
    // The insurance is settled by the push. 200 gold cannot cover 300, so the insurance goes off
    // and the wallet stays at 200; 1000 can, which leaves 700.
    PressOn("bt_start");
    RunFrames(10);
    Release();
    RunFrames(2);
    EXPECT_EQ(manager().insuranceOn(), c.insuredInRun);
    EXPECT_EQ(WalletManager::GetInWallet("gold"), c.goldAfterPush);
    EXPECT_EQ(Widget("txt_insurance_unpaid") != nullptr, !c.insuredInRun) << "the player is told";
    EXPECT_EQ(Widget("bt_insurance"), nullptr) << "the switch leaves with the start view";
  }
}

// Once wraps the action so that a second call does nothing, which keeps a network that reports one
// reward twice from paying it twice.
TEST(TryByAdTest, ARewardReportedTwiceActsOnce) {
  int runs = 0;
  auto reward = UI::TryByAd::Once([&runs] { ++runs; });
  reward();
  reward();
  EXPECT_EQ(runs, 1);
}

// The refused price shakes and reddens; its coin stays in view over it the whole time.
TEST_F(ShopTest, ARefusedPriceShakesUnderItsCoin) {
  SetGold(0);
  Tap("bt_character");
  auto& skins = Character::BodyModule::SkinManager::itemListReader();
  engine::GameObject* item = UI::SkinTag::instance()->Item(Index(skins, "clown"));
  ASSERT_TRUE(Shows(item, "layer_lock"));
  // The layout is brought up to date on each call because the price moves from frame to frame.
  auto screenRect = [item](const char* name) {
    engine::UI::UpdateLayout();
    return item->FindChild(name, true)->GetComponent<engine::RectTransform>()->screenRect();
  };
  // Red pixels inside the rectangle; round: only inside the disc the rectangle holds (the coin's face).
  auto redIn = [](const engine::FrameCapture& f, engine::Rect r, bool round = false) {
    // The disc's radius is 0.4 of the shorter side, so a 30 px coin is tested within 12 px of its
    // centre. The corners of its rectangle are left out, where red beside the round face would not
    // be over the coin.
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, radius = 0.4f * std::min(r.width, r.height);
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x) {
        if (round && (x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) > radius * radius) continue;
        engine::Color32 c = f.At(x, y);
        if (c.r > 200 && c.g < 80 && c.b < 80) ++n;
      }
    return n;
  };
  TapItem(item);
  int redPrice = 0;
  for (int frame = 0; frame < 20; ++frame) {
    const engine::FrameCapture f = engine::CaptureFrame();
    ASSERT_FALSE(f.empty());
    const engine::Rect coin = screenRect("coin"), price = screenRect("txt_price");
    // The price's rectangle is widened by 24 px at the sides and 20 px above and below, to catch
    // text drawn outside it while it shakes.
    redPrice += redIn(f, {price.x - 24, price.y - 20, price.width + 48, price.height + 40});
    EXPECT_EQ(redIn(f, coin, true), 0) << "frame " << frame << ": the red price is drawn over its coin";
    RunFrames(1);
  }
  // Without this the coin check would also pass if the price never turned red.
  EXPECT_GT(redPrice, 0) << "the refused price shows red while it shakes";
}

}  // namespace
