// Traps on the real playing scene: test_plain with the default rider, a prop placed from its template the way
// the placement popup does, stepped on the virtual clock.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "props/prop_base.h"
#include "engine/core/templates.h"
#include "run/props_in_map_manager.h"
#include "ui/popup_prop_select.h"

namespace wftest {

class TrapsTest : public PlayingSceneTest {
 protected:
  // The suite's plain ground (outside the map catalogue): only what a test places acts on the rider.
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    PlayingSceneTest::AfterInit();
  }
  engine::GameObject* Place(const std::string& id, engine::Vec2 at) {
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    EXPECT_TRUE(popup);
    engine::GameObject* g = nullptr;
    if (Wreckfall::UI::PopupPropSelect::IndexOf(id) < 0) {
      // A map piece (not in the prop list): stood where a map would put it.
      const engine::Template* t = engine::Templates::Load("Environment/Props/" + id);
      auto* registry = Wreckfall::Game::PropsInMapManager::instance();
      if (t && registry) g = engine::Instantiate(*t, engine::Vec3(at.x, at.y, 0), 0, &registry->transform());
    } else if (popup) {
      g = popup->PlaceProp(id, at);
    }
    EXPECT_TRUE(g) << id;
    RunFrames(1);
    return g;
  }
  static engine::Rigidbody2D* BodyOf(engine::GameObject* root, const std::string& child) {
    engine::GameObject* g = root ? root->FindChild(child) : nullptr;
    return g ? g->GetComponent<engine::Rigidbody2D>() : nullptr;
  }
  // Game seconds, stepped frame by frame.
  void RunGame(double seconds) {
    double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end - 1e-6) RunFrames(1);
  }
  void PushAndWake(float force = 1.0f) {
    manager().Push(force);
    Wreckfall::Environment::Obstacles::PropBase::ActiveProp();
  }
  // Somewhere on test_plain's flat bottom, far from the rider's start.
  static constexpr engine::Vec2 kAside{40, -70};
};

}  // namespace wftest
