// The results screen's "REPLAY": the finished run plays again in the watching view, which pauses, slows to
// a half or a quarter, scrubs, and gives the results back when it closes; the view's on-screen controls do
// all of it by mouse and by touch, and keep out of the rider's way at every screen shape.
#include <gtest/gtest.h>

#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character/body.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/plain_ground_fixture.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/run_hash.h"
#include "run/dismount_manager.h"
#include "ui/replay_view.h"
#include "ui/tag_manager.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace {

using namespace Wreckfall::Replay;
using Wreckfall::UI::ReplayView;

class ReplayViewTest : public wftest::PlainGroundScreenTest {
 protected:
  void PlayOneRun() {
    int before = manager().completedRuns();
    Wreckfall::UI::UIGamePlayManager::instance()->PushWith(0.8f);
    for (int i = 0; i < 90 * 90 && manager().completedRuns() == before; ++i) RunFrames(1);
    ASSERT_GT(manager().completedRuns(), before);
  }
  // The window's loop while the view is open.
  void Display(int n) {
    for (int i = 0; i < n; ++i)
      if (!ReplayView::DisplayFrame()) engine::Engine::Get().RunFrame();
  }
  // A control of the open view, and where it is on the screen.
  static engine::GameObject* Control(const std::string& name) {
    engine::GameObject* root = ReplayView::controls();
    return root ? root->FindChild(name, true) : nullptr;
  }
  static engine::Rect RectOf(engine::GameObject* g) {
    engine::UI::UpdateLayout();
    return g->GetComponent<engine::RectTransform>()->screenRect();
  }
  // A press and release with the mouse, through the view's own frames.
  void Click(const std::string& name) {
    engine::GameObject* g = Control(name);
    ASSERT_NE(g, nullptr) << name;
    const engine::Vec2 at = CentreOf(g);
    engine::Input::InjectPointerDown(at);
    Display(1);
    engine::Input::InjectPointerUp(at);
    Display(2);
  }
  // The point a share of the way along the scrub bar's range.
  static engine::Vec2 AlongBar(float share) {
    engine::Rect r = RectOf(Control("Range"));
    return {r.x + r.width * share, r.y + r.height / 2};
  }
  // "bt_speed_50/on": a child of a control.
  static bool Shown(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* g = Control(path.substr(0, slash));
    if (g && slash != std::string::npos) g = g->FindChild(path.substr(slash + 1), true);
    return g && g->activeInHierarchy();
  }
};

TEST_F(ReplayViewTest, ReplayButtonPlaysTheRunWithPauseSlowMotionAndScrubbingThenGivesTheResultsBack) {
  OpenScene("PlayingScene");
  PlayOneRun();
  Tap("bt_again");
  RunFrames(2);
  PlayOneRun();
  const int gold = manager().completedRuns();
  Tap("bt_replay");
  ASSERT_TRUE(ReplayView::open());
  Display(1);  // the run is set up between frames
  ASSERT_TRUE(Player::active());
  EXPECT_FALSE(Wreckfall::UI::UIComplete::instance()->gameObject()->activeSelf());
  EXPECT_FALSE(Wreckfall::UI::UIGamePlayManager::instance()->gameObject()->activeSelf());

  Display(20);
  const int at1x = Player::frame();
  EXPECT_GE(at1x, 19);
  ReplayView::SetPaused(true);
  const uint64_t still = RunStateHash();
  Display(15);
  EXPECT_EQ(Player::frame(), at1x);
  EXPECT_EQ(RunStateHash(), still);
  ReplayView::SetPaused(false);
  ReplayView::SetSpeed(0.5f);
  Display(20);
  EXPECT_EQ(Player::frame(), at1x + 10);
  ReplayView::SetSpeed(0.25f);
  Display(20);
  EXPECT_EQ(Player::frame(), at1x + 15);
  ReplayView::ScrubTo(5);
  EXPECT_EQ(Player::frame(), 5);
  ReplayView::ScrubTo(Player::lastFrame());
  EXPECT_EQ(Player::frame(), Player::lastFrame());
  EXPECT_EQ(Player::divergedAt(), 0);

  engine::Input::InjectKeyDown(engine::KeyCode::Q);
  Display(2);
  engine::Input::InjectKeyUp(engine::KeyCode::Q);
  Display(1);
  EXPECT_FALSE(ReplayView::open());
  EXPECT_FALSE(Player::active());
  EXPECT_TRUE(Wreckfall::UI::UIComplete::instance()->gameObject()->activeSelf());
  EXPECT_EQ(manager().completedRuns(), gold);
}

}  // namespace

