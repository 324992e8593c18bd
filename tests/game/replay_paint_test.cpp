// A watched run paints the same holes: a machine gun's bullets cut ragged holes into the rider's limbs, and
// the replay of that run shows the limbs' pictures exactly as the run did, half a second after half a second.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "character/body.h"
#include "character/body_part.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game/plain_ground_fixture.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/ui_game_play_manager.h"

namespace {

using Wreckfall::Replay::Player;

// The limbs' pictures as drawn now, one hash over every limb's pixels in the order of their names.
struct Picture {
  uint64_t hash = 1469598103934665603ull;
  int painted = 0;  // limbs whose picture is no longer the skin's own
};

class ReplayPaintTest : public wftest::PlainGroundScreenTest {
 protected:

  Picture Limbs() {
    Picture p;
    auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
    if (!v || !v->body()) return p;
    for (auto& [name, part] : v->body()->parts()) {
      auto* bp = part.get();
      if (!bp || !bp->normalSR || !bp->normalSR->sprite) continue;
      const engine::Sprite& sprite = *bp->normalSR->sprite;
      if (skin_.count(name) == 0) skin_[name] = &sprite;
      if (skin_[name] != &sprite) ++p.painted;  // painting gives a limb a picture of its own
      const engine::Texture* t = sprite.texture();
      const size_t bytes = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
      for (size_t i = 0; i < bytes; ++i) p.hash = (p.hash ^ t->rawData()[i]) * 1099511628211ull;
    }
    return p;
  }

  std::map<std::string, const engine::Sprite*> skin_;
};

TEST_F(ReplayPaintTest, TheReplayOfARunPaintsTheSameHolesAsTheRun) {
  OpenScene("PlayingScene");
  // The run is played twice and the second watched: a replay is watched after a run like it.
  std::vector<std::pair<int64_t, Picture>> run;  // by the clock's frame
  for (int pass = 0; pass < 2; ++pass) {
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->PlaceProp("MachineGun", {136, -69.28f}), nullptr);
    RunFrames(2);
    skin_.clear();
    Limbs();  // the skin's own pictures, before any hole
    const int runs = manager().completedRuns();
    Wreckfall::UI::UIGamePlayManager::instance()->PushWith(1.0f);
    run.clear();
    for (int i = 1; i < 90 * 120 && manager().completedRuns() == runs; ++i) {
      RunFrames(1);
      if (i % 45 == 0 && manager().completedRuns() == runs) run.emplace_back(engine::Time::frameCount(), Limbs());
    }
    ASSERT_GT(manager().completedRuns(), runs);
    if (pass == 0) {
      Tap("bt_again");
      RunFrames(2);
    }
  }
  ASSERT_FALSE(run.empty());
  EXPECT_GT(run.back().second.painted, 0) << "the bullets cut no holes";
  auto recorded = Wreckfall::Replay::Recorder::lastRun();
  ASSERT_NE(recorded, nullptr);

  // Between the run and its replay the painting stream is drawn on (another run would do the same).
  for (int i = 0; i < 100; ++i) engine::Random::Cosmetic::value();
  std::string error;
  ASSERT_TRUE(Player::Begin(*recorded, error)) << error;
  size_t compared = 0;
  for (const auto& [clockFrame, picture] : run) {
    const int frame = static_cast<int>(clockFrame - recorded->clock.frameCount);
    if (frame > Player::lastFrame()) break;
    Player::Seek(frame);
    ASSERT_EQ(Player::frame(), frame);
    Picture watched = Limbs();
    ASSERT_EQ(watched.hash, picture.hash) << "frame " << frame << ": the limbs are painted otherwise";
    ++compared;
  }
  EXPECT_EQ(Player::divergedAt(), 0) << "the replay left its recording";
  Player::End();
  EXPECT_GT(compared, run.size() / 2);
}

}  // namespace
