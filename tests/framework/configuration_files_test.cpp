// Configuration resources: the product table and currency defaults, ad settings and scene settings, each
// with its fallbacks when the resource is missing or malformed, and the shipped files.
#include <gtest/gtest.h>

#include "framework/configuration/ad_configuration.h"
#include "framework/configuration/product_configuration.h"
#include "framework/configuration/scene_configuration.h"
#include "framework/configuration_temp_content.h"
#include "framework/economy/wallet_manager.h"
#include "support/engine_fixture.h"

namespace {

using namespace Vorlo;
using Vorlo::Configuration::AdConfiguration;
using Vorlo::Configuration::ProductConfiguration;
using Vorlo::Configuration::SceneConfiguration;
using Currencies = std::vector<std::pair<std::string, int>>;

// Each test writes the resources it needs into its own content folder before the engine starts.
class ConfigurationTest : public wftest::EngineTest {
 protected:
  // The test's folder is the only root, so a resource that a test does not write is missing
  // instead of being found among the shipped files.
  void Configure(engine::EngineOptions& o) override { o.contentRoots = {content.root()}; }
  void Use(std::string_view file, std::string_view text) { content.Write(file, text); }
  wftest::TempContent content;
};

// Flattens a product into one comparable line, the price first and then the rewards in order, such
// as "100 gold: InventoryKey 'wf_skin_x' 5 gold".
std::string Rewards(const FTM::Product& p) {
  std::string s = p.price->GetInfo() + ":";
  for (auto& r : p.rewards) s += " " + r->GetInfo();
  return s;
}

TEST_F(ConfigurationTest, ATableRowWithAPriceAndARewardIsAProduct) {
  // The leading p or r of a heading makes the column a price or a reward. Rows two to four are
  // dropped for a zero price, an empty price and no reward. The last row stays because its key
  // alone is a reward, even though "abc" is no amount.
  Use("game_products.csv",
      "pgold,rinventory_key,rgold\n"
      "100,wf_skin_x,5\n"
      "0,wf_skin_x,5\n"
      ",wf_skin_x,5\n"
      "100,,\n"
      "100,WF_Skin_Knight ,abc\n");
  const auto& products = ProductConfiguration::gameProducts();
  EXPECT_EQ(ProductConfiguration::currencies(), (Currencies{{"gold", 0}}));
  ASSERT_EQ(products.size(), 2u) << "a zero or empty price, or no reward, is not a product";
  EXPECT_EQ(Rewards(products[0]), "100 gold: InventoryKey 'wf_skin_x' 5 gold");
  EXPECT_EQ(Rewards(products[1]), "100 gold: InventoryKey 'WF_Skin_Knight'") << "keys keep their case; bad amounts are skipped";
}

TEST_F(ConfigurationTest, HeaderRolesPricesAndRewards) {
  // Headings are matched without regard to case or spaces, so " P Gold " and "rgold" both mean
  // gold. "Name", "p" and "x gold" have no role and add no currency.
  Use("game_products.csv",
      "Name, P Gold ,p rv,  r GEMS,rinventory_key,r rv,p,x gold,rgold\n"
      "a,10,,3,,,,,\n"        // gold price, gem reward
      "b,10,2,3,,,,,\n"       // a later valid price replaces an earlier one
      "c,-4,x,3,,,,,\n"       // no valid price
      "d,,1,,k,9,,,\n"        // rewarded-video price, key; an "rv" reward is not a currency
      "e,7,,0,,,,,2\n"        // zero reward skipped, gold reward kept
      "f,7\n");               // short row: no reward
  // Currencies come in order of first appearance, and "rv" is not among them although it can be a
  // price.
  EXPECT_EQ(ProductConfiguration::currencies(), (Currencies{{"gold", 0}, {"gems", 0}}));
  std::vector<std::string> got;
  for (auto& p : ProductConfiguration::gameProducts()) got.push_back(Rewards(p));
  // Rows a, b, d and e remain. In row b the price of 2 in the later "p rv" column replaces the 10
  // gold, giving "2 RVs: 3 gems".
  EXPECT_EQ(got, (std::vector<std::string>{"10 gold: 3 gems", "2 RVs: 3 gems", "1 RVs: InventoryKey 'k'",
                                           "7 gold: 2 gold"}));
}

TEST_F(ConfigurationTest, CurrencyDefaultsGiveANewPlayerTheirStartingBalance) {
  struct Case {
    const char* xml;
    int gold;
  };
  // The element may sit at any depth and its text is trimmed, but it must occur exactly once: two
  // equal entries of 100 still give 0. Negative amounts, words and a name in another case also
  // give 0.
  const Case cases[] = {
      {"<c><gold>100</gold></c>", 100},
      {"<c><deep><er><gold> 100 </gold></er></deep></c>", 100},
      {"<c><gold>100</gold><gold>100</gold></c>", 0},
      {"<c><gold>-5</gold></c>", 0},
      {"<c><gold>lots</gold></c>", 0},
      {"<c><Gold>100</Gold></c>", 0},
  };
  // The header alone makes gold a currency; no product row is needed.
  Use("game_products.csv", "pgold,rgold\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    Use("currency_default_values.xml", c.xml);
    // Restarted in each turn so that the rewritten file is read afresh and the player is new
    // again; the 100 of one case must not show up in the next.
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(engine::Engine::Get().options());
    EXPECT_EQ(WalletManager::GetInWallet("gold"), c.gold);
  }
}

TEST_F(ConfigurationTest, MissingOrMalformedProductResourcesFallBackWithAWarning) {
  Use("currency_default_values.xml", "<c><gold>100</gold>");  // not closed
  // Neither resource is usable here: the XML lacks its closing tag and the table was never
  // written. Each failure gets its own warning, and neither hides the other.
  EXPECT_TRUE(ProductConfiguration::gameProducts().empty());
  EXPECT_TRUE(ProductConfiguration::currencies().empty());
  EXPECT_TRUE(Logged("Vorlo caught an error: The resource 'currency_default_values' is not well-formed XML"));
  EXPECT_TRUE(Logged("Vorlo caught an error: The resource 'game_products' could not be found"));
  EXPECT_EQ(WalletManager::GetInWallet("gold"), 0) << "currencies still work from 0";
}

TEST_F(ConfigurationTest, SceneSettingsOverrideOnlyWithText) {
  // Covers a blank element, a plain override, a nested element that comes before a second one of
  // the same name, and a path that climbs out with "..".
  Use("scene_config.xml",
      "<cfg><Home>  </Home><Shop>Bazaar</Shop><group><PausePrefabResourcePath>UI/MyPause</PausePrefabResourcePath>"
      "</group><PausePrefabResourcePath>UI/Second</PausePrefabResourcePath>"
      "<RateUsPrefabResourcePath>../../etc/passwd</RateUsPrefabResourcePath></cfg>");
  EXPECT_EQ(SceneConfiguration::Str_HomeSceneName(), "HomeScene") << "a blank element keeps the default";
  EXPECT_EQ(SceneConfiguration::Str_ShopSceneName(), "Bazaar");
  EXPECT_EQ(SceneConfiguration::Str_PausePrefabResourcePath(), "UI/MyPause") << "the first occurrence counts";
  EXPECT_EQ(SceneConfiguration::Str_RateUsPrefabResourcePath(), "UI/RateUsPrefab") << "paths stay in the content";
  EXPECT_EQ(SceneConfiguration::Str_LoadingIndicatorResourcePath(), "UI/LoadingIndicatorPrefab");
  // The blank, repeated, missing and refused settings give a single warning between them.
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ConfigurationTest, SceneSettingsWithoutAReadableResourceKeepEveryDefault) {
  // The empty string stands for no file at all. In the second text the Home element is complete,
  // yet the unclosed root means nothing is taken from it, so the default stays.
  for (const char* xml : {"", "<a><Home>Elsewhere</Home>", "not xml at all <<<"}) {
    SCOPED_TRACE(xml);
    if (*xml) Use("scene_config.xml", xml);
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(engine::Engine::Get().options());
    // Cleared after the restart so that the count below covers only the reading of the scene
    // settings.
    warnings.clear();
    EXPECT_EQ(SceneConfiguration::Str_HomeSceneName(), "HomeScene");
    EXPECT_EQ(SceneConfiguration::Str_GameOverPrefabResourcePath(), "UI/GameOverPrefab");
    // Two settings were asked for but one warning was written, so the failed reading is not
    // repeated for each getter.
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(warnings[0].rfind("Vorlo caught an error: ", 0), 0u) << warnings[0];
  }
}

TEST_F(ConfigurationTest, AdSettingsKeepWhatWasReadBeforeAFailure) {
  // IDs are collected in document order at any depth, trimmed, with blanks left out. The
  // interstitial cool-down is read before the missing rewarded one ends the reading, so 12.5 is
  // kept while the other two stay at 60.
  Use("ad_config.xml",
      "<ads><AndroidApplovinRewardedAdUnitId>r1</AndroidApplovinRewardedAdUnitId>"
      "<x><AndroidApplovinRewardedAdUnitId> r2 </AndroidApplovinRewardedAdUnitId></x>"
      "<AndroidApplovinRewardedAdUnitId>  </AndroidApplovinRewardedAdUnitId>"
      "<AndroidAdmobBannerAdUnitId>b1</AndroidAdmobBannerAdUnitId>"
      "<MaxSdkKey>key</MaxSdkKey><afterInterstitialAdCoolDown>12.5</afterInterstitialAdCoolDown></ads>");
  EXPECT_EQ(AdConfiguration::GetAdIDs(MediationNetwork::Applovin, AdsType::Rewarded),
            (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(AdConfiguration::GetAdIDs(MediationNetwork::Admob, AdsType::Banner), std::vector<std::string>{"b1"});
  EXPECT_TRUE(AdConfiguration::GetAdIDs(MediationNetwork::Applovin, AdsType::Banner).empty());
  EXPECT_EQ(AdConfiguration::MaxSdkKey(), "key");
  EXPECT_FLOAT_EQ(AdConfiguration::GetFullScreenAdCoolDownAfter(AdsType::Interstitial), 12.5f);
  EXPECT_FLOAT_EQ(AdConfiguration::GetFullScreenAdCoolDownAfter(AdsType::Rewarded), 60);
  EXPECT_FLOAT_EQ(AdConfiguration::GetFullScreenAdCoolDownAfter(AdsType::OpenApp), 60);
  EXPECT_TRUE(Logged("Vorlo caught an error: The element 'afterRewardedAdCoolDown' is missing"));

  // Drops the warning about the missing element, so the comparison below sees only the one caused
  // by asking for a banner.
  warnings.clear();
  // Banners are not full-screen ads, so they get 0 and a warning instead of the default of 60.
  EXPECT_EQ(AdConfiguration::GetFullScreenAdCoolDownAfter(AdsType::Banner), 0);
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "Unknown AdsType passed to GetCoolDownAfter or AdsType is not fullscreen ads. Returning 0."});
}

TEST_F(ConfigurationTest, AdSettingsWithoutAResourceHaveNoIdsAndDefaultCoolDowns) {
  // No ad_config.xml is written, so this shows the state before anything is read: no IDs, an empty
  // key and 60 seconds.
  EXPECT_TRUE(AdConfiguration::GetAdIDs(MediationNetwork::Applovin, AdsType::Interstitial).empty());
  EXPECT_EQ(AdConfiguration::MaxSdkKey(), "");
  EXPECT_FLOAT_EQ(AdConfiguration::afterOpenAppAdCoolDown(), 60);
  EXPECT_TRUE(Logged("Vorlo caught an error: The resource 'ad_config' could not be found"));
}

TEST_F(ConfigurationTest, AnUnparsableCoolDownStopsTheReading) {
  Use("ad_config.xml",
      "<a><MaxSdkKey>k</MaxSdkKey><afterInterstitialAdCoolDown>soon</afterInterstitialAdCoolDown>"
      "<afterRewardedAdCoolDown>5</afterRewardedAdCoolDown><afterOpenAppAdCoolDown>5</afterOpenAppAdCoolDown></a>");
  EXPECT_FLOAT_EQ(AdConfiguration::afterInterstitialAdCoolDown(), 60);
  // The file does hold a valid 5 here, but the reading stopped at "soon" in the interstitial
  // element, so the default of 60 remains.
  EXPECT_FLOAT_EQ(AdConfiguration::afterRewardedAdCoolDown(), 60);
  EXPECT_TRUE(Logged("'soon' is not a number of seconds"));
}

// The files the game ships.
class ShippedConfigurationTest : public wftest::EngineTest {};

TEST_F(ShippedConfigurationTest, ReadWithoutAWarning) {
  // Values are pinned to the shipped files, so a change to the starting gold or the number of
  // products needs a change here too.
  EXPECT_EQ(ProductConfiguration::currencies(), (Currencies{{"gold", 500}}));
  EXPECT_EQ(ProductConfiguration::gameProducts().size(), 5u);
  EXPECT_EQ(SceneConfiguration::Str_HomeSceneName(), "HomeScene");
  // Only Applovin is required to have IDs for all four ad types; another network would be added to
  // this list.
  for (MediationNetwork n : {MediationNetwork::Applovin})
    for (AdsType t : {AdsType::Interstitial, AdsType::Banner, AdsType::Rewarded, AdsType::OpenApp})
      EXPECT_FALSE(AdConfiguration::GetAdIDs(n, t).empty()) << ToString(t);
  EXPECT_FALSE(AdConfiguration::MaxSdkKey().empty());
  // Differs from the default of 60, which shows that the value came from the file.
  EXPECT_FLOAT_EQ(AdConfiguration::afterOpenAppAdCoolDown(), 30);
  // Stays last, because a resource that is read on first use can warn only after the getters above
  // have run.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ShippedConfigurationTest, ANewPlayersWalletHoldsTheConfiguredGoldWithNoWiringByHand) {
  // The wallet is asked first, with no call to ProductConfiguration before it, so the configured
  // 500 has to reach it without help from the test.
  EXPECT_EQ(Vorlo::WalletManager::GetInWallet("gold"), 500);
}

}  // namespace
