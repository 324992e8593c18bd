// Store products: an order charges first, then pays every reward in order and announces the outcome; a
// price that is not paid pays nothing. Prices in rewarded videos need every video watched.
#include <gtest/gtest.h>

#include <memory>

#include "framework/configuration/product_configuration.h"
#include "framework/economy/inventory_manager.h"
#include "framework/economy/wallet_manager.h"
#include "framework/messaging/message_queue.h"
#include "framework/products/ftm.h"
#include "support/engine_fixture.h"

namespace {

using namespace Vorlo;
using Message = std::pair<std::string, std::string>;

// Keeps each message with its channel in order of arrival, so a test can compare the whole
// sequence and catch one that is extra, missing or misplaced.
class Recorder : public IMessageReceiver {
 public:
  void MessageArrives(const std::string& channel, const std::string& message) override {
    heard.emplace_back(channel, message);
  }
  std::vector<Message> heard;
};

// One recorder listens on the wallet, inventory and product channels together. That puts messages
// from different managers into a single list, where their relative order can be checked.
class ProductTest : public wftest::EngineTest {
 protected:
  void AfterInit() override {
    for (std::string_view channel : {WalletManager::kUpdateChannel, InventoryManager::kPrivateChannel,
                                     InventoryManager::kNotificationChannel, FTM::gameProductMessageChannel})
      MessageQueue::Subscribe(channel, &recorder);
  }
  void TearDown() override {
    // The video player is static and the one set by the video test captures that test's local
    // variables by reference, so it must not outlive the test.
    FTM::RVPrice::SetVideoPlayer(nullptr);
    EngineTest::TearDown();
  }
  // The two rewards go to different managers, the inventory first and the wallet second, so the
  // messages show whether the list order was kept.
  static FTM::Product KnightForGold(int price) {
    return FTM::Product(std::make_shared<FTM::GameCurrencyPrice>("gold", price),
                        {std::make_shared<FTM::InventoryKeyReward>("WF_Skin_knight"),
                         std::make_shared<FTM::GameCurrencyReward>("gems", 5)});
  }
  static FTM::Product GemsForVideos(int videos) {
    return FTM::Product(std::make_shared<FTM::RVPrice>(videos), {std::make_shared<FTM::GameCurrencyReward>("gems", 50)});
  }
  // The shipped configuration gives a new player some gold; these tests set the balance they need.
  static void SetGold(int amount) {
    // The wallet is changed by earning or deducting the difference, so this call can itself send
    // wallet messages. Tests that compare the whole list clear the recorder afterwards.
    int now = WalletManager::GetInWallet("gold");
    if (now > amount) WalletManager::DeduceFromWallet("gold", now - amount);
    else WalletManager::EarnToWallet("gold", amount - now);
  }
  Recorder recorder;
};

TEST_F(ProductTest, AnOrderChargesThenPaysEachRewardInOrderThenSaysSucceeded) {
  // 150 gold covers one order at 100 and leaves 50, which is too little for the second order
  // below.
  SetGold(150);
  recorder.heard.clear();
  FTM::PlaceGameProductOrder(KnightForGold(100));
  // The charge comes first, then the rewards as listed, and the outcome last, so a listener that
  // hears "Succeeded" finds the rewards already paid.
  EXPECT_EQ(recorder.heard, (std::vector<Message>{
                                {"WalletUpdateNotificationChannel", "gold -100"},
                                {"InventoryManagerNewItemPrivateChannel", "WF_Skin_knight"},
                                {"InventoryManagerNewItemNotificationChannel", "WF_Skin_knight"},
                                {"WalletUpdateNotificationChannel", "gems +5"},
                                {"Purchase_GameProduct", "Succeeded"},
                            }));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 50);
  EXPECT_EQ(WalletManager::GetInWallet("gems"), 5);
  EXPECT_TRUE(InventoryManager::Owns("WF_Skin_knight"));

  recorder.heard.clear();
  FTM::PlaceGameProductOrder(KnightForGold(100));
  // The failed order sends its outcome and nothing else: no charge that is later given back, and
  // no partial reward.
  EXPECT_EQ(recorder.heard, (std::vector<Message>{{"Purchase_GameProduct", "Failed"}}));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 50);
  EXPECT_EQ(WalletManager::GetInWallet("gems"), 5);
}

TEST_F(ProductTest, ANegativePriceIsNotAPayment) {
  SetGold(10);
  recorder.heard.clear();
  // Deducting -100 would add 100 gold if it were taken literally. The order fails instead and the
  // balance stays at 10.
  FTM::PlaceGameProductOrder(KnightForGold(-100));
  EXPECT_EQ(recorder.heard, (std::vector<Message>{{"Purchase_GameProduct", "Failed"}}));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 10);
  EXPECT_FALSE(InventoryManager::Owns("WF_Skin_knight"));
}

