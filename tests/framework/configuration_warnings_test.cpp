// A broken configuration is never silent, whatever the build type: the warning is written as a warning
// (not an information line, which release builds drop), and a new player starts on the fallback balance.
#include <gtest/gtest.h>

#include "framework/configuration/product_configuration.h"
#include "framework/configuration_temp_content.h"
#include "framework/economy/wallet_manager.h"
#include "support/engine_fixture.h"

namespace {

class BrokenConfigurationTest : public wftest::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    content.Copy(wftest::ShippedContent() / "game_products.csv", "game_products.csv");
    // The shipped defaults cut short, as a failed download or a bad edit leaves them.
    content.Write("currency_default_values.xml", "<?xml version=\"1.0\"?>\n<CurrencyDefaults>\n  <gold>500</go");
    o.contentRoots = {content.root()};
  }
  void AfterInit() override { Vorlo::Configuration::ProductConfiguration::ConnectWallet(); }
  wftest::TempContent content;
};

}  // namespace

TEST_F(BrokenConfigurationTest, ANewPlayerStartsOnTheFallbackAndAWarningIsWrittenInEveryBuild) {
  EXPECT_EQ(Vorlo::WalletManager::GetInWallet("gold"), 0) << "a malformed file gives every currency 0";
  bool warned = false;
  for (const std::string& w : warnings)
    warned = warned || w.find("Vorlo caught an error: The resource 'currency_default_values' is not well-formed XML") !=
                           std::string::npos;
  EXPECT_TRUE(warned) << "the warning is a warning line";
  // The shipped table still names gold as a currency: only its default fell back.
  ASSERT_FALSE(Vorlo::Configuration::ProductConfiguration::currencies().empty());
  EXPECT_EQ(Vorlo::Configuration::ProductConfiguration::currencies().front().first, "gold");
}
