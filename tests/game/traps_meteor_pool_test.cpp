// The meteor shower through its pools: meteors from the zone's pool, one explosion per landing through the
// template pool, explosions returned by their AutoDeSpawn; and AutoDeSpawn's own waits.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/physics/collision2d.h"
#include "run/dismount_lab.h"
#include "environment/effects/auto_de_spawn.h"
#include "framework/pools/object_pooler.h"
#include "props/prefabs_mgr.h"
#include "props/traps/meteor.h"
#include "props/traps/meteor_zone.h"
#include "props/traps/simple_pool.h"
#include "traps_fixture.h"

using namespace Wreckfall::Environment::Obstacles;
using Wreckfall::Environment::AutoDeSpawn;

namespace {

// Drives the meteor shower and the timed explosions through their pools, comparing pool counters
// and active flags after stretches of game time. Zone instantiates the zone template, a frame lets
// it set up its pooling key, and the tests then either let its schedule throw meteors or feed
// collisions to a pooled one by hand. Landings show up in the explosion pool, where nextId tells
// how many copies were made and the inactive list holds those given back. The second fixture swaps
// the zone for a small parsed template, so that spawn, wait and return can be timed without
// meteors.
class MeteorPoolTest : public wftest::TrapsTest {
 protected:
  engine::GameObject* Zone(engine::Vec2 at) {
    const engine::Template* t = engine::Templates::Load("Environment/Obstacles/MeteorZone");
    EXPECT_TRUE(t);
    return t ? engine::Instantiate(*t, engine::Vec3(at, 0), 200) : nullptr;
  }
  // nextId is the number the next new copy would get, so with nextId at 3 two copies have been
  // made. Reused copies do not move it, and a pool that does not exist yet counts as 0.
  static int Made(const SimplePool::Pool* p) { return p ? p->nextId - 1 : 0; }
  static int ActiveCopies(const std::string& key) {
    int n = 0;
    engine::Transform* lab = Wreckfall::Game::DismountLab::dismountLab();
    if (!lab) return 0;
    // Passing true also collects inactive meteors, so it is the activeSelf flag, added as 0 or 1,
    // that decides what counts.
    for (auto* m : lab->gameObject()->GetComponentsInChildren<Meteor>(true)) n += m->gameObject()->activeSelf();
    (void)key;
    return n;
  }
};

TEST_F(MeteorPoolTest, LandedMeteorsExplodeOnceEachAndGoBackToTheirPools) {
  engine::GameObject* zone = Zone({60, -20});
  ASSERT_TRUE(zone);
  RunFrames(1);
  auto* mz = zone->GetComponent<MeteorZone>();
  ASSERT_TRUE(mz);
  ASSERT_FALSE(mz->poolingKey.empty());
  EXPECT_EQ(Vorlo::ObjectPooler::PoolSize(mz->poolingKey), MeteorZone::kPoolSize);
  EXPECT_FALSE(SimplePool::PoolOf(MuroFramework::PrefabsMgr::GetPrefab(PrefabName::MeteorExplosion))) << "nothing made before a landing";

  // Meteors every 2 ± 0.5 s from 1 s on: about five in 10 s, each landing on the slope within a second.
  RunGame(10.0);
  SimplePool::Pool* blasts = SimplePool::PoolOf(MuroFramework::PrefabsMgr::GetPrefab(PrefabName::MeteorExplosion));
  ASSERT_TRUE(blasts);
  EXPECT_GE(Made(blasts), 1);
  // A meteor thrown shortly before this check may still be falling, so a small number is allowed
  // instead of zero.
  EXPECT_LE(ActiveCopies(mz->poolingKey), 2) << "landed meteors are idle again";
  // Explosions end themselves after 1.2 s and are reused, so few copies serve many landings.
  EXPECT_LE(Made(blasts), 3);
  // Two seconds outlast the 1.2 s of an explosion, so the blasts from the first 10 s have ended by
  // now.
  RunGame(2.0);
  for (auto& w : blasts->inactive)
    if (auto* g = w.get()) EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(blasts->inactive.empty()) << "an explosion that ended was returned";
}

TEST_F(MeteorPoolTest, AMeteorExplodesOncePerActivationAndAgainWhenReused) {
  engine::GameObject* zone = Zone({60, -20});
  RunFrames(1);
  auto* mz = zone->GetComponent<MeteorZone>();
  engine::GameObject* rock = Vorlo::ObjectPooler::GetNextGameObject(mz->poolingKey);
  ASSERT_TRUE(rock);
  auto* meteor = rock->GetComponent<Meteor>();
  // Activates the rock and calls its collision handler directly with an empty contact, so no
  // flight is needed. The activation must come first: it is what lets a reused meteor explode
  // again.
  auto land = [&] {
    rock->SetActive(true);
    engine::Collision2D hit;
    meteor->OnCollisionEnter2D(hit);
    meteor->OnCollisionEnter2D(hit);  // a second contact in the same landing
  };
  land();
  EXPECT_FALSE(rock->activeSelf()) << "back to its pool";
  SimplePool::Pool* blasts = SimplePool::PoolOf(MuroFramework::PrefabsMgr::GetPrefab(PrefabName::MeteorExplosion));
  ASSERT_TRUE(blasts);
  EXPECT_EQ(Made(blasts), 1) << "one explosion per landing";
  land();
  EXPECT_EQ(Made(blasts), 2) << "reused, it explodes again (the first blast is still playing)";
  // 1.5 s is longer than an explosion lasts, so the next landing finds an idle copy and the count
  // stays at 2.
  RunGame(1.5);
  land();
  EXPECT_EQ(Made(blasts), 2) << "an idle explosion is reused";
}

TEST_F(MeteorPoolTest, TheScheduleStopsWithItsZone) {
  engine::GameObject* zone = Zone({60, -20});
  RunFrames(1);
  std::string key = zone->GetComponent<MeteorZone>()->poolingKey;
  RunGame(3.5);
  engine::Destroy(zone);
  RunFrames(2);
  auto* lab = Wreckfall::Game::DismountLab::dismountLab();
  ASSERT_TRUE(lab);
  auto meteors = lab->gameObject()->GetComponentsInChildren<Meteor>(true);
  // Switching off the meteors that were already in the air gives a known start: one found active
  // later can only have been thrown afterwards. The 6 s that follow span at least two throws at
  // the longest gap of 2.5 s.
  for (auto* m : meteors) m->gameObject()->SetActive(false);
  RunGame(6.0);
  for (auto* m : lab->gameObject()->GetComponentsInChildren<Meteor>(true))
    EXPECT_FALSE(m->gameObject()->activeSelf()) << "no meteor thrown after the zone is gone";
}

class AutoDeSpawnTest : public wftest::TrapsTest {
 protected:
  void AfterInit() override {
    TrapsTest::AfterInit();
    // The pool is looked up by the template's address, so the fixture holds on to this one object
    // and passes the same pointer to Spawn and PoolOf.
    blast = engine::Templates::Parse(
        R"({"name": "Puff", "components": [{"type": "AutoDeSpawn", "timeDelay": 2}]})");
  }
  std::shared_ptr<engine::Template> blast;
};

TEST_F(AutoDeSpawnTest, DeactivationCancelsTheWaitAndReactivationStartsItAgain) {
  engine::GameObject* g = SimplePool::Spawn(blast.get(), {0, 0, 0}, 0);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->name(), "<text> (1)");
  RunGame(1.0);
  g->SetActive(false);
  RunGame(3.0);
  EXPECT_TRUE(SimplePool::PoolOf(blast.get())->inactive.empty()) << "deactivated by hand, never despawned";
  g->SetActive(true);
  // Had the wait carried on with the 1 s it had left, the copy would be gone by now. A full new
  // wait of 2 s ends between this check at 1.9 s and the next at 2.1 s.
  RunGame(1.9);
  EXPECT_TRUE(g->activeSelf()) << "the wait started again";
  RunGame(0.2);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(SimplePool::PoolOf(blast.get())->inactive.size(), 1u);
  // The copy is idle already. A second entry in the list would let two later spawns share one
  // object.
  SimplePool::Despawn(g, false);
  EXPECT_EQ(SimplePool::PoolOf(blast.get())->inactive.size(), 1u) << "an idle copy is not pushed twice";
  EXPECT_EQ(SimplePool::Spawn(blast.get(), {1, 1, 0}, 0), g) << "the idle copy is reused";
}

