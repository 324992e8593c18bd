/*
 * Runs the wallet, the inventory, the starter pack and the coin label against the real key-value
 * store and message queue. A successful change is checked from up to three sides: the return code,
 * the text stored under a GSM_ key, and what a RecordingReceiver writes into a list on the
 * matching channel. Receivers are subscribed before the calls they are to hear. Balances and
 * ownership live in the store, while subscriptions belong to the process, and the starter pack
 * test relies on that split to imitate a second launch.
 */
#include <climits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/templates.h"
#include "engine/ui/text.h"
#include "framework/economy/coin_label.h"
#include "framework/economy/game_starter.h"
#include "framework/economy/inventory_manager.h"
#include "framework/economy/wallet_manager.h"
#include "framework/framework_fixture.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/game_setting_manager.h"

namespace {

using Vorlo::InventoryManager;
using Vorlo::MessageQueue;
using Vorlo::WalletManager;
using wftest::RecordingReceiver;
using RC = Vorlo::DataTypes::ReturnCode;
using Heard = std::vector<std::string>;

class EconomyTest : public wftest::FrameworkTest {};

TEST_F(EconomyTest, WalletCodesBalancesAndAnnouncements) {
  Heard heard;
  // The receiver keeps a bare pointer to the list, so the list is declared first and outlives it.
  RecordingReceiver r("W", &heard);
  MessageQueue::Subscribe("WalletUpdateNotificationChannel", &r);
  EXPECT_EQ(WalletManager::EarnToWallet("gold", 100), RC::OK);
  // One more than the balance of 100 is refused with a warning code, and nothing is taken: the
  // next line still reads 100.
  EXPECT_EQ(WalletManager::DeduceFromWallet("gold", 101), RC::WARNING_NOT_SUFFICIENT);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 100);
  EXPECT_EQ(WalletManager::DeduceFromWallet("gold", 100), RC::OK);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 0);
  // Taking 0 from an empty wallet counts as a success and is announced, which is where "gold -0"
  // in the expected list comes from.
  EXPECT_EQ(WalletManager::DeduceFromWallet("gold", 0), RC::OK);
  EXPECT_EQ(WalletManager::EarnToWallet("gold", -1), RC::ERROR_WRONG_PARAMETER);
  EXPECT_EQ(WalletManager::DeduceFromWallet("gold", -1), RC::ERROR_WRONG_PARAMETER);
  // Only the three accepted calls appear; the overdraft and both negative amounts leave no
  // message. A message carries the currency and the signed change, not the new balance.
  EXPECT_EQ(heard, (Heard{"W:gold +100", "W:gold -100", "W:gold -0"}));
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_WalletKey_gold"), "0");

  // A currency nobody configured works from 0.
  EXPECT_EQ(WalletManager::EarnToWallet("gem", 5), RC::OK);
  EXPECT_EQ(WalletManager::GetInWallet("gem"), 5);
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_WalletKey_gem"), "5");
}

TEST_F(EconomyTest, EarningPastTheIntRangeIsRefused) {
  // Leaves room for exactly 10 more. Earning 11 must fail without touching the balance, and
  // earning 10 must land on INT_MAX itself, so the upper limit is inclusive.
  ASSERT_EQ(WalletManager::EarnToWallet("gold", INT_MAX - 10), RC::OK);
  EXPECT_EQ(WalletManager::EarnToWallet("gold", 11), RC::ERROR_WRONG_PARAMETER);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), INT_MAX - 10);
  EXPECT_EQ(WalletManager::EarnToWallet("gold", 10), RC::OK);
  EXPECT_EQ(WalletManager::GetInWallet("gold"), INT_MAX);
}

TEST_F(EconomyTest, ConfiguredCurrenciesAreDeclaredAtFirstUse) {
  // A source of its own for this test; the one the configuration installed at start-up goes back after.
  struct Swap {
    // The setter returns the source it replaces, so this one initialiser both installs the test's
    // table and saves the old one. The destructor puts the old one back even when an ASSERT leaves
    // the test early.
    std::function<WalletManager::CurrencyDefaults()> installed = WalletManager::SetCurrencyDefaultsSource([] {
      return WalletManager::CurrencyDefaults{{"gold", 100}, {"ruby", 3}, {"debt", -5}, {"  ", 7}};
    });
    ~Swap() { WalletManager::SetCurrencyDefaultsSource(installed); }
  } swap;
  ASSERT_TRUE(swap.installed) << "the configuration connects the wallet at start-up";
  engine::KeyValueStore::SetString("GSM_WalletKey_ruby", "40");  // a balance from an earlier launch wins
  // The first balance this test asks for. The replacement source and the stored ruby balance must
  // both be in place before it, because the defaults are taken up at first use.
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 100);
  EXPECT_TRUE(Vorlo::GameSettingManager::DoesWalletKeyExist("ruby"));
  EXPECT_EQ(WalletManager::GetInWallet("ruby"), 40);
  // A negative default does not declare its currency: debt at -5 stays unknown, while ruby next to
  // it is accepted.
  EXPECT_FALSE(Vorlo::GameSettingManager::DoesWalletKeyExist("debt"));
  EXPECT_FALSE(engine::KeyValueStore::HasKey("GSM_WalletKey_gold")) << "defaults are not written";
}

