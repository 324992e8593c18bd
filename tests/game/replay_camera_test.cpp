// Camera drags and zooms before the push are part of a recording: played again, the camera takes the
// recorded path frame by frame, and a viewer's free camera takes it over without touching the run.
#include <gtest/gtest.h>

#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/plain_ground_fixture.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "run/dismount_manager.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace {

using namespace Wreckfall::Replay;
using engine::Vec2;

class ReplayCameraTest : public wftest::PlainGroundScreenTest {
 protected:
  bool RunUntilComplete(int maxFrames) {
    int before = manager().completedRuns();
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (manager().completedRuns() > before) return true;
    }
    return false;
  }
  void Step() {
    RunFrames(1);
    if (engine::Camera* cam = engine::Camera::main())
      path[engine::Time::frameCount() - base] = {cam->transform().position().xy(), cam->orthographicSize};
  }
  struct View {
    Vec2 at;
    float size;
  };
  std::map<int64_t, View> path;
  int64_t base = 0;
};

TEST_F(ReplayCameraTest, TheRecordedDragAndZoomArePlayedAgainAndTheFreeCameraLeavesTheRunAlone) {
  OpenScene("PlayingScene");
  auto* hud = Wreckfall::UI::UIGamePlayManager::instance();
  hud->PushWith(0.8f);
  ASSERT_TRUE(RunUntilComplete(90 * 90));
  Wreckfall::UI::UIComplete::instance()->Replay();
  base = engine::Time::frameCount();
  path.clear();
  for (int i = 0; i < 30; ++i) Step();
  // A drag across the open map, then two notches of the wheel.
  Vec2 from{640, 250}, to{400, 300};
  engine::Input::InjectPointerDown(from);
  Step();
  for (int i = 1; i <= 10; ++i) {
    engine::Input::InjectPointerMove(Vec2::Lerp(from, to, i / 10.0f));
    Step();
  }
  engine::Input::InjectPointerUp(to);
  Step();
  engine::Input::InjectScroll({0, -2});
  Step();
  for (int i = 0; i < 10; ++i) Step();
  hud->PushWith(0.8f);
  // The push resets the zoom after its frame: the view that frame ends with.
  path[engine::Time::frameCount() - base] = {engine::Camera::main()->transform().position().xy(),
                                             engine::Camera::main()->orthographicSize};
  ASSERT_TRUE(RunUntilComplete(90 * 90));

  auto run = Recorder::lastRun();
  ASSERT_NE(run, nullptr);
  int moves = 0, zooms = 0;
  for (const ReplayInput& in : run->inputs) {
    moves += in.kind == ReplayInput::Kind::CameraMove;
    zooms += in.kind == ReplayInput::Kind::CameraZoom;
  }
  EXPECT_GT(moves, 3);
  EXPECT_GT(zooms, 0);

  std::string error;
  ASSERT_TRUE(Player::Begin(*run, error)) << error;
  int checked = 0;
  while (Player::StepFrame()) {
    engine::Camera* cam = engine::Camera::main();
    const View& want = path[Player::frame()];
    ASSERT_EQ(cam->transform().position().xy(), want.at) << "frame " << Player::frame();
    ASSERT_EQ(cam->orthographicSize, want.size) << "frame " << Player::frame();
    if (++checked == 60) break;
  }
  // The viewer takes the camera: the run goes on as recorded.
  Player::SetFreeCamera(true);
  engine::Camera::main()->transform().SetPosition({0, 0, -10});
  while (Player::StepFrame()) {}
  EXPECT_EQ(Player::divergedAt(), 0);
  Player::End();
}

}  // namespace
