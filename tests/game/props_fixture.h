// Props on the real playing scene: place them as the placement screen does, wake them as the push does,
// and watch what they fire on the virtual clock.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "environment/blood_generator.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "props/guns/weapon_auto_atk.h"
#include "props/pool_manager.h"
#include "props/prop_base.h"
#include "ui/popup_prop_select.h"

namespace wftest {

class PropsTest : public PlayingSceneTest {
 protected:
  // The suite's plain ground (outside the map catalogue): only what a test places acts on the rider.
  void AfterInit() override {
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    PlayingSceneTest::AfterInit();
  }
  using Gun = Wreckfall::Environment::Obstacles::WeaponAutoAtk;
  using PropBase = Wreckfall::Environment::Obstacles::PropBase;
  using PoolManager = Wreckfall::PoolManager;

  engine::GameObject* Place(const std::string& id, engine::Vec2 at) {
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    EXPECT_TRUE(popup);
    engine::GameObject* g = popup ? popup->PlaceProp(id, at) : nullptr;
    EXPECT_TRUE(g) << id;
    return g;
  }
  static Gun* GunOf(engine::GameObject* g) { return g ? g->GetComponent<Gun>() : nullptr; }
  // The figure's aim point as it stands on the vehicle before the push.
  engine::Vec2 Figure() { return body()->centerOfGravity().xy(); }

  // A static box (scenery) with a tag: "Wall" blocks a barrel, anything else only stops bullets.
  engine::GameObject* Box(engine::Vec2 at, engine::Vec2 size, const char* tag) {
    engine::GameObject* g = engine::GameObject::Create("box");
    g->SetTag(tag);
    g->transform().SetPosition(engine::Vec3(at, 0));
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return g;
  }

  // Runs until the gun has fired `shots` bullets (or the time runs out); the game time of each shot.
  std::vector<float> ShotTimes(Gun* gun, int shots, double maxSeconds) {
    std::vector<float> times;
    int seen = gun->shotCount();
    double end = engine::Time::time() + maxSeconds;
    while (static_cast<int>(times.size()) < shots && engine::Time::time() < end) {
      RunFrames(1);
      for (; seen < gun->shotCount(); ++seen) times.push_back(engine::Time::time());
    }
    return times;
  }

  static const engine::Template* Pooled(PoolManager::PrefabName kind) {
    return PoolManager::instance() ? PoolManager::instance()->GetPrefabs(kind) : nullptr;
  }
  static int PoolSize(PoolManager::PrefabName kind) {
    PoolManager::Pool* p = PoolManager::PoolOf(Pooled(kind));
    return p ? p->totalCount() : 0;
  }
  // Active objects made by the pool of that kind.
  int ActiveFromPool(PoolManager::PrefabName kind) {
    int n = 0;
    const engine::Template* t = Pooled(kind);
    for (engine::GameObject* g : AllObjects())
      if (auto* m = g->GetComponent<PoolManager::PoolMember>(); m && m->myPool == PoolManager::PoolOf(t) &&
                                                                g->activeSelf())
        ++n;
    return n;
  }
  static std::vector<engine::GameObject*> AllObjects() {
    std::vector<engine::GameObject*> out;
    if (engine::Scene* s = engine::SceneManager::activeScene())
      for (engine::GameObject* root : s->roots())
        root->VisitBreadthFirst(true, [&](engine::GameObject* g) { out.push_back(g); return false; });
    return out;
  }

  void TearDown() override {
    PropBase::StopProps();
    PlayingSceneTest::TearDown();
  }
};

}  // namespace wftest