TEST_F(EconomyTest, InventoryEarnsOnceAndAnnounces) {
  Heard heard;
  RecordingReceiver priv("P", &heard), pub("N", &heard);
  MessageQueue::Subscribe("InventoryManagerNewItemPrivateChannel", &priv);
  MessageQueue::Subscribe("InventoryManagerNewItemNotificationChannel", &pub);
  EXPECT_FALSE(InventoryManager::Owns("WF_Kit_rocket"));
  // Existing as a key and being owned are separate: the key is known here although Owns has just
  // answered false.
  EXPECT_TRUE(Vorlo::GameSettingManager::DoesInventoryKeyExist("WF_Kit_rocket"));
  EXPECT_EQ(InventoryManager::EarnInventoryKey("WF_Kit_rocket", true), RC::OK);
  // Earning an owned item again still returns OK but sends nothing, so the rocket shows up only
  // once per channel below.
  EXPECT_EQ(InventoryManager::EarnInventoryKey("WF_Kit_rocket", true), RC::OK);
  // With false as the second argument only the notification channel stays quiet; the private
  // channel still hears about the item.
  EXPECT_EQ(InventoryManager::EarnInventoryKey("WF_Kit_quiet", false), RC::OK);
  EXPECT_TRUE(InventoryManager::Owns("WF_Kit_rocket"));
  EXPECT_TRUE(InventoryManager::Owns("WF_Kit_quiet"));
  // Both receivers share one list, so this also fixes the order: the private channel is told
  // before the public one.
  EXPECT_EQ(heard, (Heard{"P:WF_Kit_rocket", "N:WF_Kit_rocket", "P:WF_Kit_quiet"}));
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_InventoryKey_WF_Kit_rocket"), "true");
}

TEST_F(EconomyTest, StarterPackIsGrantedOnceAcrossTwoStarts) {
  const Heard pack = {"WF_Skin_default", "WF_Vehicle_default", "WF_Map_map001", "WF_Map_map002",
                      "WF_Map_map003",   "WF_Map_map004",      "WF_Kit_none"};
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    engine::ProcessState::ResetAll();  // a new launch: process state goes, the store stays
    Heard priv, pub;
    // The names are empty, so each record begins with a bare colon. That is why the expected
    // entries are built as ":" plus the key.
    RecordingReceiver p("", &priv), n("", &pub);
    MessageQueue::Subscribe("InventoryManagerNewItemPrivateChannel", &p);
    MessageQueue::Subscribe("InventoryManagerNewItemNotificationChannel", &n);
    Vorlo::GameStarter::DistributeStarterInventoryItem();
    Heard expected;
    // On the second start the store already holds the pack, so both lists must stay empty although
    // every item is still owned.
    if (start == 0)
      for (auto& k : pack) expected.push_back(":" + k);
    // Comparing whole lists makes the order of the grants part of the check, not just their
    // presence.
    EXPECT_EQ(priv, expected);
    EXPECT_EQ(pub, expected);
    for (auto& k : pack) EXPECT_TRUE(InventoryManager::Owns(k)) << k;
  }
  // This test does not switch info lines on, so the line is expected only in builds where
  // kDebugEnabled is true.
  EXPECT_EQ(Logged("Distributing the starter pack for users..."), Vorlo::Contemplator::kDebugEnabled);
}

TEST_F(EconomyTest, CoinLabelShowsTheBalanceAndFollowsTheChannel) {
  // Earned before the label exists, so the "30" below has to come from reading the wallet and
  // cannot come from a message.
  WalletManager::EarnToWallet("gold", 30);
  auto* g = engine::GameObject::Create("txt_gold");
  auto* text = g->AddComponent<engine::Text>();
  // With no coin name or label name given, the component shows gold and writes to the Text on its
  // own object, which is already there.
  g->AddComponent<Vorlo::CoinLabel>();
  EXPECT_EQ(text->text, "30");
  WalletManager::EarnToWallet("gold", 250);
  EXPECT_EQ(text->text, "280");
  WalletManager::DeduceFromWallet("gold", 80);
  EXPECT_EQ(text->text, "200");

  // From content: another currency, written to a child's label.
  auto t = engine::Templates::Parse(R"({"name": "gemPanel",
      "components": [{"type": "CoinLabel", "coinName": "gem", "coinLabel": "txt_gem"}],
      "children": [{"name": "txt_gem", "components": [{"type": "Text"}]}]})");
  ASSERT_TRUE(t);
  engine::GameObject* panel = engine::Instantiate(*t);
  ASSERT_TRUE(panel);
  auto* gemText = panel->transform().Find("txt_gem")->gameObject()->GetComponent<engine::Text>();
  ASSERT_TRUE(gemText);
  EXPECT_EQ(gemText->text, "0");
  WalletManager::EarnToWallet("gem", 4);
  EXPECT_EQ(gemText->text, "4");
  // The gem message went out on the same channel, so this shows that the gold label ignores other
  // currencies.
  EXPECT_EQ(text->text, "200");

  // Once its label is gone the coin label ignores later messages; once itself is gone it is dropped.
  engine::DestroyImmediate(panel->transform().GetChild(0)->gameObject());
  engine::DestroyImmediate(g);
  // Cleared after the destruction, so that only warnings raised by the two pushes below are
  // counted.
  warnings.clear();
  EXPECT_EQ(WalletManager::EarnToWallet("gem", 1), RC::OK);
  EXPECT_EQ(WalletManager::EarnToWallet("gold", 1), RC::OK);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
