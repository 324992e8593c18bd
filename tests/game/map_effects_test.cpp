// Effects that end themselves, blood that sticks, and the scattered decorations behind a map.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "environment/effects/awake_sprite.h"
#include "environment/effects/blood_with_ground.h"
#include "environment/effects/dirt_generator.h"
#include "environment/effects/map_decorater.h"
#include "environment/effects/self_ending_effects.h"
#include "map_fixture.h"
#include "props/pool_manager.h"

using namespace Wreckfall::Environment;

namespace {

// The timed tests check just before and just after the moment an effect should end, so one that
// ends too early fails as surely as one that stays too long.
class EffectsTest : public wftest::MapTest {
 protected:
  // A one-shot burst whose particles live exactly `life` seconds.
  engine::GameObject* Burst(float life) {
    auto* g = engine::GameObject::Create("Burst");
    // Inactive while it is put together, so a test can add and configure the ending component
    // before SetActive(true) sets the effect going.
    g->SetActive(false);
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    // With no steady rate, the five particles at time 0 are the only ones, and none born later can
    // push back the end.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 5}};
    // Lifetimes are drawn between half of life and life. The ending components must wait for the
    // upper end of the range, not for the particles that happen to die first.
    ps->startLifetime = {life / 2, life};
    return g;
  }
};

// The first pass expects the object to be deactivated and reusable, the second expects it to be
// destroyed. For a lifetime of 1 s the checks fall at 0.9 s and 1.1 s.
TEST_F(EffectsTest, SurikenEndsAfterTheLongestLifetimeEachTimeItIsShown) {
  for (bool destroy : {false, true}) {
    engine::GameObject* g = Burst(1.0f);
    engine::Weak<engine::GameObject> alive = g;
    g->AddComponent<ParticleSuriken>()->isDestroy = destroy;
    g->SetActive(true);
    RunSeconds(0.9);
    ASSERT_TRUE(g->activeSelf());
    RunSeconds(0.2);
    // One more frame lets the destruction take effect before the weak pointer is read. After that
    // g must not be used, hence the continue.
    if (destroy) {
      RunFrames(1);
      EXPECT_FALSE(alive);
      continue;
    }
    EXPECT_FALSE(g->activeSelf());
    g->SetActive(true);
    RunSeconds(0.9);
    EXPECT_TRUE(g->activeSelf()) << "shown again, it waits the whole lifetime again";
    RunSeconds(0.2);
    EXPECT_FALSE(g->activeSelf());
  }
}

// At a time scale of 0.2, 4.5 s of running is 0.9 s of game time and 5.5 s is 1.1 s. A wait
// counted in unscaled time would end after 1 s and fail the first check.
TEST_F(EffectsTest, SurikenWaitRunsInScaledTime) {
  engine::GameObject* g = Burst(1.0f);
  g->AddComponent<ParticleSuriken>();
  engine::Time::SetTimeScale(0.2f);
  g->SetActive(true);
  RunSeconds(4.5);
  EXPECT_TRUE(g->activeSelf()) << "0.9 s of game time in slow motion";
  RunSeconds(1.0);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(EffectsTest, DesSpawnGivesPooledEffectsBackAndDestroysStrays) {
  // The longest lifetime is 0.5 s, so the checks at 0.45 s and 0.55 s fall on either side of it.
  auto t = engine::Templates::Parse(R"({"name": "Hit", "components": [
      {"type": "ParticleSystem", "loop": false, "duration": 0.1, "rateOverTime": 0, "bursts": [[0, 4]],
       "startLifetime": [0.2, 0.5]},
      {"type": "ParticleDesSpawn"}]})");
  ASSERT_TRUE(t);
  engine::GameObject* hit = Wreckfall::PoolManager::Spawn(t.get());
  ASSERT_TRUE(hit && hit->activeSelf());
  RunSeconds(0.45);
  EXPECT_TRUE(hit->activeSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(hit->activeSelf()) << "back in its pool after the longest lifetime";
  // Getting the same pointer back shows that the object was returned to its pool, not merely
  // hidden.
  EXPECT_EQ(Wreckfall::PoolManager::Spawn(t.get()), hit) << "and handed out again";

  // Instantiate goes round PoolManager, so there is no pool to give this one back to.
  engine::Weak<engine::GameObject> stray = engine::Instantiate(*t);
  RunSeconds(0.6);
  EXPECT_FALSE(stray) << "an effect that came from no pool is destroyed";
}

TEST_F(EffectsTest, AutoDesDestroysWithinHalfASecondOfTheLastParticle) {
  engine::GameObject* g = Burst(0.8f);
  engine::Weak<engine::GameObject> alive = g;
  g->AddComponent<ShurikenAutoDes>();
  g->SetActive(true);
  auto* ps = g->GetComponent<engine::ParticleSystem>();
  double died = -1;
  // The 300 frames are a limit, so an effect that never ends fails the test instead of hanging it.
  // The loop tests alive before each pass, so ps is not read once its object has gone.
  for (int i = 0; i < 300 && alive; ++i) {
    if (died < 0 && !ps->IsAlive()) died = engine::Time::time();
    RunFrames(1);
  }
  ASSERT_GE(died, 0);
  EXPECT_FALSE(alive);
  // Particles may die right after a check and wait almost 0.5 s for the next. Two frames of 1/90 s
  // are allowed on top, about 0.52 s in all.
  EXPECT_LE(engine::Time::time() - died, 0.5 + 2.0 / 90) << "checked every half second";
}

TEST_F(EffectsTest, AutoDesCanDeactivateForReuse) {
  engine::GameObject* g = Burst(0.3f);
  engine::Weak<engine::GameObject> alive = g;
  g->AddComponent<ShurikenAutoDes>()->isDestroy = false;
  g->SetActive(true);
  // Particles last 0.3 s at most and the next check follows within 0.5 s, so 1.2 s leaves room to
  // spare.
  RunSeconds(1.2);
  ASSERT_TRUE(alive) << "kept for reuse";
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(EffectsTest, BloodDropStopsDeadOnTheGround) {
  // The corners are relative to (-10, -2), so the floor spans x from -10 to 10 with its top at y =
  // 0, 3 units below the drop.
  Spawn(TerrainJson({PolygonJson("Floor", {-10, -2}, {{0, 0}, {0, 2}, {20, 2}, {20, 0}})}));
  auto* drop = engine::GameObject::Create("Drop");
  drop->transform().SetPosition(engine::Vec3(0, 3, 0));
  auto* rb = drop->AddComponent<engine::Rigidbody2D>();
  drop->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
  // A circle that cannot turn cannot roll on after landing, so whatever stops it must deal with
  // sliding.
  rb->SetFreezeRotation(true);
  drop->AddComponent<BloodWithGround>();
  rb->SetVelocity({8, 0});
  RunSeconds(1.5);
  // At 8 units a second, 6.4 units is 0.8 s of travel. A drop that kept its speed for the whole
  // 1.5 s would be near 12.
  EXPECT_LT(rb->position().x, 8 * 0.8f) << "it sticks where it lands instead of skidding on";
  EXPECT_LT(rb->velocity().Length(), 0.5f);
}

TEST_F(EffectsTest, AwakeSpritesTurnTheirRendererOn) {
  auto* g = engine::GameObject::Create("Splat");
  g->SetActive(false);
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->SetEnabled(false);
  g->AddComponent<AwakeActiveSprite>();
  g->SetActive(true);
  EXPECT_TRUE(sr->enabled());
}

TEST_F(EffectsTest, DecoraterScattersFaintSpritesBehindEverything) {
  auto* g = engine::GameObject::Create("Decor");
  auto* d = g->AddComponent<MapDecorater>();
  // The texture has to be set before the first frame, by the end of which the sprites are
  // expected.
  d->texture = engine::Sprites::Load("Effects/Sprites/blood_drop");
  ASSERT_TRUE(d->texture);
  RunFrames(1);
  int n = g->transform().childCount();
  // Columns 13-20 apart and rows 20-30 apart over 200 units: 10-16 columns of 7-10 rows, 70 % kept.
  EXPECT_GT(n, 30);
  // The fewest expected are about 10 * 7 * 0.7 = 49 and the most 16 * 10 * 0.7 = 112. Limits of 30
  // and 140 leave slack for the random choice.
  EXPECT_LT(n, 140);
  for (engine::Transform* t : g->transform().children()) {
    auto* sr = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->sortingOrder, -100);
    EXPECT_GE(sr->color.a, 0.2f);
    EXPECT_LE(sr->color.a, 1.0f);
    engine::Vec3 p = t->position();
    EXPECT_GE(p.x, -100);
    EXPECT_LT(p.x, 100);
    EXPECT_FLOAT_EQ(p.z, 1);
    float s = t->localScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 2.5f);
  }
}

