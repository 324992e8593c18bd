// The rider stays on screen when a kit sends the body off fast: the missile's closing blast, the bomb's
// blast in mid-air over the canyon, the propeller's climb. The following camera smooths its
// movement, and smoothing alone trails a fast part by more than half a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "character/body.h"
#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/selection_popups.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

struct KitRun {
  const char* map;
  const char* kit;
  float force;
  float fireAfter;  // game seconds after the push
  float fastest;    // the torso reaches at least this speed: the case is one that outruns smoothing
};

class KitCameraTest : public wftest::GameScreenTest, public ::testing::WithParamInterface<KitRun> {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  static engine::GameObject* Torso() {
    Character::Vehicle* v = Character::VehicleManager::currentVechicle();
    return v && v->body() ? v->body()->GetPart("vertebra_2") : nullptr;
  }
};

TEST_P(KitCameraTest, TheTorsoStaysOnScreenWhateverTheKitDoes) {
  const KitRun& c = GetParam();
  Environment::MapManager::itemListReader().SetActiveID(c.map);
  Character::KitManager::itemListReader().SetActiveID(c.kit);
  if (auto* popup = UI::PopupKitSelect::instance()) popup->selectedKit = c.kit;
  auto& run = *Game::DismountManager::instance();
  run.ResetDismount();
  RunSeconds(1.5);  // the camera settles on the rider before the push, as a player sees it
  run.Push(c.force);
  const float pushedAt = engine::Time::time();
  bool fired = false;
  float farthest = 0, fastest = 0, lowest = 1, highest = 0, leftmost = 1, rightmost = 0;
  int framesOff = 0;
  for (int frame = 0; frame < 90 * 15 && !run.runCompleted(); ++frame) {
    if (!fired && engine::Time::time() - pushedAt >= c.fireAfter) {
      Character::Kit* kit = Character::KitManager::currentKit();
      ASSERT_TRUE(kit && kit->IsKitUsable()) << "the kit is there to fire";
      kit->UseKit();
      fired = true;
    }
    RunFrames(1);
    engine::GameObject* torso = Torso();
    ASSERT_NE(torso, nullptr);
    if (auto* rb = torso->GetComponent<engine::Rigidbody2D>()) fastest = std::max(fastest, rb->velocity().Length());
    const engine::Vec3 at = engine::Camera::main()->WorldToViewportPoint(torso->transform().position());
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
    leftmost = std::min(leftmost, at.x);
    rightmost = std::max(rightmost, at.x);
    if (at.x < 0.1f || at.x > 0.9f || at.y < 0.1f || at.y > 0.9f) ++framesOff;
    // For looking at by eye: the frame where the torso strayed farthest from the middle.
    const float stray = std::max(std::fabs(at.x - 0.5f), std::fabs(at.y - 0.5f));
    if (stray > farthest + 0.02f) {
      farthest = stray;
      MaybeScreenshot(std::string("kit_camera_") + c.map + "_" + c.kit + ".png");
    }
  }
  ASSERT_TRUE(fired);
  EXPECT_GE(fastest, c.fastest) << "the kit sent the torso off fast";
  EXPECT_EQ(framesOff, 0) << "frames with the torso at or past the screen's edge; its viewport range x " << leftmost
                          << ".." << rightmost << ", y " << lowest << ".." << highest;
}

INSTANTIATE_TEST_SUITE_P(Kits, KitCameraTest,
                         ::testing::Values(KitRun{"test_plain", "missile", 0.3f, 0.3f, 150},
                                           KitRun{"map002", "missile", 0.15f, 0.8f, 150},
                                           KitRun{"map007", "bomb", 0.5f, 0.8f, 80},
                                           KitRun{"test_plain", "pinwheel", 0.15f, 0.5f, 50}),
                         [](const auto& info) { return std::string(info.param.map) + "_" + info.param.kit; });

}  // namespace