namespace {

// The time spent placing props before the push is not watched again: the view opens at the push, its bar
// and time start there and no scrub goes before it.
TEST_F(ReplayViewTest, WatchingStartsAtThePush) {
  OpenScene("PlayingScene");
  RunSeconds(4);  // the player looks the map over before pushing
  PlayOneRun();
  const std::shared_ptr<const ReplayRun> recorded = Recorder::lastRun();
  ASSERT_NE(recorded, nullptr);
  Tap("bt_replay");
  Display(1);
  ASSERT_TRUE(Player::active());
  const int first = Player::firstFrame();
  EXPECT_GT(first, 300);
  int pushedAt = -1;
  for (const auto& in : Player::run()->inputs)
    if (in.kind == Wreckfall::Replay::ReplayInput::Kind::Push) pushedAt = in.frame;
  EXPECT_EQ(first, pushedAt - 1);
  EXPECT_LE(Player::frame(), first + 1);
  EXPECT_EQ(RunStateHash(), recorded->hashes[static_cast<size_t>(Player::frame() - 1)]);
  ReplayView::SetPaused(true);
  Display(2);
  auto* time = Control("txt_time")->GetComponent<engine::Text>();
  EXPECT_EQ(time->text.substr(0, 6), "0.0 / ") << time->text;
  ReplayView::ScrubTo(0);
  EXPECT_EQ(Player::frame(), first);
  engine::Input::InjectPointerDown(AlongBar(0));
  Display(2);
  engine::Input::InjectPointerUp(AlongBar(0));
  Display(1);
  EXPECT_EQ(Player::frame(), first);
  EXPECT_EQ(Player::divergedAt(), 0);
  Click("bt_close");
  RunFrames(2);

  // A run begun elsewhere (the --replay command) and handed to the view.
  std::string error;
  ASSERT_TRUE(Player::Begin(*recorded, error)) << error;
  ASSERT_TRUE(ReplayView::Open(nullptr));
  Display(1);
  EXPECT_GE(Player::frame(), first);
  EXPECT_LE(Player::frame(), first + 1);
  ReplayView::Close();
  EXPECT_FALSE(Player::active());
}

// A window resized or a phone turned while watching, paused or playing: the controls take the new shape's
// layout (on a portrait screen the bar goes over the buttons, on a landscape one beside them).
TEST_F(ReplayViewTest, TheControlsFollowTheScreenTurningWhileWatching) {
  OpenScene("PlayingScene");
  PlayOneRun();
  Tap("bt_replay");
  Display(3);
  ASSERT_NE(ReplayView::controls(), nullptr);
  auto barOverButtons = [&] { return RectOf(Control("Scrub")).y > RectOf(Control("bt_pause")).yMax() - 0.5f; };
  ASSERT_FALSE(barOverButtons()) << "landscape: one row";
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    ReplayView::SetPaused(paused);
    engine::Screen::SetResolution(720, 1280);
    Display(3);
    EXPECT_TRUE(barOverButtons()) << "portrait: the bar over the buttons";
    const engine::Rect bar = RectOf(Control("Scrub"));
    EXPECT_GE(bar.x, 0);
    EXPECT_LE(bar.xMax(), 720);
    engine::Screen::SetResolution(1280, 720);
    Display(3);
    EXPECT_FALSE(barOverButtons());
  }
  Click("bt_close");
}

