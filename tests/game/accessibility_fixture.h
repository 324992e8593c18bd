// The accessibility switches on the real playing scene: a save in a folder of the test's own (so a restart
// keeps it), switches flipped through the settings dialog as a player flips them, and crashes with real
// props on the virtual clock, on test_plain so that only the placed props act on the rider.
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/configuration_temp_content.h"
#include "run/dismount_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/ui_game_play_manager.h"
#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

namespace wftest {

class AccessibilityTest : public GameScreenTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    o.inMemoryStore = false;
    o.dataDir = save.root();
  }
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    GameScreenTest::AfterInit();
  }
  // Shuts the game down and starts it again on the same save (or on another one).
  void Restart(const std::filesystem::path& dataDir = {}) {
    engine::EngineOptions o = engine::Engine::Get().options();
    if (!dataDir.empty()) o.dataDir = dataDir;
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(o);
    AfterInit();
  }

  // Opens the settings dialog, clicks the row's switch and closes the dialog again, all through the input.
  void FlipInDialog(const std::string& row) {
    ASSERT_NE(Wreckfall::UI::UIManager::ShowSettingDialog(), nullptr);
    RunFrames(20);  // past the pop-in
    engine::GameObject* r = Widget(row);
    engine::GameObject* toggle = r ? r->FindChild("bt_toggle") : nullptr;
    ASSERT_NE(toggle, nullptr) << row << " is not in the settings dialog";
    engine::Input::InjectClick(CentreOf(toggle));
    RunFrames(3);
    engine::GameObject* close = Widget("SettingDialog")->FindChild("bt_close");
    ASSERT_NE(close, nullptr);
    engine::Input::InjectClick(CentreOf(close));
    RunFrames(30);
    ASSERT_EQ(Widget("SettingDialog"), nullptr) << "the dialog closed";
  }

  Wreckfall::Game::DismountManager& manager() { return *Wreckfall::Game::DismountManager::instance(); }
  void Place(const std::string& id, engine::Vec2 at) {
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->PlaceProp(id, at), nullptr) << id;
  }
  void Push() { Wreckfall::UI::UIGamePlayManager::instance()->PushWith(1.0f); }
  bool RunEnded(int runsBefore) const {
    return Wreckfall::Game::DismountManager::instance()->completedRuns() > runsBefore;
  }

  TempContent save;
};

}  // namespace wftest
