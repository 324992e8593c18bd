// The home scene as a player meets it: highlighting and starting maps in the map choice, the play button,
// the sound switch and the deal button's slide.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "environment/map_manager.h"
#include "environment/vexo_helper.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/catalogue/item_list_reader.h"
#include "ui/choice_map_tag.h"
#include "ui/loading_indicator.h"
#include "ui/scene_manager.h"
#include "ui/ui_home.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

// Plays the home scene by tapping named widgets, then reads what the player would see and which
// map is current. Setup opens the home scene for each test, and the waits between taps fall on
// either side of the 0.3 s that separates highlighting a map from starting it. Tests that start a
// map step frame by frame until the playing scene has fully taken over before they ask for the
// map. The deal button's test builds a small screen of its own from an inline template.
class HomeScreenTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("HomeScene");
  }
  static bool Highlighted(int map) {
    engine::GameObject* card = AnyWidget("bt_map_" + std::to_string(map));
    // A missing card or layer reads as not highlighted.
    engine::GameObject* layer = card ? card->FindChild("SelectLayer", true) : nullptr;
    return layer && layer->activeSelf();
  }
  // Runs until the playing scene is up and its indicator gone; false if that never happens.
  bool ArrivesInPlayingScene() {
    // The limit of 300 frames turns a switch that never finishes into a failed check instead of an
    // endless loop. Both conditions are needed, because the indicator can still be up when the new
    // scene is already active.
    for (int f = 0; f < 300; ++f) {
      if (engine::SceneManager::activeSceneName() == "PlayingScene" &&
          !engine::FindObjectOfType<UI::LoadingIndicator>())
        return true;
      RunFrames(1);
    }
    return false;
  }
  void Wait(double seconds) { RunSeconds(seconds); }
};

}  // namespace

TEST_F(HomeScreenTest, FreshStartHighlightsTheFirstMapAndPlayStartsIt) {
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(2));
  Tap("bt_play");
  ASSERT_TRUE(ArrivesInPlayingScene());
  EXPECT_EQ(Environment::MapManager::currentMapID(), "map001");
  // mapPlaying counts from 0 while the map IDs count from 1, so map001 is 0 here and map003 is 2
  // further down.
  EXPECT_EQ(Environment::VexoHelper::instance()->mapPlaying, 0);
}

TEST_F(HomeScreenTest, SlowTapsOnlyHighlightAndPlayTakesTheHighlightedMap) {
  Tap("bt_map_3");
  // Longer than 0.3 s, so the next tap is a new first tap and not the second half of a double tap.
  Wait(0.5);
  Tap("bt_map_2");
  Wait(0.5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
  EXPECT_FALSE(engine::FindObjectOfType<UI::LoadingIndicator>());
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(3));
  EXPECT_FALSE(Highlighted(1));
  auto* name = AnyWidget("bt_map_2")->FindChild("mapNameText", true)->GetComponent<engine::Text>();
  // The colour is read from the tag component, so restyling the map choice does not break the
  // check.
  EXPECT_EQ(name->color, AnyWidget("ChoiceMapTag")->GetComponent<UI::ChoiceMapTag>()->mapNameTextSelectColor);
  Tap("bt_play");
  ASSERT_TRUE(ArrivesInPlayingScene());
  EXPECT_EQ(Environment::MapManager::currentMapID(), "map002");
  // Coming home keeps the last map highlighted.
  UI::SceneManager::LoadHomeWithIndicator();
  RunSeconds(1.5);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(1));
}

TEST_F(HomeScreenTest, ADoubleTapWithinPointThreeSecondsStartsTheMapTapped) {
  Tap("bt_map_3");
  Wait(0.2);
  Tap("bt_map_3");
  EXPECT_TRUE(engine::FindObjectOfType<UI::LoadingIndicator>()) << "the loading indicator covers the switch";
  ASSERT_TRUE(ArrivesInPlayingScene());
  EXPECT_EQ(Environment::MapManager::currentMapID(), "map003");
  // The catalogue's active entry has to move along with the current map.
  EXPECT_EQ(Environment::MapManager::itemListReader().GetActiveID(), "map003");
  EXPECT_EQ(Environment::VexoHelper::instance()->mapPlaying, 2);
}

TEST_F(HomeScreenTest, TwoQuickTapsOnDifferentMapsStartTheSecond) {
  Tap("bt_map_1");
  // The window looks at the time between the taps and not at whether they hit the same card, and
  // the later card wins.
  Wait(0.1);
  Tap("bt_map_4");
  ASSERT_TRUE(ArrivesInPlayingScene());
  EXPECT_EQ(Environment::MapManager::currentMapID(), "map004");
}

TEST_F(HomeScreenTest, SoundButtonFlipsTheSwitchAndItsIconAndClicksOnlyWhenTurnedOn) {
  ASSERT_TRUE(Vorlo::AudioSetting::IsSoundOn());
  // The click is played from a source on the camera's object, so that is where the test looks for
  // it.
  engine::GameObject* camera = engine::Camera::main()->gameObject();
  Tap("bt_sound");
  EXPECT_FALSE(Vorlo::AudioSetting::IsSoundOn());
  EXPECT_FALSE(AnyWidget("on")->activeSelf());
  EXPECT_TRUE(AnyWidget("off")->activeSelf());
  EXPECT_EQ(Audio::AudioManager::FindSource("Click", camera), nullptr) << "switched off: no click";
  // The click obeys the switch as it stands after the tap, which is why turning the sound off is
  // silent and turning it on can be heard.
  Tap("bt_sound");
  EXPECT_TRUE(Vorlo::AudioSetting::IsSoundOn());
  EXPECT_TRUE(AnyWidget("on")->activeSelf());
  EXPECT_FALSE(AnyWidget("off")->activeSelf());
  engine::AudioSource* click = Audio::AudioManager::FindSource("Click", camera);
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(HomeScreenTest, TheDealButtonSlidesInEachTimeTheHomeScreenShows) {
  // The shipped home screen has no deal to offer; a screen that does slides its button in.
  auto t = engine::Templates::Parse(R"({"name": "DealHome", "components": [
      {"type": "Canvas"}, {"type": "UIHome", "deactivateOnStart": false}],
    "children": [{"name": "bt_deal", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [154, 0]},
      {"type": "Image"}, {"type": "Button"}]}]})");
  // With deactivateOnStart off, the screen stays up after it is created, so its button starts
  // sliding at once.
  engine::GameObject* home = engine::Instantiate(*t);
  auto* deal = home->FindChild("bt_deal")->GetComponent<engine::RectTransform>();
  // The second round shows that the slide belongs to the screen being shown and not just to its
  // creation. Hiding the screen puts the button back outside straight away, ready for the next
  // slide.
  for (int shown = 0; shown < 2; ++shown) {
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(deal->anchoredPosition.x, UI::UIHome::kDealShownX);
    home->SetActive(false);
    EXPECT_FLOAT_EQ(deal->anchoredPosition.x, UI::UIHome::kDealHiddenX);
    home->SetActive(true);
    RunFrames(1);
    // The button is anchored to the right edge, so a larger x is further out: after one frame it
    // must still be on its way in.
    EXPECT_GT(deal->anchoredPosition.x, UI::UIHome::kDealShownX) << "it slides rather than jumps";
  }
  // Pressing it puts the home screen away.
  RunSeconds(0.2);
  // The click goes to a point on the screen, so the button has to be at rest before its centre is
  // taken.
  engine::Input::InjectClick(CentreOf(deal->gameObject()));
  RunFrames(3);
  EXPECT_FALSE(UI::UIHome::instance()->gameObject()->activeSelf());
}