TEST_F(ReplayViewTest, TheOnScreenControlsPauseSlowScrubFreeTheCameraAndCloseByMouseAndTouch) {
  OpenScene("PlayingScene");
  PlayOneRun();
  Tap("bt_again");
  RunFrames(2);
  PlayOneRun();
  const std::shared_ptr<const ReplayRun> recorded = Recorder::lastRun();
  ASSERT_NE(recorded, nullptr);
  auto* tabs = Wreckfall::UI::TagManager::instance();
  ASSERT_NE(tabs, nullptr);
  const bool tabsShown = tabs->gameObject()->activeSelf();
  Tap("bt_replay");
  Display(3);
  ASSERT_TRUE(Player::active());
  ASSERT_NE(ReplayView::controls(), nullptr);
  EXPECT_TRUE(Shown("pause"));
  EXPECT_FALSE(Shown("play"));
  EXPECT_TRUE(Shown("bt_speed_100/on"));

  Click("bt_pause");
  ASSERT_TRUE(ReplayView::paused());
  EXPECT_TRUE(Shown("play")) << "a paused view offers play";
  const int still = Player::frame();
  Display(10);
  EXPECT_EQ(Player::frame(), still);
  Click("bt_pause");
  EXPECT_FALSE(ReplayView::paused());

  Click("bt_speed_50");
  EXPECT_EQ(ReplayView::speed(), 0.5f);
  EXPECT_TRUE(Shown("bt_speed_50/on"));
  EXPECT_FALSE(Shown("bt_speed_100/on"));
  int from = Player::frame();
  Display(20);
  EXPECT_EQ(Player::frame(), from + 10);
  Click("bt_speed_25");
  EXPECT_TRUE(Shown("bt_speed_25/on"));
  EXPECT_FALSE(Shown("bt_speed_50/on"));
  from = Player::frame();
  Display(20);
  EXPECT_EQ(Player::frame(), from + 5);
  Click("bt_speed_100");
  EXPECT_EQ(ReplayView::speed(), 1.0f);

  // A finger down on the bar seeks there and holds the run while it stays down; a drag follows the finger.
  // The bar runs from the push to the end.
  const int first = Player::firstFrame(), last = Player::lastFrame();
  ASSERT_GT(last - first, 200);
  auto share = [&](float t) { return first + static_cast<int>(t * static_cast<float>(last - first)); };
  engine::Input::InjectTouchDown(1, AlongBar(0.25f));
  Display(3);
  EXPECT_TRUE(ReplayView::scrubHeld());
  EXPECT_NEAR(Player::frame(), share(0.25f), 1);
  const int held = Player::frame();
  Display(10);
  EXPECT_EQ(Player::frame(), held) << "the run holds under the finger";
  const engine::Rect range = RectOf(Control("Range"));
  const engine::Rect knob = RectOf(Control("knob"));
  EXPECT_NEAR(knob.x + knob.width / 2, range.x + range.width * (held - first) / (last - first), 1.5f)
      << "the knob marks the frame";
  engine::Input::InjectTouchMove(1, AlongBar(0.6f));
  Display(2);
  engine::Input::InjectTouchMove(1, AlongBar(0.75f));
  Display(3);
  EXPECT_NEAR(Player::frame(), share(0.75f), 1);
  ASSERT_GE(Player::frame(), 1);
  EXPECT_EQ(RunStateHash(), recorded->hashes[static_cast<size_t>(Player::frame() - 1)])
      << "scrubbed to the recorded frame itself";
  engine::Input::InjectTouchUp(1, AlongBar(0.75f));
  Display(2);
  EXPECT_FALSE(ReplayView::scrubHeld());
  from = Player::frame();
  Display(10);
  EXPECT_EQ(Player::frame(), from + 10) << "plays on after the finger lifts";
  // Back to the start by a click with the mouse.
  engine::Input::InjectPointerDown(AlongBar(0));
  Display(2);
  engine::Input::InjectPointerUp(AlongBar(0));
  Display(1);
  EXPECT_LE(Player::frame(), first + 1);

  // Dragging the world frees the camera, the world following the pointer; its button gives the camera back
  // to the recording. Paused, so that only the viewer moves it.
  Click("bt_pause");
  auto* camera = Control("bt_camera")->GetComponent<engine::Button>();
  engine::Camera* view = engine::Camera::main();
  EXPECT_FALSE(camera->interactable) << "nothing to reset yet";
  const engine::Vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  engine::Vec3 before = view->transform().position();
  engine::Input::InjectPointerDown(middle);
  Display(2);
  engine::Input::InjectPointerMove(middle + engine::Vec2{80, 40});
  Display(2);
  engine::Input::InjectPointerUp(middle + engine::Vec2{80, 40});
  Display(2);
  EXPECT_TRUE(Player::freeCamera());
  EXPECT_TRUE(camera->interactable);
  EXPECT_LT(view->transform().position().x, before.x - 0.1f);
  EXPECT_LT(view->transform().position().y, before.y - 0.05f) << "dragged up, the world goes up with the pointer";
  Click("bt_camera");
  EXPECT_FALSE(Player::freeCamera());
  EXPECT_FALSE(camera->interactable);
  // By touch: one finger drags, a second one pinched towards it takes the world farther.
  before = view->transform().position();
  engine::Input::InjectTouchDown(2, middle);
  Display(2);
  engine::Input::InjectTouchMove(2, middle + engine::Vec2{0, 60});
  Display(2);
  EXPECT_TRUE(Player::freeCamera());
  EXPECT_LT(view->transform().position().y, before.y - 0.1f);
  const float size = view->orthographicSize;
  engine::Input::InjectTouchDown(3, middle + engine::Vec2{300, 60});
  Display(2);
  engine::Input::InjectTouchMove(3, middle + engine::Vec2{150, 60});
  Display(2);
  EXPECT_GT(view->orthographicSize, size * 1.5f) << "a pinch takes the world farther";
  engine::Input::InjectTouchUp(3, middle + engine::Vec2{150, 60});
  engine::Input::InjectTouchUp(2, middle + engine::Vec2{0, 60});
  Display(2);
  Click("bt_camera");
  EXPECT_FALSE(Player::freeCamera());
  Click("bt_pause");
  EXPECT_EQ(Player::divergedAt(), 0);

  // At the end the run stands and offers play, which starts it over.
  ReplayView::ScrubTo(last);
  Display(3);
  EXPECT_EQ(Player::frame(), last);
  EXPECT_TRUE(Shown("play"));
  Click("bt_pause");
  EXPECT_LE(Player::frame(), first + 3);
  EXPECT_FALSE(ReplayView::paused());
  EXPECT_TRUE(Shown("pause"));

  Click("bt_close");
  EXPECT_FALSE(ReplayView::open());
  EXPECT_FALSE(Player::active());
  RunFrames(2);
  EXPECT_EQ(ReplayView::controls(), nullptr);
  EXPECT_EQ(Widget("ReplayControls"), nullptr) << "the controls went with the view";
  EXPECT_EQ(tabs->gameObject()->activeSelf(), tabsShown) << "the tab bar as it stood";
  EXPECT_TRUE(Wreckfall::UI::UIComplete::instance()->gameObject()->activeSelf());
}

