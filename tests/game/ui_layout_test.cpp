// Every screen at a narrow phone, a desktop, a tall notched phone and a wide desktop size: each control a
// player can press is wholly inside the safe area and no two of them overlap, and no label spills out of
// its screen. With WF_SCREENSHOT_DIR set the screens are also written out as pictures for looking at by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/safe_area_setter.h"
#include "run/dismount_manager.h"
#include "ui/scene_manager.h"
#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

namespace {

struct Size {
  int w, h;
  int notch = 0, bottomBar = 0;  // simulated insets, screen pixels
};

class ScreenLayoutTest : public wftest::GameScreenTest, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::EngineOptions&) override {
    screenWidth = GetParam().w;
    screenHeight = GetParam().h;
  }
  void AfterInit() override {
    GameScreenTest::AfterInit();
    const Size& s = GetParam();
    if (s.notch || s.bottomBar)
      Vorlo::SafeAreaSetter::SimulateSafeArea(engine::Rect{0, static_cast<float>(s.bottomBar), static_cast<float>(s.w),
                                                           static_cast<float>(s.h - s.notch - s.bottomBar)});
  }
  std::string Tag() const { return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h); }

  // The pressable controls on screen now: objects with a button or a pointer trigger, active and
  // drawn by the topmost canvases.
  static std::vector<engine::GameObject*> Controls() {
    std::vector<engine::GameObject*> out;
    for (engine::Scene* s : {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
      if (s) s->VisitAll(false, [&](engine::GameObject* g) {
        // A scroll view's contents slide past its edges on purpose: the view, not each card, stays on screen.
        if (g->GetComponentInParent<engine::ScrollRect>()) return false;
        if (g->GetComponent<engine::Button>() || g->GetComponent<engine::EventTrigger>()) out.push_back(g);
        return false;
      });
    return out;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
  }

  // The control's screen rectangle cut to every mask above it.
  static engine::Rect Visible(engine::GameObject* g) {
    engine::Rect r = g->GetComponent<engine::RectTransform>()->screenRect();
    for (engine::Transform* t = g->transform().parent(); t; t = t->parent()) {
      if (!t->gameObject()->GetComponent<engine::RectMask2D>()) continue;
      engine::Rect m = t->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
      float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
      float x1 = std::min(r.xMax(), m.xMax()), y1 = std::min(r.yMax(), m.yMax());
      r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
  }
  void CheckScreen(const std::string& what) { CheckControls(what, nullptr); }
  // A board the player reads (a gold counter, the score): inside the safe area and under no control.
  void CheckPlate(const std::string& what, const char* name) {
    engine::UI::UpdateLayout();
    engine::GameObject* plate = Widget(name);
    ASSERT_NE(plate, nullptr) << what << ": " << name;
    engine::Rect r = plate->GetComponent<engine::RectTransform>()->screenRect(), safe = Vorlo::SafeAreaSetter::SafeArea();
    EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.xMax() <= safe.xMax() && r.yMax() <= safe.yMax())
        << what << ": " << name << " leaves the safe area";
    for (engine::GameObject* g : Controls())
      if (!g->transform().IsChildOf(&plate->transform()))
        EXPECT_FALSE(Overlap(r, Visible(g))) << what << ": " << name << " and " << g->name() << " overlap";
  }
  // Checks the controls under root (every control on screen when root is null).
  void CheckControls(const std::string& what, engine::GameObject* root) {
    engine::UI::UpdateLayout();
    MaybeScreenshot(what + "_" + Tag() + ".png");
    engine::Rect screen = Vorlo::SafeAreaSetter::SafeArea();
    auto controls = Controls();
    if (root)
      std::erase_if(controls, [root](engine::GameObject* g) { return !g->transform().IsChildOf(&root->transform()); });
    // A list scrolled under its mask shows (and takes presses on) only the part inside the mask.
    std::vector<engine::Rect> rects;
    for (engine::GameObject* g : controls) rects.push_back(Visible(g));
    std::vector<size_t> keep;
    for (size_t i = 0; i < controls.size(); ++i)
      if (rects[i].width > 1 && rects[i].height > 1) keep.push_back(i);
    std::vector<engine::GameObject*> shown;
    std::vector<engine::Rect> shownRects;
    for (size_t i : keep) {
      shown.push_back(controls[i]);
      shownRects.push_back(rects[i]);
    }
    controls = shown;
    ASSERT_FALSE(controls.empty()) << what;
    for (size_t i = 0; i < controls.size(); ++i) {
      engine::Rect r = shownRects[i];
      EXPECT_GE(r.x, screen.x) << what << ": " << controls[i]->name() << " leaves the safe area";
      EXPECT_GE(r.y, screen.y) << what << ": " << controls[i]->name() << " leaves the safe area";
      EXPECT_LE(r.xMax(), screen.xMax()) << what << ": " << controls[i]->name() << " leaves the safe area";
      EXPECT_LE(r.yMax(), screen.yMax()) << what << ": " << controls[i]->name() << " leaves the safe area";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        engine::Rect q = shownRects[j];
        bool nested = controls[j]->transform().IsChildOf(&controls[i]->transform()) ||
                      controls[i]->transform().IsChildOf(&controls[j]->transform());
        EXPECT_FALSE(!nested && Overlap(r, q))
            << what << ": " << controls[i]->name() << " and " << controls[j]->name() << " overlap";
      }
    }
  }
};

}  // namespace

