// Once a run has warmed up, a logic frame allocates nothing, at rest and in flight: per-frame lists keep
// their storage, callbacks fit their inline room, tweens and routines reuse the memory of ended ones.
// This binary replaces the global operator new with the benchmarks' counting one.
#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "framework/audio_settings/audio_setting.h"
#include "game/ui_screen_fixture.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"

namespace {

class LogicFrameAllocationsTest : public wftest::GameScreenTest {
 protected:
  long long AllocationsOver(int frames) {
    long long before = wfbench::Allocations();
    RunFrames(frames);
    return wfbench::Allocations() - before;
  }
};

TEST_F(LogicFrameAllocationsTest, AWarmRunAllocatesNothingPerFrameAtRestOrInFlight) {
  // The fixture keeps every log line; counted frames must not grow that list.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  // Audio held, as while an ad plays: a part's first sound would add its audio source (a new component,
  // by design), and what is counted here is the frames' own work.
  Vorlo::AudioSetting::HoldAudio();
  OpenScene("PlayingScene");
  auto* manager = Wreckfall::Game::DismountManager::instance();
  ASSERT_NE(manager, nullptr);
  // A first run, pushed as hard as the meter goes, grows every pool and list a run needs.
  RunFrames(120);
  manager->Push(1.0f);
  RunFrames(600);
  if (manager->dismountPhase == Wreckfall::Game::DismountManager::DismountPhase::PLAYING) manager->CompleteDismount();
  manager->ResetDismount();
  RunFrames(120);

  const long long rest = AllocationsOver(180);
  manager->Push(1.0f);
  RunFrames(30);
  auto* stats = manager->characterStatistics();
  ASSERT_NE(stats, nullptr);
  const int hurtBefore = stats->hurtSum();
  const long long flight = AllocationsOver(360);  // four seconds: flight and crash
  EXPECT_GT(stats->hurtSum(), hurtBefore) << "the counted frames hold the crash";
  EXPECT_GT(stats->boneBroken(), 0);
  Vorlo::AudioSetting::ReleaseAudio();
  EXPECT_EQ(rest, 0) << "allocations in 180 frames at rest";
  EXPECT_EQ(flight, 0) << "allocations in 360 frames of flight";
  EXPECT_EQ(manager->dismountPhase, Wreckfall::Game::DismountManager::DismountPhase::PLAYING) << "still a run";
}

}  // namespace