TEST_F(ProductTest, VideoPricesNeedEveryVideoWatched) {
  // No way to show a video: the price cannot be paid.
  FTM::PlaceGameProductOrder(GemsForVideos(2));
  EXPECT_EQ(recorder.heard.back(), Message("Purchase_GameProduct", "Failed"));

  // The player watches (true) or closes (false) each video in turn; a video answered twice counts once.
  std::vector<bool> answers;
  int shown = 0;
  // Stands in for a real player and answers within the call. Each video is answered twice, and the
  // second answer is always true, so a closed video would turn into a watched one if the second
  // answer counted.
  FTM::RVPrice::SetVideoPlayer([&](std::function<void(bool)> done) {
    bool watched = answers[static_cast<size_t>(shown++)];
    done(watched);
    done(true);
  });
  struct Case {
    std::vector<bool> answers;
    int required, shownExpected;
    const char* outcome;
    // The gems add up over the rows: 50 after the first success, unchanged by the two failures,
    // then 100 after the last.
    int gemsAfter;
  };
  const Case cases[] = {
      {{true, true, true}, 3, 3, "Succeeded", 50},
      {{true, false, true}, 3, 2, "Failed", 50},  // stops at the first closed video
      {{false}, 1, 1, "Failed", 50},
      {{}, 0, 0, "Succeeded", 100},  // nothing to watch
  };
  for (const Case& c : cases) {
    answers = c.answers;
    shown = 0;
    recorder.heard.clear();
    FTM::PlaceGameProductOrder(GemsForVideos(c.required));
    // In the second row the price asks for 3 videos but only 2 are shown, because the closed
    // second one already settles the outcome.
    EXPECT_EQ(shown, c.shownExpected);
    // An empty list has no last element, so the test must stop here before back() is called.
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.back(), Message("Purchase_GameProduct", c.outcome));
    EXPECT_EQ(WalletManager::GetInWallet("gems"), c.gemsAfter);
  }
}

TEST_F(ProductTest, FiltersAndDescriptions) {
  // The reward kinds are interleaved on purpose, so the filters must pick items out and keep their
  // order instead of taking a block.
  FTM::Product p(std::make_shared<FTM::GameCurrencyPrice>("gold", 250),
                 {std::make_shared<FTM::GameCurrencyReward>("gems", 5), std::make_shared<FTM::InventoryKeyReward>("a"),
                  std::make_shared<FTM::GameCurrencyReward>("gold", 7), std::make_shared<FTM::InventoryKeyReward>("b"),
                  std::make_shared<FTM::GameCurrencyReward>("gems", 9)});
  auto keys = p.FilterInventoryReward();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->inventoryKey, "a");
  EXPECT_EQ(keys[1]->inventoryKey, "b");
  auto gems = p.FilterGameCurrencyReward("gems");
  ASSERT_EQ(gems.size(), 2u);
  EXPECT_EQ(gems[0]->value, 5);
  EXPECT_EQ(gems[1]->value, 9);
  // Without an argument the filter returns every currency reward: 5 gems, 7 gold and 9 gems. A
  // blank name is not the same as no name and matches nothing.
  EXPECT_EQ(p.FilterGameCurrencyReward().size(), 3u);
  EXPECT_TRUE(p.FilterGameCurrencyReward("  ").empty());

  EXPECT_EQ(p.price->GetInfo(), "250 gold");
  EXPECT_EQ(FTM::RVPrice(3).GetInfo(), "3 RVs");
  EXPECT_EQ(p.rewards[0]->GetInfo(), "5 gems");
  EXPECT_EQ(p.rewards[1]->GetInfo(), "InventoryKey 'a'");
}

TEST_F(ProductTest, OrdersByIndexUseTheShippedProductTable) {
  // The table sells the knight skin for 1200 gold plus 100 gold back (index 2); a new player has 500.
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 500);
  recorder.heard.clear();
  // One index lies just below the table and two lie above it. They produce no message at all, not
  // even "Failed".
  for (int bad : {-1, 5, 1000}) FTM::PlaceGameProductOrder(bad);
  EXPECT_TRUE(recorder.heard.empty()) << "an index outside the table is ignored";
  // The index is valid but 500 gold does not cover 1200, so this time the order is announced as
  // failed.
  FTM::PlaceGameProductOrder(2);
  EXPECT_EQ(recorder.heard.back(), Message("Purchase_GameProduct", "Failed"));
  // 500 + 1000 gives 1500 gold. The order takes 1200 and its reward returns 100, which leaves 400.
  WalletManager::EarnToWallet("gold", 1000);
  FTM::PlaceGameProductOrder(2);
  EXPECT_EQ(recorder.heard.back(), Message("Purchase_GameProduct", "Succeeded"));
  EXPECT_TRUE(InventoryManager::Owns("WF_Skin_knight")) << "the key keeps its case, so the skin catalogue sees it";
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 1500 - 1200 + 100);
}

}  // namespace