TEST_F(EffectsTest, DirtClodsComeFromPoolsAndLeaveTheGround) {
  auto* g = engine::GameObject::Create("Dirt");
  auto* dirt = g->AddComponent<DirtGenerator>();
  dirt->dirtTemplates = {"Effects/DirtClod", "Effects/DirtPebble"};
  RunFrames(1);
  ASSERT_EQ(dirt->keys.size(), 2u);
  EXPECT_EQ(g->transform().childCount(), 2 * DirtGenerator::kPoolSize);
  // GenerateDirt shows one clod at the point given and GeenrateDirt one for each contact, so 1 + 2
  // = 3 pooled children become active.
  dirt->GenerateDirt({3, 0, 0});
  dirt->GeenrateDirt({engine::ContactPoint2D{{-2, 1}}, engine::ContactPoint2D{{-1, 1}}});
  std::vector<engine::GameObject*> shown;
  for (engine::Transform* t : g->transform().children())
    if (t->gameObject()->activeSelf()) shown.push_back(t->gameObject());
  ASSERT_EQ(shown.size(), 3u);
  for (engine::GameObject* c : shown) {
    auto* rb = c->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_GE(rb->gravityScale(), 0.2f);
    EXPECT_LE(rb->gravityScale(), 0.3f);
    float a = c->GetComponent<engine::SpriteRenderer>()->color.a;
    EXPECT_GE(a, 0.3f);
    EXPECT_LE(a, 0.7f);
  }
  // DisableAll deactivates the clods without destroying them, so the pointers in shown can still
  // be read.
  dirt->DisableAll();
  for (engine::GameObject* c : shown) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
