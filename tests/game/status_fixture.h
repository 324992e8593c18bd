// Status effects on the real figure of the playing scene: a pushed run (so the damage score counts), the
// figure's parts and its manager, and triggers placed the way map content places them.
#pragma once
#include <string>
#include <vector>

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "run/character_statistics.h"

namespace wftest {

class StatusTest : public PlayingSceneTest {
 protected:
  // The suite's plain ground (outside the map catalogue): only what a test places acts on the rider.
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    PlayingSceneTest::AfterInit();
  }
  using BodyPart = Wreckfall::Character::BodyModule::BodyPart;
  using PartsInABodyManager = Wreckfall::Character::BodyModule::PartsInABodyManager;

  std::vector<BodyPart*> AllParts() {
    std::vector<BodyPart*> v;
    for (auto& [name, p] : body()->parts())
      if (p) v.push_back(p.get());
    return v;
  }
  // A trigger tagged as given, a circle of the given radius, inactive until placed.
  engine::GameObject* Trigger(const char* tag, float radius) {
    engine::GameObject* g = engine::GameObject::Create(tag);
    g->SetTag(tag);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
    g->SetActive(false);
    return g;
  }
  // Puts the trigger on the point for two frames: the parts it covers enter it once, then it goes.
  void Enter(engine::GameObject* trigger, engine::Vec2 at) {
    trigger->transform().SetPosition(engine::Vec3(at, 0));
    trigger->SetActive(true);
    RunFrames(2);
    trigger->SetActive(false);
  }
};

}  // namespace wftest