// The controls at every screen shape the game's dialogs are made for: on the screen, apart from each other,
// and seldom over the rider as the followed camera shows a crash down map001's slope.
struct Shape {
  int w, h;
};
class ReplayControlsLayoutTest : public ReplayViewTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void Configure(engine::EngineOptions& o) override {
    ReplayViewTest::Configure(o);
    screenWidth = GetParam().w;
    screenHeight = GetParam().h;
  }
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("map001");
    wftest::GameScreenTest::AfterInit();
  }
};

TEST_P(ReplayControlsLayoutTest, OnScreenApartAndSeldomOverTheRider) {
  OpenScene("PlayingScene");
  PlayOneRun();
  Tap("bt_replay");
  Display(3);
  ASSERT_NE(ReplayView::controls(), nullptr);
  const std::vector<std::string> names = {"bt_pause", "bt_speed_25", "bt_speed_50", "bt_speed_100", "Scrub",
                                          "Time", "bt_camera", "bt_close", "Badge"};
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
  };
  std::vector<engine::Rect> rects;
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    engine::GameObject* g = Control(n);
    ASSERT_NE(g, nullptr);
    const engine::Rect r = RectOf(g);
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMax() <= screen.yMax() + 0.5f)
        << "off the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_FALSE(overlap(r, rects[i])) << "over " << names[i];
    rects.push_back(r);
  }
  MaybeScreenshot("replay_controls_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png");

  // Where the rider is on the screen, every third frame of the first twenty seconds watched.
  int frames = 0, covered = 0;
  while (Player::frame() < std::min(Player::lastFrame(), 20 * 90)) {
    Display(3);
    auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
    engine::Camera* cam = engine::Camera::main();
    if (!v || !v->body() || !cam) continue;
    const engine::Vec3 p = cam->WorldToScreenPoint(v->body()->centerOfGravity());
    ++frames;
    for (const engine::Rect& r : rects)
      if (p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax()) {
        ++covered;
        break;
      }
  }
  ASSERT_GT(frames, 400);
  EXPECT_LT(covered * 100, frames * 3) << covered << " of " << frames << " frames with the rider under a control";
}

INSTANTIATE_TEST_SUITE_P(Screens, ReplayControlsLayoutTest,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{1080, 2400}, Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