TEST_F(AutoDeSpawnTest, ScaledOrRealTimeAndTheKeepChance) {
  struct Case { bool ignoreTimescale; float keep; double realSeconds; bool returned; };
  // At a time scale of 0.2 the 1 s delay takes 5 real seconds, so the object still stands at 4.0
  // and is gone at 5.2. Ignoring the scale, 1.1 s is enough. In the last case the delay is long
  // over, yet the keep value of 0.5 leaves the object in place.
  const Case cases[] = {{false, -1, 4.0, false}, {false, -1, 5.2, true}, {true, -1, 1.1, true},
                        {false, 0.5f, 6.0, false}};
  for (const Case& c : cases) {
    engine::GameObject* g = engine::GameObject::Create("Free");
    auto* a = g->AddComponent<AutoDeSpawn>();
    // Switched off while its fields are set, so that the activation below starts the wait with
    // this case's values and the slowed clock.
    g->SetActive(false);
    a->timeDelay = 1;
    a->ignoreTimescale = c.ignoreTimescale;
    a->probalityNoDespawn = c.keep;
    engine::Time::SetTimeScale(0.2f);
    g->SetActive(true);
    // The weak reference reads as null once the object is destroyed, so the check never touches a
    // dead pointer.
    engine::Weak<engine::GameObject> w(g);
    engine::Engine::Get().RunSeconds(c.realSeconds);
    engine::Time::SetTimeScale(1);
    // Not from a pool: giving it back destroys it.
    EXPECT_EQ(!w.get(), c.returned) << c.ignoreTimescale << " " << c.keep << " " << c.realSeconds;
    if (w) engine::Destroy(w.get());
    RunFrames(1);
  }
}

}  // namespace
