// The same two crashes (a machine gun's, then a TNT blast's) drawn with one switch on, against the same
// frames drawn with every switch off: each switch changes the picture where it acts and leaves alone what it
// has nothing to do with. With WF_SCREENSHOT_DIR set the frames are written out for looking at by eye.
#include <gtest/gtest.h>

#include <string>

#include "accessibility_fixture.h"
#include "engine/platform/presentation.h"
#include "environment/blood_generator.h"
#include "engine/render/particle_system.h"

namespace {

struct Frames {
  engine::FrameCapture gun, blast;
};

// Where each crash is pictured: the first frame with this many blood drops flying, and a few frames into
// the blast.
constexpr int kDropsInGunFrame = 40;
constexpr int kFramesIntoBlast = 3;

int DropsFlying() {
  auto* blood = Wreckfall::Environment::BloodGenerator::instance();
  int n = 0;
  if (blood)
    for (auto* ps : blood->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) n += ps->particleCount();
  return n;
}

// Pixels of a blood drop's red over the scenery: red well above both green and blue.
int BloodRedPixels(const engine::FrameCapture& f) {
  int n = 0;
  for (const engine::Color32& c : f.pixels) n += c.r > 90 && c.r > 2 * c.g && c.r * 10 > 16 * c.b;
  return n;
}
// Pixels that the first picture shows clearly brighter than the second (a pale flash over the scenery).
int BrighterPixels(const engine::FrameCapture& a, const engine::FrameCapture& b) {
  if (a.pixels.size() != b.pixels.size()) return -1;
  auto lum = [](const engine::Color32& c) { return 2 * c.r + 5 * c.g + c.b; };  // eighths of a weighted sum
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += lum(a.pixels[i]) > lum(b.pixels[i]) + 8 * 25;
  return n;
}
int DifferingPixels(const engine::FrameCapture& a, const engine::FrameCapture& b) {
  if (a.pixels.size() != b.pixels.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
  return n;
}

class CrashPicturesTest : public wftest::AccessibilityTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A fresh save, the row's switch flipped (none for an empty row), the game started again, then the crashes.
  Frames Shoot(const wftest::TempContent& folder, const std::string& row) {
    Restart(folder.root());
    if (!row.empty()) {
      OpenScene("HomeScene");
      FlipInDialog(row);
      Restart();
    }
    Frames f;
    OpenScene("PlayingScene");
    Place("MachineGun", {136, -69.28f});
    Push();
    for (int frame = 0; frame < 90 * 30 && DropsFlying() < kDropsInGunFrame; ++frame) RunFrames(1);
    EXPECT_GE(DropsFlying(), kDropsInGunFrame);
    f.gun = engine::CaptureFrame();
    MaybeScreenshot("crash_gun_" + (row.empty() ? std::string("none") : row) + ".png");

    OpenScene("PlayingScene");
    Place("TNT", {10, 1.8f});
    Push();
    for (int frame = 0; frame < 90 * 10 && !Blasted(); ++frame) RunFrames(1);
    EXPECT_TRUE(Blasted());
    RunFrames(kFramesIntoBlast);
    f.blast = engine::CaptureFrame();
    MaybeScreenshot("crash_blast_" + (row.empty() ? std::string("none") : row) + ".png");
    return f;
  }
  // The TNT's flash has gone off (drawn or not).
  static bool Blasted() {
    bool any = false;
    engine::SceneManager::activeScene()->VisitAll(false, [&](engine::GameObject* g) {
      if (g->name() != "Flash") return false;
      if (auto* ps = g->GetComponent<engine::ParticleSystem>(); ps && ps->particleCount() > 0) any = true;
      return any;
    });
    return any;
  }
};

TEST_P(CrashPicturesTest, TheSwitchChangesThePictureWhereItActsAndNowhereElse) {
  const std::string row = GetParam();
  wftest::TempContent plainSave, switchedSave;
  Frames plain = Shoot(plainSave, "");
  Frames switched = Shoot(switchedSave, row);
  ASSERT_FALSE(plain.gun.empty());
  ASSERT_FALSE(plain.blast.empty());
  if (row == "Row_NoGore") {
    EXPECT_GT(BloodRedPixels(plain.gun), BloodRedPixels(switched.gun) + 50) << "the blood is gone";
    EXPECT_GT(DifferingPixels(plain.gun, switched.gun), 0);
  } else if (row == "Row_NoShake") {
    EXPECT_EQ(DifferingPixels(plain.gun, switched.gun), 0) << "nothing shakes in the gun's crash";
    EXPECT_GT(DifferingPixels(plain.blast, switched.blast), 1000) << "the blast's view stays put";
  } else if (row == "Row_ReducedFlashing") {
    EXPECT_EQ(DifferingPixels(plain.gun, switched.gun), 0) << "no flash in the gun's crash";
    EXPECT_GT(BrighterPixels(plain.blast, switched.blast), 3000) << "the pale flash is gone";
    EXPECT_EQ(BrighterPixels(switched.blast, plain.blast), 0) << "and nothing else changed";
  } else {
    // The HUD's look: changed in both pictures, the same way.
    EXPECT_GT(DifferingPixels(plain.gun, switched.gun), 500);
    EXPECT_GT(DifferingPixels(plain.blast, switched.blast), 500);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, CrashPicturesTest,
                         ::testing::Values("Row_NoGore", "Row_NoShake", "Row_ReducedFlashing", "Row_ColourSafe",
                                           "Row_LargerText"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param + 4); });

}  // namespace
