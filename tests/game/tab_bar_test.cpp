// The tab bar of the playing scene: one panel at a time, a second tap closes it, each tab's On/Off look
// follows its panel, the scenery button closes them all, and the push closes everything.
#include <gtest/gtest.h>

#include <string>

#include "run/dismount_manager.h"
#include "ui/tag_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using UI::TagManager;

namespace {

class TabBarTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  static TagManager& tags() { return *TagManager::instance(); }
  // Which panels are open and which tabs look on, as a four-letter picture: P K V C, or '-'.
  static std::string Open() {
    std::string s;
    for (int i = 0; i < TagManager::kTabCount; ++i) s += tags().IsOpen(static_cast<TagManager::Tab>(i)) ? "PKVC"[i] : '-';
    return s;
  }
  static std::string Looks() {
    std::string s;
    const char* tabs[] = {"bt_props", "bt_kit", "bt_vehicle", "bt_character"};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* tab = AnyWidget(tabs[i]);
      bool on = tab->FindChild("On")->activeSelf(), off = tab->FindChild("Off")->activeSelf();
      EXPECT_NE(on, off) << tabs[i] << " shows exactly one look";
      s += on ? "PKVC"[i] : '-';
    }
    return s;
  }
};

TEST_F(TabBarTest, OnePanelAtATimeAndASecondTapClosesIt) {
  ASSERT_NE(TagManager::instance(), nullptr);
  EXPECT_EQ(Open(), "P---") << "the prop list is open as the scene starts";
  EXPECT_EQ(Looks(), "P---");
  struct Step {
    const char* tap;
    const char* open;
  };
  const Step steps[] = {{"bt_kit", "-K--"}, {"bt_kit", "----"}, {"bt_vehicle", "--V-"}, {"bt_character", "---C"},
                        {"bt_props", "P---"}, {"bt_props", "----"}, {"bt_props", "P---"},
                        {"SelectBackGroundButton", "----"}, {"CloseButton", "----"},  // the scenery popup covers the tabs
                        {"bt_vehicle", "--V-"}};
  for (const Step& s : steps) {
    Tap(s.tap);
    EXPECT_EQ(Open(), s.open) << "after " << s.tap;
    EXPECT_EQ(Looks(), s.open) << "after " << s.tap;
  }
}

TEST_F(TabBarTest, ThePushClosesThePanelsAndTheNextRunStartsClosed) {
  Tap("bt_kit");
  ASSERT_EQ(Open(), "-K--");
  PressOn("bt_start");
  RunFrames(10);
  Release();
  ASSERT_EQ(Game::DismountManager::instance()->dismountPhase, Game::DismountManager::DismountPhase::PLAYING);
  EXPECT_EQ(Open(), "----");
  EXPECT_EQ(Looks(), "----");
  EXPECT_EQ(Widget("bt_props"), nullptr) << "the tabs leave with the start view";
  Game::DismountManager::instance()->ResetDismount();
  RunFrames(2);
  EXPECT_NE(Widget("bt_props"), nullptr);
  EXPECT_EQ(Open(), "----");
  Tap("bt_props");
  EXPECT_EQ(Open(), "P---");
}

}  // namespace
