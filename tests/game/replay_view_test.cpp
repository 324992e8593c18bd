// The results screen's "REPLAY": the finished run plays again in the watching view, which pauses, slows to
// a half or a quarter, scrubs, and gives the results back when it closes.
#include <gtest/gtest.h>

#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/ui_screen_fixture.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/run_hash.h"
#include "run/dismount_manager.h"
#include "ui/replay_view.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace {

using namespace Wreckfall::Replay;
using Wreckfall::UI::ReplayView;

class ReplayViewTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    // A plain ground: the run is the placed props' and the push's alone.
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    wftest::GameScreenTest::AfterInit();
  }
  Wreckfall::Game::DismountManager& manager() { return *Wreckfall::Game::DismountManager::instance(); }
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
