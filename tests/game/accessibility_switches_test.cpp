// The accessibility switches in the settings dialog: each flips through a click on its row, is written to
// the save and is still set after the game starts again; the larger-text switch grows the HUD's and the
// dialogs' labels at once; the dialog with every switch fits a phone, a desktop and a wide screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "accessibility_fixture.h"
#include "engine/core/kv_store.h"
#include "engine/platform/presentation.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "ui/accessibility_switches.h"

using Wreckfall::UI::AccessibilitySwitches;
using Wreckfall::UI::AccessSwitch;

namespace {

// Ties one row of the dialog to its enum value and its key in the save, so a test can check the
// widget, the game's state and the stored text against each other. The key is spelt out again here
// on purpose: a key renamed in the game fails the stored-value checks below.
struct Row {
  const char* row;
  AccessSwitch which;
  const char* storeKey;
};
const Row kRows[] = {
    {"Row_NoGore", AccessSwitch::NoGore, "GSM_SettingKey_noGore"},
    {"Row_NoShake", AccessSwitch::NoShake, "GSM_SettingKey_noShake"},
    {"Row_ReducedFlashing", AccessSwitch::ReducedFlashing, "GSM_SettingKey_reducedFlashing"},
    {"Row_ColourSafe", AccessSwitch::ColourSafe, "GSM_SettingKey_colourSafe"},
    {"Row_LargerText", AccessSwitch::LargerText, "GSM_SettingKey_largerText"},
};

// Reads the state off the dialog's own widgets, apart from what AccessibilitySwitches reports, so
// that a picture out of step with the setting is noticed.
class AccessSwitchTest : public wftest::AccessibilityTest {
 protected:
  // What the row's switch shows while the dialog is open.
  bool ShowsOn(const char* row) {
    engine::GameObject* toggle = Widget(row)->FindChild("bt_toggle");
    bool on = toggle->FindChild("on")->activeSelf(), off = toggle->FindChild("off")->activeSelf();
    EXPECT_NE(on, off) << row << " shows exactly one state";
    return on;
  }
};

// Goes through the switches three times: turned on from a fresh save, read back after a restart,
// then turned off and restarted again. The order matters, as each pass starts from what the one
// before it left in the save.
TEST_F(AccessSwitchTest, EachSwitchFlipsFromItsRowIsStoredAndSurvivesARestart) {
  OpenScene("PlayingScene");
  // Switches stay on as the loop moves along, so the check that the next one is still off also
  // catches a row that turned on a later row's switch. The check after the loop catches one that
  // turned off an earlier switch.
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.row);
    EXPECT_FALSE(AccessibilitySwitches::IsOn(r.which)) << "off until the player turns it on";
    // An untouched switch has no key at all, which is a different state from the "false" stored
    // after it is flipped back.
    EXPECT_FALSE(engine::KeyValueStore::HasKey(r.storeKey));
    FlipInDialog(r.row);
    EXPECT_TRUE(AccessibilitySwitches::IsOn(r.which));
    EXPECT_EQ(engine::KeyValueStore::GetString(r.storeKey), "true");
  }
  for (const Row& other : kRows) EXPECT_TRUE(AccessibilitySwitches::IsOn(other.which)) << "each row flips only its own";

  // Called without a folder, Restart keeps the data folder of the running engine, so the game
  // comes up on the save just written.
  Restart();
  OpenScene("HomeScene");
  ASSERT_NE(Wreckfall::UI::UIManager::ShowSettingDialog(), nullptr);
  RunFrames(20);
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.row);
    EXPECT_TRUE(AccessibilitySwitches::IsOn(r.which)) << "read back from the save";
    EXPECT_TRUE(ShowsOn(r.row));
  }
  // FlipInDialog opens a dialog itself and ends by checking that no SettingDialog is left, so the
  // one opened for reading has to go first.
  engine::DestroyImmediate(Widget("SettingDialog"));

  // The second flip of each row takes it from on to off. Below, the key must hold "false" instead
  // of still holding "true".
  for (const Row& r : kRows) FlipInDialog(r.row);
  Restart();
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.row);
    EXPECT_FALSE(AccessibilitySwitches::IsOn(r.which));
    EXPECT_EQ(engine::KeyValueStore::GetString(r.storeKey), "false");
  }
}

// The switch is set from code here, with no click on the row, and the open dialog has one frame to
// follow it.
TEST_F(AccessSwitchTest, TheDialogShowsAChangeMadeWhileItIsOpen) {
  OpenScene("HomeScene");
  ASSERT_NE(Wreckfall::UI::UIManager::ShowSettingDialog(), nullptr);
  RunFrames(20);
  EXPECT_FALSE(ShowsOn("Row_NoShake"));
  AccessibilitySwitches::Set(AccessSwitch::NoShake, true);
  RunFrames(1);
  EXPECT_TRUE(ShowsOn("Row_NoShake"));
}

// The size each label under the roots was drawn at: those drawn at all, and not a scrolling list's cards
// (which keep the size they are made with).
std::map<engine::Text*, int> DrawnSizes(std::initializer_list<engine::GameObject*> roots) {
  // Drawn sizes come from the last drawing, so a frame is rendered first; otherwise a change of
  // the switch could be measured with the old sizes.
  engine::RenderNow();
  std::map<engine::Text*, int> out;
  for (engine::GameObject* root : roots)
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>())
      if (!t->text.empty() && t->drawnFontSize() > 0 && !t->gameObject()->GetComponentInParent<engine::ScrollRect>())
        out[t] = t->drawnFontSize();
  return out;
}

