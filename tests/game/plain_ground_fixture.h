// The game's screens over the plain test map: its flat ground leaves a run to the placed props and the push
// alone, for watching runs again and comparing them.
#pragma once
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game/ui_screen_fixture.h"
#include "run/dismount_manager.h"

namespace wftest {

class PlainGroundScreenTest : public GameScreenTest {
 protected:
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    GameScreenTest::AfterInit();
  }
  Wreckfall::Game::DismountManager& manager() { return *Wreckfall::Game::DismountManager::instance(); }
};

}  // namespace wftest
