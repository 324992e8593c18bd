// The HUD's kit button: a kit fires once per run, and the next run's kit is fresh.
#include <gtest/gtest.h>

#include <string>

#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "run/dismount_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/selection_popups.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

// A kit with no gadget of its own: only the once-per-run rule of the base.
class StrapKit : public Character::Kit {
 public:
  WF_COMPONENT_NAME(StrapKit)
};
WF_REGISTER_COMPONENT(StrapKit);

// A bare kit (no gadget of its own) from a test content folder, chosen as the kit popup chooses.
class HudKitTest : public wftest::GameScreenTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    GameScreenTest::Configure(o);
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, std::string(WF_DEFAULT_CONTENT_DIR) + "/Tests/Kits"};
  }
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
    auto* popup = UI::PopupKitSelect::instance();
    ASSERT_NE(popup, nullptr);
    popup->selectedKit = "strap";
    Game::DismountManager::instance()->ResetDismount();
    RunFrames(3);
  }
};

TEST_F(HudKitTest, AKitIsUsedAtMostOncePerRun) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Character::Kit* kit = Character::KitManager::currentKit();
    ASSERT_NE(kit, nullptr) << "the test kit loads";
    PressOn("bt_start");  // the player's push: the meter swings, the release pushes
    RunFrames(18);
    Release();
    RunFrames(2);
    ASSERT_TRUE(Widget("bt_usekit")) << "a usable kit shows its button in the run";
    Tap("bt_usekit");
    EXPECT_FALSE(kit->IsKitUsable());
    EXPECT_FALSE(Widget("bt_usekit")) << "the button goes with the use";
    RunFrames(30);
    EXPECT_FALSE(Widget("bt_usekit")) << "and does not come back in this run";
    Game::DismountManager::instance()->CompleteDismount();
    RunFrames(3);
    Tap("bt_again");  // the results screen's replay builds the next run
    RunFrames(3);
    ASSERT_NE(Character::KitManager::currentKit(), nullptr);
    EXPECT_TRUE(Character::KitManager::currentKit()->IsKitUsable()) << "the next run's kit is fresh";
  }
}

}  // namespace
