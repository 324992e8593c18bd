// No gore on a real crash into a machine gun: no blood drawn, no holes cut into the limbs, bone breaks
// shown by the plain hit flash alone; and the run itself is the same run as with gore on, to the score and
// to the state hash at every half second. Turned on in flight, blood already flying disappears at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "accessibility_fixture.h"
#include "character/body.h"
#include "character/body_part.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "environment/blood_generator.h"
#include "run/character_statistics.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/accessibility_switches.h"

using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Environment::BloodGenerator;
using Wreckfall::UI::AccessibilitySwitches;
using Wreckfall::UI::AccessSwitch;

namespace {

// Blood drops that reach the screen now: live particles of the splashes whose colour, with its fade over
// the drop's life, is not clear.
int BloodDrawn() {
  BloodGenerator* blood = BloodGenerator::instance();
  if (!blood) return 0;
  int n = 0;
  for (auto* ps : blood->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    for (const auto& p : ps->particles()) {
      float fade = ps->colorOverLifetime
                       ? engine::Color::Lerp(ps->colorStart, ps->colorEnd, p.age / p.lifetime).a
                       : 1.0f;
      if (p.color.a * fade > 0) ++n;
    }
  return n;
}

struct Crash {
  std::vector<uint64_t> hashes;  // every half second, and at the end
  int totalScore = 0, boneBroken = 0;
  int splashes = 0;        // blood splashes the run set off
  int mostBloodDrawn = 0;  // in any one frame
  int limbsCut = 0;        // limbs whose picture was painted over during the run
  float boneShown = 0, hitShown = 0;  // the strongest bone and hit overlay seen
};

class GoreTest : public wftest::AccessibilityTest {
 protected:
  std::vector<BodyPart*> Parts() {
    std::vector<BodyPart*> out;
    auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
    if (v && v->body())
      for (auto& [name, w] : v->body()->parts())
        if (BodyPart* p = w.get()) out.push_back(p);
    return out;
  }

  Crash MachineGunCrash() {
    Crash c;
    OpenScene("PlayingScene");
    Place("MachineGun", {136, -69.28f});
    std::vector<std::pair<engine::Weak<BodyPart>, engine::SpritePtr>> pictures;
    for (BodyPart* p : Parts()) pictures.emplace_back(p, p->normalSR->sprite);
    EXPECT_GT(pictures.size(), 8u);
    const int runs = manager().completedRuns();
    Push();
    for (int frame = 1; frame < 90 * 120 && !RunEnded(runs); ++frame) {
      RunFrames(1);
      if (frame % 45 == 0) c.hashes.push_back(engine::Engine::Get().StateHash());
      c.mostBloodDrawn = std::max(c.mostBloodDrawn, BloodDrawn());
      for (BodyPart* p : Parts()) {
        if (p->boneSR) c.boneShown = std::max(c.boneShown, p->boneSR->color.a);
        if (p->hitSR) c.hitShown = std::max(c.hitShown, p->hitSR->color.a);
      }
      for (auto& [part, sprite] : pictures)
        if (BodyPart* p = part.get(); p && sprite && p->normalSR->sprite != sprite) {
          ++c.limbsCut;
          sprite = nullptr;  // counted once
        }
    }
    EXPECT_TRUE(RunEnded(runs)) << "the run came to its end";
    RunFrames(10);
    c.hashes.push_back(engine::Engine::Get().StateHash());
    if (auto* s = manager().characterStatistics()) {
      c.totalScore = s->totalScore();
      c.boneBroken = s->boneBroken();
    }
    if (BloodGenerator* b = BloodGenerator::instance()) c.splashes = b->splashCount();
    return c;
  }
  // A crash on a fresh save of its own, started after the game was shut down with the dialog's switch as
  // the player left it: flipped `flips` times in the game before.
  Crash CrashAfterFlipping(const wftest::TempContent& saveFolder, int flips) {
    Restart(saveFolder.root());
    OpenScene("HomeScene");
    for (int i = 0; i < flips; ++i) FlipInDialog("Row_NoGore");
    Restart();
    EXPECT_EQ(AccessibilitySwitches::noGore(), flips % 2 == 1);
    return MachineGunCrash();
  }
};

TEST_F(GoreTest, NoGoreShowsNoBloodNoHolesAndNoBonesInTheVerySameRun) {
  wftest::TempContent goreSave, cleanSave;
  Crash gore = CrashAfterFlipping(goreSave, 2);
  Crash clean = CrashAfterFlipping(cleanSave, 1);

  // With gore on, the machine gun's crash is a bloody one.
  EXPECT_GT(gore.boneBroken, 3);
  EXPECT_GT(gore.mostBloodDrawn, 10);
  EXPECT_GT(gore.limbsCut, 0) << "bullet holes";
  EXPECT_GT(gore.boneShown, 0.9f);

  EXPECT_EQ(clean.mostBloodDrawn, 0) << "no blood on screen";
  EXPECT_EQ(clean.limbsCut, 0) << "no holes painted";
  EXPECT_EQ(clean.boneShown, 0) << "no bones shown";
  EXPECT_GT(clean.hitShown, 0.9f) << "a break still flashes, neutrally";

  EXPECT_EQ(clean.totalScore, gore.totalScore);
  EXPECT_EQ(clean.boneBroken, gore.boneBroken);
  EXPECT_EQ(clean.splashes, gore.splashes) << "the splashes still run their course, undrawn";
  ASSERT_GT(gore.hashes.size(), 20u);
  EXPECT_EQ(clean.hashes, gore.hashes) << "the same run, frame for frame";
}

TEST_F(GoreTest, TurnedOnInFlightBloodAlreadyFlyingIsGoneAtOnce) {
  OpenScene("PlayingScene");
  Place("MachineGun", {136, -69.28f});
  Push();
  for (int frame = 0; frame < 90 * 30 && BloodDrawn() < 5; ++frame) RunFrames(1);
  ASSERT_GE(BloodDrawn(), 5) << "the gun drew blood";
  AccessibilitySwitches::Set(AccessSwitch::NoGore, true);
  RunFrames(1);
  EXPECT_EQ(BloodDrawn(), 0);
  AccessibilitySwitches::Set(AccessSwitch::NoGore, false);
  RunFrames(1);
  EXPECT_GT(BloodDrawn(), 0) << "drops still in the air show again";
}

TEST_F(GoreTest, ACopyOfASplashMadeWhileHiddenShowsWhenGoreComesBack) {
  OpenScene("PlayingScene");
  const engine::Template* t = engine::Templates::Load("Effects/BloodEffect");
  ASSERT_NE(t, nullptr);
  engine::GameObject* splash = engine::Instantiate(*t);
  RunFrames(1);
  auto* ps = splash->GetComponent<engine::ParticleSystem>();
  const engine::Color start = ps->colorStart, end = ps->colorEnd;
  ASSERT_GT(start.a, 0);
  AccessibilitySwitches::Set(AccessSwitch::NoGore, true);
  RunFrames(1);
  ASSERT_EQ(ps->colorStart.a, 0) << "hidden";
  engine::GameObject* copy = engine::Instantiate(*splash);
  RunFrames(1);
  AccessibilitySwitches::Set(AccessSwitch::NoGore, false);
  RunFrames(1);
  auto* copied = copy->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(copied->colorStart, start);
  EXPECT_EQ(copied->colorEnd, end);
  EXPECT_EQ(ps->colorStart, start);
}

}  // namespace
