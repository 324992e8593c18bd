// A window resized or a phone turned while a scene is up: the layout helpers lay the screens out again,
// so the home screen's map choice turns from a row into two columns and back, the wordmark leaves the top
// row to the gold counter, the push meter moves with the screen's height, and a notch that appears
// mid-scene pulls the controls in.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/scroll_rect.h"
#include "environment/map_manager.h"
#include "framework/ui/safe_area_setter.h"
#include "ui/choice_map_tag.h"
#include "ui/loading_indicator.h"
#include "ui_screen_fixture.h"

namespace {

class ScreenTurnTest : public wftest::GameScreenTest {
 protected:
  static engine::Rect RectOf(const char* name) {
    engine::UI::UpdateLayout();
    engine::GameObject* g = Widget(name);
    EXPECT_NE(g, nullptr) << name;
    return g ? g->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
  }
  void Turn(int w, int h) {
    engine::Screen::SetResolution(w, h);
    RunFrames(3);
  }
  static Wreckfall::UI::ChoiceMapTag& choice() { return *Wreckfall::UI::ChoiceMapTag::instance(); }
  // Cards 1 and 2 side by side; card 3 beside them in a row, under card 1 in two columns.
  static bool TwoColumns() {
    engine::Rect a = RectOf("bt_map_1"), b = RectOf("bt_map_2"), c = RectOf("bt_map_3");
    return std::abs(a.y - b.y) < 1 && std::abs(a.x - c.x) < 1 && c.y < a.y;
  }
  static bool OneRow() {
    engine::Rect a = RectOf("bt_map_1"), b = RectOf("bt_map_2"), c = RectOf("bt_map_3");
    return std::abs(a.y - b.y) < 1 && std::abs(a.y - c.y) < 1 && a.x < b.x && b.x < c.x;
  }
};

TEST_F(ScreenTurnTest, TheHomeScreenFollowsTheWindowBetweenLandscapeAndUpright) {
  OpenScene("HomeScene");
  RunFrames(3);
  ASSERT_TRUE(OneRow());
  auto* scroll = Widget("ChoiceMapTag")->GetComponent<engine::ScrollRect>();
  EXPECT_TRUE(scroll->horizontal);
  struct Case { int w, h; bool upright; };
  for (Case c : {Case{720, 1280, true}, Case{1280, 720, false}, Case{1080, 2400, true}, Case{2560, 1080, false}}) {
    Turn(c.w, c.h);
    EXPECT_EQ(TwoColumns(), c.upright) << c.w << "x" << c.h;
    EXPECT_EQ(OneRow(), !c.upright) << c.w << "x" << c.h;
    EXPECT_EQ(scroll->vertical, c.upright);
    engine::Rect cards = RectOf("ChoiceMapTag"), logo = RectOf("Logo"), hint = RectOf("txt_hint");
    EXPECT_FALSE(Overlap(logo, RectOf("HomeGold"))) << c.w << "x" << c.h << ": the wordmark and the gold counter";
    EXPECT_FALSE(Overlap(hint, cards)) << c.w << "x" << c.h;
    for (const char* control : {"bt_play", "bt_deal", "bt_online_reward", "bt_sound"}) {
      engine::Rect r = RectOf(control);
      EXPECT_FALSE(Overlap(r, cards)) << c.w << "x" << c.h << ": " << control << " over the map cards";
      EXPECT_GE(r.y, 0) << control;
      EXPECT_LE(r.xMax(), static_cast<float>(c.w) + 0.5f) << control;
    }
    if (c.upright) {
      // Two columns as wide as the choice.
      engine::Rect card = RectOf("bt_map_1");
      EXPECT_GT(card.width * 2, cards.width * 0.9f) << c.w << "x" << c.h;
      EXPECT_GT(cards.height, c.h * 0.45f) << "the cards fill the upright screen";
    }
  }
}

// Upright, the two columns still take taps (the list scrolls up and down, not sideways): a double tap on the
// third card starts the third map.
TEST_F(ScreenTurnTest, UprightADoubleTapOnACardStartsItsMap) {
  engine::Screen::SetResolution(720, 1280);
  OpenScene("HomeScene");
  RunFrames(3);
  ASSERT_TRUE(TwoColumns());
  Tap("bt_map_3");
  RunFrames(5);
  EXPECT_EQ(Wreckfall::UI::ChoiceMapTag::currenMapSelect(), 2);
  Tap("bt_map_3");
  Tap("bt_map_3");
  for (int f = 0; f < 300 && (engine::SceneManager::activeSceneName() != "PlayingScene" ||
                              engine::FindObjectOfType<Wreckfall::UI::LoadingIndicator>());
       ++f)
    RunFrames(1);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "PlayingScene");
  EXPECT_EQ(Wreckfall::Environment::MapManager::currentMapID(), "map003");
}

TEST_F(ScreenTurnTest, TheMeterMovesWithTheWindowAndANotchPullsTheControlsIn) {
  OpenScene("PlayingScene");
  RunSeconds(1);
  engine::Rect low = RectOf("MeterFrame");
  EXPECT_LT(low.y, 720 * 0.4f) << "the meter starts near the bottom";
  Turn(2560, 1080);
  engine::Rect wide = RectOf("MeterFrame");
  EXPECT_GT(wide.y, 1080 * 0.6f) << "a wide window puts the meter at the top";
  Turn(1280, 720);
  EXPECT_NEAR(RectOf("MeterFrame").y, low.y, 0.5f) << "and back";

  // A 90 px notch at the top arrives: the corner controls move down out of it.
  float homeTop = RectOf("bt_home").yMax(), scoreTop = RectOf("ScoreBoard").yMax();
  Vorlo::SafeAreaSetter::SimulateSafeArea(engine::Rect{0, 0, 1280, 630});
  RunFrames(2);
  EXPECT_NEAR(RectOf("bt_home").yMax(), std::min(homeTop, 630.0f - 20), 1.0f);
  EXPECT_LE(RectOf("ScoreBoard").yMax(), 630.5f);
  EXPECT_LT(RectOf("ScoreBoard").yMax(), scoreTop);
}

}  // namespace
