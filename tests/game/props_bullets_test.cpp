// The pooled projectiles on the real figure: a bullet woken where it meets a limb in mid-flight (after a
// full push) or a piece of scenery, as a gun would leave it at its muzzle.
#include <cmath>

#include "character/body_part.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "props/bullets/bullet_base.h"
#include "props/bullets/cannon_bullet.h"
#include "props_fixture.h"
#include "run/character_statistics.h"
#include "ui/ui_game_play_manager.h"

namespace wftest {
namespace {

using Kind = Wreckfall::PoolManager::PrefabName;
using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Environment::Obstacles::BulletBase;
using Wreckfall::Environment::Obstacles::CannonBullet;

class BulletsTest : public PropsTest {
 protected:
  // Pushes the run and lets the figure fly clear of the vehicle.
  void Fly() {
    Wreckfall::UI::UIGamePlayManager::instance()->PushWith(1.0f);
    RunSeconds(2.5);
  }
  // Takes an object from the pool and sets its position and rotation while it is still to be
  // activated, so that it wakes already in place and never acts from where its last use left it.
  engine::GameObject* Wake(Kind kind, engine::Vec2 at, float rotation = 0) {
    engine::GameObject* b = PoolManager::Spawn(Pooled(kind));
    EXPECT_TRUE(b);
    if (!b) return nullptr;
    b->transform().SetPositionAndRotation(engine::Vec3(at, 0), rotation);
    b->SetActive(true);
    return b;
  }
  // Momentum of the whole figure.
  engine::Vec2 Momentum() {
    // Adds up velocity times mass over the parts that have a rigid body. Forces between the limbs
    // cancel out in this sum, so a hit on one limb can be measured without knowing how the joints
    // spread it.
    engine::Vec2 p;
    for (auto& [name, w] : body()->parts())
      if (BodyPart* part = w.get(); part && part->rb2) p += part->rb2->velocity() * part->rb2->mass();
    return p;
  }
  float Mass() {
    float m = 0;
    for (auto& [name, w] : body()->parts())
      if (BodyPart* part = w.get(); part && part->rb2) m += part->rb2->mass();
    return m;
  }
  // Steps until the bullet has hit (at most a second); the momentum the figure gained beyond gravity's.
  engine::Vec2 HitAndMeasure(BulletBase* bullet) {
    // Gravity is taken out as mass times elapsed time, using the fixed clock because that is the
    // time the physics has really stepped. With a mass of 70, gravity of 9.81 and 0.1 s, it would
    // be about 69, enough to swamp an impulse of 100. Other outside forces are not removed, so the
    // figure should be in free flight.
    engine::Vec2 before = Momentum();
    float fixed0 = engine::Time::fixedTime();
    // A bullet may go back to its pool in the frame it hits, so the loop also ends on
    // deactivation. The hit flag is still read from the inactive object afterwards.
    for (int i = 0; i < 90 && bullet->gameObject()->activeSelf() && !bullet->hasHit(); ++i) RunFrames(1);
    EXPECT_TRUE(bullet->hasHit());
    float steps = engine::Time::fixedTime() - fixed0;
    return Momentum() - before - engine::Physics2D::gravity() * (Mass() * steps);
  }
  BodyPart* Torso() { return body()->GetBodyPart("vertebra_2"); }
  Wreckfall::Character::StatisticsModule::CharacterStatistics* Stats() { return manager().characterStatistics(); }
};

// One projectile with the effect it shows on scenery, the score it adds and the momentum it gives.
// The impulse is checked to a tenth: 100 accepts 90 to 110, and 250 accepts 225 to 275.
struct HitCase {
  const char* name;
  Kind bullet, effect;
  float damage, impulse;
};

class BulletHitTest : public BulletsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHitTest, OnALimbItPushesScoresBitesAHoleAndBleeds) {
  const HitCase& c = GetParam();
  // The flight comes first because contact with the vehicle would also change the figure's
  // momentum and be counted as the bullet's push.
  Fly();
  BodyPart* torso = Torso();
  ASSERT_TRUE(torso && Stats());
  float dame = Stats()->dameFromProps();
  int splashes = Wreckfall::Environment::BloodGenerator::instance()->splashCount();
  // Read after the flight, since the push itself may already have cost the torso some of its
  // holes.
  int holesLeft = torso->remainLostPartTime;
  auto* bullet = Wake(c.bullet, torso->transform().position().xy() + engine::Vec2{-0.05f, 0})->GetComponent<BulletBase>();
  ASSERT_TRUE(bullet);
  EXPECT_FLOAT_EQ(bullet->damage(), c.damage);
  engine::Vec2 gained = HitAndMeasure(bullet);
  EXPECT_NEAR(gained.Length(), c.impulse, 0.1f * c.impulse) << c.name;
  EXPECT_FLOAT_EQ(Stats()->dameFromProps() - dame, c.damage) << c.name;
  bool holed = false;
  // The bullet may bite a neighbouring limb instead of the torso, so one part with fewer holes
  // left is enough. The torso is compared with its count before the shot, the others with 3.
  for (auto& [name, w] : body()->parts())
    if (BodyPart* p = w.get(); p && p->remainLostPartTime < (p == torso ? holesLeft : 3)) holed = true;
  EXPECT_TRUE(holed) << c.name << ": a hole in the hit limb";
  EXPECT_GT(Wreckfall::Environment::BloodGenerator::instance()->splashCount(), splashes) << c.name;
  EXPECT_EQ(ActiveFromPool(c.effect), 0) << c.name << ": a body hit shows blood, not the hit effect";
  EXPECT_FALSE(bullet->gameObject()->activeSelf()) << c.name << ": back in its pool";
}

TEST_P(BulletHitTest, OnScenerySparksItsHitEffectAndHurtsNobody) {
  const HitCase& c = GetParam();
  engine::Vec2 at = Figure() + engine::Vec2{-8, 0};
  Box(at, {0.5f, 2}, "Untagged");
  int splashes = Wreckfall::Environment::BloodGenerator::instance()->splashCount();
  // The box is 0.5 wide, so its left face lies 0.25 from the centre. A bullet woken 0.2 to the
  // left is already inside and should report the contact within the ten frames allowed.
  auto* bullet = Wake(c.bullet, at + engine::Vec2{-0.2f, 0})->GetComponent<BulletBase>();
  for (int i = 0; i < 10 && !bullet->hasHit(); ++i) RunFrames(1);
  EXPECT_TRUE(bullet->hasHit());
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(ActiveFromPool(c.effect), 1) << c.name;
  EXPECT_EQ(Wreckfall::Environment::BloodGenerator::instance()->splashCount(), splashes);
  // The effect hands itself back once its particles are done.
  RunSeconds(1.5);
  EXPECT_EQ(ActiveFromPool(c.effect), 0) << c.name;
  // Still one object in the pool after it has gone inactive: the effect was handed back for reuse,
  // not destroyed.
  EXPECT_EQ(PoolSize(c.effect), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Family, BulletHitTest,
    ::testing::Values(HitCase{"Ak47MBullet", Kind::Ak47Bullet, Kind::AK47MHit, 5, 100},
                      HitCase{"PistolGunBullet", Kind::PistolGunBullet, Kind::PistolGunHit, 5, 100},
                      HitCase{"RevolverGunBullet", Kind::RevolverGunBullet, Kind::RevolverGunHit, 15, 250},
                      HitCase{"MachineGunBullet", Kind::MachineGunBullet, Kind::MachineGunHit, 5, 100},
                      HitCase{"CeilingTurretBullet", Kind::CeilingTurretBullet, Kind::CeilingTurretHit, 5, 100},
                      HitCase{"DroneBullet", Kind::DroneBullet, Kind::DroneHit, 5, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletsTest, CannonBallBlastPushesThreePartsAlongItsHeadingAndScoresNothing) {
  Fly();
  ASSERT_TRUE(Stats());
  float dame = Stats()->dameFromProps();
  // A slanted heading tells a push along the ball's own direction from one along a fixed axis,
  // which a heading of 0 could not.
  const float heading = 30;
  engine::GameObject* g = Wake(Kind::CannonBullet, Torso()->transform().position().xy(), heading);
  auto* ball = g->GetComponent<CannonBullet>();
  ASSERT_TRUE(ball);
  engine::Vec2 gained = HitAndMeasure(ball);
  EXPECT_EQ(ball->partsPushed(), CannonBullet::kMaxPartsPushed) << "more parts lie within the blast";
  engine::Vec2 dir = engine::Vec2::Rotate({1, 0}, heading);
  // The gain is split along and across the heading. Three equal pushes must add up to three
  // impulses along it, within a tenth, and the sideways share must stay below that same tenth.
  // With an impulse of 100, that is 270 to 330 along and less than 30 across.
  EXPECT_NEAR(engine::Vec2::Dot(gained, dir), 3 * ball->impulse(), 0.1f * 3 * ball->impulse());
  EXPECT_LT(std::fabs(engine::Vec2::Cross(dir, gained)), 0.1f * 3 * ball->impulse());
  EXPECT_FLOAT_EQ(Stats()->dameFromProps(), dame);
  EXPECT_EQ(ActiveFromPool(Kind::CannonHit), 1);
}

TEST_F(BulletsTest, AnUnhitBulletReturnsAtTheEndOfItsLifeAndIsReusedUntilThePoolsAreEmptied) {
  // Far up and to the left of the figure, so that the bullet ends by its age and not by a hit. The
  // waits of 0.9 s and 0.2 s then fall on either side of one second.
  engine::Vec2 far = Figure() + engine::Vec2{-30, 30};
  engine::GameObject* first = Wake(Kind::PistolGunBullet, far);
  RunSeconds(0.9);
  EXPECT_TRUE(first->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(first->activeSelf()) << "a second of life";
  EXPECT_EQ(Wake(Kind::PistolGunBullet, far), first) << "a spawn is a pop";
  EXPECT_EQ(PoolSize(Kind::PistolGunBullet), 1);
  PoolManager::RemoveAllPoolobj();
  RunFrames(1);
  engine::GameObject* fresh = Wake(Kind::PistolGunBullet, far);
  EXPECT_NE(fresh, nullptr);
  // The total is 2 although the pools were emptied in between: the count goes on from the first
  // bullet instead of starting again.
  EXPECT_EQ(PoolSize(Kind::PistolGunBullet), 2) << "instantiated afresh";
}

TEST_F(BulletsTest, EveryPooledKindHasItsTemplate) {
  // Casting the index covers the whole enum as long as its values run from 0 without gaps up to
  // kPrefabCount.
  for (int i = 0; i < PoolManager::kPrefabCount; ++i)
    EXPECT_TRUE(Pooled(static_cast<Kind>(i))) << PoolManager::PrefabPath(static_cast<Kind>(i));
}

TEST_F(BulletsTest, AGunPlacedButNeverWokenLeavesNothingBehind) {
  // One reset is done before the counts are taken, so the baseline is a scene that has already
  // been reset, like the one it is compared with at the end.
  manager().ResetDismount();
  RunFrames(3);
  const int64_t objects = engine::Engine::Get().objectCount();
  const int tweens = engine::Tweens::activeCount();
  const int handlers = PropBase::handlerCount();
  for (const char* id : {"PistolGun", "MachineGun", "CeilingTurret", "Cannon"}) Place(id, Figure() + engine::Vec2{-6, 0});
  RunFrames(5);
  EXPECT_EQ(PropBase::handlerCount(), handlers + 4);
  manager().ResetDismount();  // the run is reset before any push
  RunFrames(3);
  Wreckfall::UI::UIGamePlayManager::instance()->ClearProps();
  RunFrames(2);
  EXPECT_EQ(PropBase::handlerCount(), handlers);
  EXPECT_EQ(engine::Engine::Get().objectCount(), objects);
  EXPECT_LE(engine::Tweens::activeCount(), tweens) << "the guns leave no tween (the prop list may stop its own hint)";
  // Asks for the pool itself, because PoolSize gives 0 both for a missing pool and for an empty
  // one. A gun that was never woken must not even have caused a pool to be made.
  for (Kind k : {Kind::PistolGunBullet, Kind::MachineGunBullet, Kind::CeilingTurretBullet, Kind::CannonBullet})
    EXPECT_EQ(PoolManager::PoolOf(Pooled(k)), nullptr);
}

TEST_F(BulletsTest, GunsFiringThroughAResetAimAtTheRebuiltFigure) {
  Gun* gun = GunOf(Place("PistolGun", Figure() + engine::Vec2{-6, 0}));
  PropBase::ActiveProp();
  ASSERT_EQ(ShotTimes(gun, 2, 2).size(), 2u);
  manager().ResetDismount();  // the figure is destroyed and built again while the gun aims
  for (int i = 0; i < 10; ++i) {
    engine::Vec2 t;
    // Having no target is accepted while the figure is being replaced; a target is accepted only
    // if the present body is not waiting to be destroyed.
    if (Gun::TryGetTarget(t)) EXPECT_FALSE(body()->gameObject()->destroyRequested());
    RunFrames(1);
  }
  int before = gun->shotCount();
  RunSeconds(3);
  EXPECT_GT(gun->shotCount(), before);
  engine::Vec2 aim = gun->aimAxis()->right();
  // Figure() is read anew here, so the aim is compared with the rebuilt body. A dot product above
  // 0.98 means within about 11 degrees.
  EXPECT_GT(engine::Vec2::Dot(aim, (Figure() - gun->aimAxis()->position().xy()).Normalized()), 0.98f);
}

}  // namespace
}  // namespace wftest