TEST_P(ScreenLayoutTest, HomeScreenAndItsOffers) {
  OpenScene("HomeScene");
  RunFrames(3);  // the map grid takes its cell size at the end of the first frame
  CheckScreen("home");
  CheckPlate("home", "HomeGold");
  // Each offer is made with the gold counter in sight; its window and the counter keep apart.
  for (const char* button : {"bt_deal", "bt_online_reward"}) {
    Tap(button);
    RunFrames(30);
    const char* popup = std::string(button) == "bt_deal" ? "PopupDeal" : "PopupOnlineReward";
    ASSERT_NE(Widget(popup), nullptr) << button;
    CheckControls(popup, Widget(popup));
    engine::Rect gold = Widget("HomeGold")->GetComponent<engine::RectTransform>()->screenRect();
    engine::Rect window = Widget(popup)->FindChild("contain", false)->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FALSE(Overlap(gold, window)) << popup << " covers the gold counter";
    EXPECT_TRUE(Widget("HomeGold")->activeInHierarchy());
    TapIn(popup, "bt_close");
    RunFrames(30);
  }
  EXPECT_NE(Widget("HomeScreen"), nullptr) << "closing the deal brings the home screen back";
}

TEST_P(ScreenLayoutTest, HudBeforeAndDuringTheRunAndTheResults) {
  OpenScene("PlayingScene");
  ASSERT_TRUE(Widget("bt_start")) << "the playing scene has no HUD screen";
  RunSeconds(1);  // the camera settles on the rider
  CheckScreen("hud_start");
  CheckPlate("hud_start", "ScoreBoard");
  CheckPlate("hud_start", "GoldAfterReserved");
  PressOn("bt_start");
  RunFrames(30);
  Release();
  RunSeconds(2.5);
  CheckScreen("hud_playing");
  RunSeconds(1);
  Tap("bt_reset");
  RunSeconds(1.2);
  CheckScreen("results");
  CheckPlate("results", "Wallet");
}

TEST_P(ScreenLayoutTest, DialogsAndTheLoadingIndicator) {
  OpenScene("HomeScene");
  using Wreckfall::UI::UIManager;
  const std::pair<const char*, engine::GameObject* (*)()> dialogs[] = {
      {"msgbox", UIManager::ShowMsgBox},           {"pause", UIManager::ShowPauseDialog},
      {"settings", UIManager::ShowSettingDialog},  {"gameover", UIManager::ShowGameOverDialog},
      {"rateus", UIManager::ShowRateUsDialog},
  };
  for (auto& [what, show] : dialogs) {
    engine::GameObject* dialog = show();
    ASSERT_NE(dialog, nullptr) << what;
    RunFrames(20);  // past the pop-in
    // Only the dialog's own controls are pressable above its dim backing; check those.
    CheckControls(what, dialog);
    engine::DestroyImmediate(dialog);
  }
  Wreckfall::UI::SceneManager::LoadWithIndicator("PlayingScene");
  RunFrames(20);
  engine::UI::UpdateLayout();
  MaybeScreenshot("loading_" + Tag() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(Size{1280, 720}, Size{720, 1280}, Size{1080, 2400, 130, 60},
                                           Size{2560, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });
