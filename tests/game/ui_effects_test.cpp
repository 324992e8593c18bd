// The short-lived screen effects: the no-video notice and the shared label effects of VexoUI, and the
// results screen's replay after a demonstration map when no video can pay for it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "environment/map_manager.h"
#include "run/dismount_manager.h"
#include "ui/video_not_available_popup.h"
#include "ui/vexo_ui.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

class ScreenEffectsTest : public wftest::GameScreenTest {
 protected:
  engine::GameObject* Spawn(const char* path) {
    const engine::Template* t = engine::Templates::Load(path);
    return t ? engine::Instantiate(*t) : nullptr;
  }
};

}  // namespace

TEST_F(ScreenEffectsTest, NoVideoNoticeFadesInStaysBrieflyAndCannotBeStacked) {
  OpenScene("HomeScene");
  ASSERT_NE(Spawn("UI/VideoNotAvailablePopup"), nullptr);
  RunFrames(2);
  auto* popup = UI::VideoNotAvailablePopup::instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden until asked for";
  popup->ShowVideoNotAvailableText();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->videoNotAvailableText->alpha(), 0);
  RunSeconds(0.1);
  EXPECT_NEAR(popup->panel->alpha(), UI::VideoNotAvailablePopup::kPanelAlpha, 1e-4f);
  EXPECT_NEAR(popup->videoNotAvailableText->alpha(), 1, 1e-4f);
  RunSeconds(0.3);
  popup->ShowVideoNotAvailableText();  // ignored: the notice is already up
  EXPECT_NEAR(popup->videoNotAvailableText->alpha(), 1, 1e-4f);
  RunSeconds(0.6);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "gone about 0.85 s after it was asked for";
  // A second popup in the same scene removes itself; the first stays the one in use.
  Spawn("UI/VideoNotAvailablePopup");
  RunFrames(2);
  EXPECT_EQ(UI::VideoNotAvailablePopup::instance(), popup);
}

TEST_F(ScreenEffectsTest, VexoUIIsOneForTheWholeGameAndItsEffectsDoNotStack) {
  OpenScene("HomeScene");
  UI::VexoUI* ui = UI::VexoUI::instance();
  ASSERT_NE(ui, nullptr) << "the home scene brings the effects object";
  OpenScene("PlayingScene");
  EXPECT_EQ(UI::VexoUI::instance(), ui) << "it survives the scene change and a second copy removes itself";

  // A label flying up: shown, moved up, hidden when done; a second call while it flies is ignored.
  engine::GameObject* canvas = engine::GameObject::Create("TestCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* g = engine::GameObject::Create("fly", &canvas->transform());
  g->AddComponent<engine::RectTransform>();
  auto* label = g->AddComponent<engine::Text>();
  g->SetActive(false);
  UI::VexoUI::VexoUIFlyText(label);
  EXPECT_TRUE(g->activeSelf());
  RunSeconds(0.25);
  float y = g->transform().localPosition().y;
  UI::VexoUI::VexoUIFlyText(label);
  EXPECT_EQ(g->transform().localPosition().y, y);
  RunSeconds(0.4);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_NEAR(g->transform().localPosition().y, 100, 0.5f);

  // Coins: a second flight while one runs is ignored; each coin lands and the receiver pulses.
  std::vector<engine::RectTransform*> coins;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* c = engine::GameObject::Create("coin", &canvas->transform());
    coins.push_back(c->AddComponent<engine::RectTransform>());
    c->SetActive(false);
  }
  engine::GameObject* receiver = engine::GameObject::Create("receiver", &canvas->transform());
  ui->CoinFly(coins, receiver, {0, 0}, {50, 50}, 0.3f, 0.9f);
  EXPECT_TRUE(ui->coinFlying);
  ui->CoinFly(coins, receiver, {0, 0}, {50, 50}, 0.3f, 0.9f);
  RunSeconds(1.0);
  EXPECT_FALSE(ui->coinFlying);
  for (auto* c : coins) EXPECT_FALSE(c->gameObject()->activeSelf()) << "every coin landed";
  EXPECT_NEAR(receiver->transform().localScale().x, 1, 1e-3f);
  // Without a label the effects do nothing.
  UI::VexoUI::VexoUIShakeAndRedingText(nullptr);
  ui->VexoUIShowCoinDecrease(nullptr, 5);
}

TEST_F(ScreenEffectsTest, AgainAfterADemoMapWithoutAVideoKeepsTheResultsAndShowsTheNotice) {
  OpenScene("PlayingScene");
  ASSERT_TRUE(AnyWidget("txt_current_score")) << "the playing scene has no results screen";
  ASSERT_TRUE(UI::VideoNotAvailablePopup::instance()) << "the playing scene has no video notice";
  auto* m = Game::DismountManager::instance();
  m->EnterDemo(std::nullopt, std::string("map002"), std::nullopt, std::nullopt);
  RunFrames(2);
  ASSERT_TRUE(Environment::MapManager::isDemoMap());
  PressOn("bt_start");
  RunFrames(20);
  Release();
  RunSeconds(0.8);
  Tap("bt_reset");
  RunSeconds(1.1);
  ASSERT_TRUE(Widget("UIComplete"));
  Tap("bt_again");
  EXPECT_TRUE(Widget("UIComplete")) << "a demo replay costs a video, and none is loaded";
  EXPECT_TRUE(UI::VideoNotAvailablePopup::instance()->gameObject()->activeSelf());
  EXPECT_EQ(m->dismountPhase, Game::DismountManager::DismountPhase::PLAYING);
  // The way home still works.
  Tap("bt_map");
  RunSeconds(1.5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
}
