// A playing scene from the real content drawn by the headless presentation (1280 × 720, drawn only when a
// picture is asked for), with a scratch folder of its own for the clips it writes.
#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/presentation.h"
#include "game/game_fixture.h"
#include "support/headless_screen.h"

namespace wftest {

class ClipTest : public PlayingSceneTest {
 protected:
  void AfterInit() override {
    loadScene = false;
    PlayingSceneTest::AfterInit();
    InstallHeadlessScreen(1280, 720);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("wf_clips_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder);
    LoadPlayingScene();
  }
  void TearDown() override {
    PlayingSceneTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

}  // namespace wftest