TEST_F(AccessSwitchTest, LargerTextGrowsTheHudAndDialogLabelsAtOnceAndShrinksThemBack) {
  OpenScene("PlayingScene");
  ASSERT_NE(Wreckfall::UI::UIManager::ShowPauseDialog(), nullptr);
  RunFrames(20);
  engine::GameObject* hud = Widget("UIGamePlayManager");
  engine::GameObject* pause = Widget("PauseDialog");
  ASSERT_TRUE(hud && pause);
  // Each screen is measured normal, larger and normal again. The switch is off at the end of each
  // round, so the second screen also starts from its normal sizes.
  for (engine::GameObject* screen : {hud, pause}) {
    SCOPED_TRACE(screen->name());
    auto before = DrawnSizes({screen});
    ASSERT_GE(before.size(), 3u);
    AccessibilitySwitches::Set(AccessSwitch::LargerText, true);
    RunFrames(1);
    auto larger = DrawnSizes({screen});
    size_t grown = 0;
    for (auto& [label, size] : before) {
      // A label that is no longer drawn is missing from the new map, and operator[] then gives 0,
      // so it fails here as having shrunk.
      EXPECT_GE(larger[label], size) << label->text << ": never smaller";
      grown += larger[label] > size;
    }
    // At least three quarters must grow, in whole numbers: of 8 labels, 6 pass (24 >= 24) and 5 do
    // not (20 < 24).
    EXPECT_GE(grown * 4, before.size() * 3) << "most labels have the room to grow";
    AccessibilitySwitches::Set(AccessSwitch::LargerText, false);
    RunFrames(1);
    // Comparing whole maps also fails when a label has appeared or gone, not just when a size
    // differs.
    EXPECT_EQ(DrawnSizes({screen}), before) << "back to the sizes the screen was made with";
  }
  // The three-quarters rule above could let these two labels off, so each must grow strictly by
  // itself.
  for (const char* name : {"txt_score", "txt_best_score"}) {
    auto* t = Widget(name)->GetComponent<engine::Text>();
    int normal = DrawnSizes({Widget(name)})[t];
    AccessibilitySwitches::Set(AccessSwitch::LargerText, true);
    RunFrames(1);
    EXPECT_GT(DrawnSizes({Widget(name)})[t], normal) << name;
    AccessibilitySwitches::Set(AccessSwitch::LargerText, false);
    RunFrames(1);
  }
}

// The settings dialog with larger text, at every screen shape the game is made for.
struct Size {
  int w, h;
};
class SettingsFitTest : public wftest::AccessibilityTest, public ::testing::WithParamInterface<Size> {
 protected:
  // The base runs first to put the save in the test's own folder; the size goes into the fixture's
  // members, not into the options.
  void Configure(engine::EngineOptions& o) override {
    AccessibilityTest::Configure(o);
    screenWidth = GetParam().w;
    screenHeight = GetParam().h;
  }
};

TEST_P(SettingsFitTest, EveryRowAndSwitchIsOnThePanelAndThePanelOnScreen) {
  OpenScene("HomeScene");
  // Set before the dialog is opened, so the layout is judged with the larger text from the start.
  AccessibilitySwitches::Set(AccessSwitch::LargerText, true);
  engine::GameObject* dialog = Wreckfall::UI::UIManager::ShowSettingDialog();
  ASSERT_NE(dialog, nullptr);
  RunFrames(20);
  // The rectangles read below come from the layout, so it is brought up to date first.
  engine::UI::UpdateLayout();
  MaybeScreenshot("settings_large_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png");
  auto rectOf = [](engine::GameObject* g) { return g->GetComponent<engine::RectTransform>()->screenRect(); };
  // Half a pixel of slack absorbs rounding: an edge 0.4 outside passes, one 0.6 outside fails.
  auto inside = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.xMax() <= b.xMax() + 0.5f && a.yMax() <= b.yMax() + 0.5f;
  };
  engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  engine::Rect panel = rectOf(dialog->FindChild("Panel"));
  EXPECT_TRUE(inside(panel, screen));
  std::vector<engine::Rect> rows;
  for (engine::Transform* t : dialog->FindChild("Panel")->transform().children()) {
    engine::GameObject* g = t->gameObject();
    // rfind from position 0 can only match at the start, so this is a prefix test that passes over
    // the panel's other children.
    if (g->name().rfind("Row_", 0) != 0) continue;
    SCOPED_TRACE(g->name());
    engine::Rect r = rectOf(g);
    EXPECT_TRUE(inside(r, panel));
    EXPECT_TRUE(inside(rectOf(g->FindChild("bt_toggle")), screen));
    // Each row is held against those before it, which covers every pair once. Sharing up to a
    // pixel is allowed: with one row ending at y 50, a neighbour starting at 49.5 passes, while
    // one starting at 48 overlaps.
    for (const engine::Rect& q : rows)
      EXPECT_FALSE(r.x < q.xMax() - 1 && q.x < r.xMax() - 1 && r.y < q.yMax() - 1 && q.y < r.yMax() - 1) << "rows overlap";
    rows.push_back(r);
  }
  // Also keeps the loop from passing with nothing checked; a row added to the dialog or taken out
  // of it needs this count changed.
  EXPECT_EQ(rows.size(), 10u);
  engine::RenderNow();
  for (const char* row : {"Row_Sound", "Row_NoGore"})
    EXPECT_GT(dialog->FindChild(row)->FindChild("caption")->GetComponent<engine::Text>()->drawnFontSize(), 32)
        << row << ": a short caption has the room to grow";
  EXPECT_TRUE(inside(rectOf(dialog->FindChild("bt_close")), screen));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsFitTest,
                         ::testing::Values(Size{1280, 720}, Size{720, 1280}, Size{1080, 2400}, Size{2560, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "1280x720" with a plain x.
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
