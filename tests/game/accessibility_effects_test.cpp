// The switches that calm the screen, on real crashes: no screen shake keeps the camera on its path through a
// TNT blast (also when turned on in the middle of a shake); fewer flashes leaves the blast's bright flash
// undrawn and slows the walking bomb's warning lights; the colour-safe HUD swaps the push meter and the
// buttons to colours that stay apart under simulated colour-blind vision, at once and back again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "accessibility_fixture.h"
#include "camera/dismounting_camera.h"
#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "environment/effects/switch_hidden_effect.h"
#include "props/creatures/creature_target.h"
#include "props/creatures/robot_boom.h"
#include "framework/catalogue/item_list_reader.h"
#include "ui/accessibility_switches.h"
#include "ui/selection_popups.h"

using Wreckfall::Cinematography::DismountingCamera;
using Wreckfall::UI::AccessibilitySwitches;
using Wreckfall::UI::AccessSwitch;

namespace {

class CalmScreenTest : public wftest::AccessibilityTest {
 protected:
  void TntCrash() {
    OpenScene("PlayingScene");
    Place("TNT", {10, 1.8f});
    Push();
  }
  // Runs the crash for the seconds, calling `look` after every frame.
  template <class F>
  void Watch(double seconds, F look) {
    for (int frame = 0; frame < seconds * 90; ++frame) {
      RunFrames(1);
      look();
    }
  }
  static float ShakeNow() {
    DismountingCamera* cam = DismountingCamera::instance();
    return cam ? cam->shakeOffset().Length() : 0;
  }
  // Flash particles of the blasts: emitted ones, and those that reach the screen (not drawn clear).
  struct Flashes {
    int emitted = 0, drawn = 0;
  };
  static Flashes FlashesNow() {
    Flashes f;
    engine::SceneManager::activeScene()->VisitAll(false, [&](engine::GameObject* g) {
      auto* veil = g->GetComponent<Wreckfall::Environment::SwitchHiddenEffect>();
      if (!veil || veil->hiddenBy != "reducedFlashing") return false;
      for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>())
        for (const auto& p : ps->particles()) {
          ++f.emitted;
          float fade = ps->colorOverLifetime ? engine::Color::Lerp(ps->colorStart, ps->colorEnd, p.age / p.lifetime).a : 1;
          if (p.color.a * fade > 0) ++f.drawn;
        }
      return false;
    });
    return f;
  }
};

TEST_F(CalmScreenTest, NoScreenShakeKeepsTheCameraStillThroughABlast) {
  TntCrash();
  float shake = 0;
  Watch(6, [&] { shake = std::max(shake, ShakeNow()); });
  EXPECT_GT(shake, 0.02f) << "the blast shakes the camera";

  FlipInDialog("Row_NoShake");
  TntCrash();
  float still = 0;
  bool blasted = false;
  Watch(6, [&] {
    still = std::max(still, ShakeNow());
    blasted = blasted || FlashesNow().emitted > 0;
    EXPECT_FALSE(DismountingCamera::instance()->shaking());
  });
  EXPECT_TRUE(blasted);
  EXPECT_EQ(still, 0);
}

TEST_F(CalmScreenTest, NoScreenShakeTurnedOnMidShakeStopsItAtOnce) {
  TntCrash();
  for (int frame = 0; frame < 6 * 90 && ShakeNow() == 0; ++frame) RunFrames(1);
  ASSERT_GT(ShakeNow(), 0) << "a shake under way";
  AccessibilitySwitches::Set(AccessSwitch::NoShake, true);
  Watch(1, [] { ASSERT_EQ(ShakeNow(), 0); });
}

TEST_F(CalmScreenTest, FewerFlashesLeavesTheBlastFlashUndrawn) {
  // The most flash particles emitted and drawn at once over a TNT crash's first six seconds.
  auto crashFlashes = [&] {
    TntCrash();
    Flashes most;
    Watch(6, [&] {
      Flashes f = FlashesNow();
      most.emitted = std::max(most.emitted, f.emitted), most.drawn = std::max(most.drawn, f.drawn);
    });
    return most;
  };
  Flashes most = crashFlashes();
  EXPECT_GT(most.drawn, 0) << "the blast flashes";

  FlipInDialog("Row_ReducedFlashing");
  Flashes calm = crashFlashes();
  EXPECT_GT(calm.emitted, 0) << "the blast still goes off";
  EXPECT_EQ(calm.drawn, 0);
}

// The shortest time a flickering light held one state while it flickered, and how often it changed.
struct Blinks {
  float shortest = 1e9f;
  int changes = 0;
  float rise = 0;  // how far the pinwheel lifted its part meanwhile
};

TEST_F(CalmScreenTest, FewerFlashesSlowsTheWarningLightsBelowOneAndAHalfBlinksASecond) {
  // The bomb waits behind the rider; a weak push rolls the rider away slowly with the bomb walking after.
  auto watchLights = [this] {
    OpenScene("PlayingScene");
    Place("RobotBoom", Wreckfall::Environment::Obstacles::TargetCentreOfGravity().value_or(engine::Vec2{}) +
                           engine::Vec2{-8, -1.8f});
    Wreckfall::UI::UIGamePlayManager::instance()->PushWith(0.0f);
    Blinks b;
    int last = -1;
    float since = 0;
    Watch(10, [&] {
      auto* robot = engine::FindObjectOfType<Wreckfall::Environment::Obstacles::RobotBoom>();
      engine::GameObject* light = robot && !robot->lights.empty() ? robot->lights[0].get() : nullptr;
      if (!light) return;
      int now = light->activeSelf() ? 1 : 0;
      if (last >= 0 && now != last) {
        // (the lights going out as the bomb stops is no blink)
        if (b.changes > 0 && robot->isMoving) b.shortest = std::min(b.shortest, engine::Time::time() - since);
        ++b.changes;
        since = engine::Time::time();
      }
      last = now;
    });
    return b;
  };
  Blinks quick = watchLights();
  ASSERT_GT(quick.changes, 6) << "the lights blink while the bomb walks";
  EXPECT_NEAR(quick.shortest, 0.1f, 0.03f);

  FlipInDialog("Row_ReducedFlashing");
  Blinks slow = watchLights();
  ASSERT_GT(slow.changes, 2);
  EXPECT_GE(slow.shortest, AccessibilitySwitches::kSlowestFlicker - 0.02f);
}

TEST_F(CalmScreenTest, FewerFlashesSlowsThePinwheelsFlickeringBladeButNotItsLift) {
  // The shortest time the blade held one side while it spun, and how often it flipped.
  auto watchBlade = [this] {
    OpenScene("PlayingScene");
    Wreckfall::Character::KitManager::itemListReader().SetActiveID("pinwheel");
    if (auto* popup = Wreckfall::UI::PopupKitSelect::instance()) popup->selectedKit = "pinwheel";
    manager().ResetDismount();
    RunFrames(2);
    manager().Push(0.3f);
    RunFrames(20);
    Wreckfall::Character::Kit* kit = Wreckfall::Character::KitManager::currentKit();
    EXPECT_NE(kit, nullptr);
    engine::GameObject* blade = kit ? kit->gameObject()->FindChild("Blade") : nullptr;
    auto* sr = blade ? blade->GetComponent<engine::SpriteRenderer>() : nullptr;
    EXPECT_NE(sr, nullptr);
    Blinks b;
    if (!sr) return b;
    engine::GameObject* part = kit->attachedGameObject();
    const float y0 = part ? part->transform().position().y : 0;
    kit->UseKit();
    bool last = sr->flipX;
    float since = engine::Time::time();
    for (int frame = 0; frame < 90 && kit->gameObject(); ++frame) {
      RunFrames(1);
      if (sr->flipX == last) continue;
      if (b.changes > 0) b.shortest = std::min(b.shortest, engine::Time::time() - since);
      ++b.changes;
      last = sr->flipX;
      since = engine::Time::time();
    }
    if (part) b.rise = part->transform().position().y - y0;
    return b;
  };
  Blinks quick = watchBlade();
  EXPECT_GT(quick.rise, 1.0f);
  EXPECT_LT(quick.shortest, 0.05f) << "a flip (or more) a frame";
  FlipInDialog("Row_ReducedFlashing");
  Blinks slow = watchBlade();
  ASSERT_GE(slow.changes, 2);
  EXPECT_GE(slow.shortest, AccessibilitySwitches::kSlowestFlicker - 0.02f);
  EXPECT_GT(slow.rise, 1.0f) << "it lifts just the same";
}

// ---- colour-safe HUD -------------------------------------------------------------------------------

// Colour as a person with a full colour-vision deficiency sees it (the usual linear-light matrices for
// protanopia, deuteranopia and tritanopia), in CIE L*a*b*.
enum Vision { Protan, Deutan, Tritan };
std::array<float, 3> SeenAs(engine::Color c, Vision v) {
  static const float m[3][3][3] = {
      {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}},
      {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}},
      {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};
  auto lin = [](float u) { return u <= 0.04045f ? u / 12.92f : std::pow((u + 0.055f) / 1.055f, 2.4f); };
  float in[3] = {lin(c.r), lin(c.g), lin(c.b)}, r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = std::clamp(m[v][i][0] * in[0] + m[v][i][1] * in[1] + m[v][i][2] * in[2], 0.0f, 1.0f);
  float X = 0.4124f * r[0] + 0.3576f * r[1] + 0.1805f * r[2];
  float Y = 0.2126f * r[0] + 0.7152f * r[1] + 0.0722f * r[2];
  float Z = 0.0193f * r[0] + 0.1192f * r[1] + 0.9505f * r[2];
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  float fx = f(X / 0.9505f), fy = f(Y), fz = f(Z / 1.089f);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The smallest colour difference between two of the meter's four steps, for the eye that sees them worst.
float ClosestStepsOf(const engine::SpritePtr& meter) {
  engine::Texture* t = meter->texture();
  engine::Rect r = meter->rect();
  std::vector<engine::Color> steps;
  for (int i = 0; i < 4; ++i)
    steps.push_back(t->GetPixel(static_cast<int>(r.x + r.width * (i + 0.5f) / 4), static_cast<int>(r.y + r.height * 0.5f)));
  float closest = 1e9f;
  for (Vision v : {Protan, Deutan, Tritan})
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        auto p = SeenAs(steps[a], v), q = SeenAs(steps[b], v);
        closest = std::min(closest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
      }
  return closest;
}

TEST_F(CalmScreenTest, ColourSafeHudSwapsTheMeterAndButtonsAtOnceAndBack) {
  OpenScene("PlayingScene");
  struct Look {
    const char* widget;
    const char* normal;
    const char* safe;
  };
  // The start view, and the playing view (hidden until the push, so it takes the switch when it shows).
  const Look start[] = {{"forceSliderInStart", "UI/Art/Meter/push_fill_zones", "UI/Art/Meter/push_fill_zones_safe"},
                        {"bt_start", "UI/Art/Buttons/button_teal", "UI/Art/Buttons/button_blue"},
                        {"bt_home", "UI/Art/Buttons/square_orange", "UI/Art/Buttons/square_sky"},
                        {"bt_clear_props", "UI/Art/Buttons/square_red", "UI/Art/Buttons/square_vermilion"}};
  const Look playing[] = {{"forceSliderInGame", "UI/Art/Meter/push_fill_zones", "UI/Art/Meter/push_fill_zones_safe"},
                          {"bt_eject", "UI/Art/Buttons/round_orange", "UI/Art/Buttons/round_sky"},
                          {"bt_reset", "UI/Art/Buttons/round_red", "UI/Art/Buttons/round_vermilion"}};
  auto spriteOf = [](const char* w) {
    engine::GameObject* g = Widget(w);
    auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
    return image ? engine::Sprites::PathOf(image->sprite()) : std::string("<not on screen>");
  };
  auto shows = [&](const auto& looks, bool safe) {
    for (const Look& l : looks) EXPECT_EQ(spriteOf(l.widget), safe ? l.safe : l.normal) << l.widget;
  };
  shows(start, false);
  engine::SpritePtr normalMeter = Widget("forceSliderInStart")->GetComponent<engine::Image>()->sprite();

  FlipInDialog("Row_ColourSafe");
  shows(start, true);
  engine::SpritePtr safeMeter = Widget("forceSliderInStart")->GetComponent<engine::Image>()->sprite();
  // The safe steps stay well apart for every eye; the usual ones come close for one of them.
  EXPECT_GT(ClosestStepsOf(safeMeter), 30.0f);
  EXPECT_LT(ClosestStepsOf(normalMeter), 25.0f);

  Push();
  RunFrames(2);
  shows(playing, true);
  EXPECT_EQ(AnyWidget("CountdownText")->GetComponent<engine::Text>()->color, engine::Color::From8(0xC9, 0x50, 0x0A))
      << "the countdown in safe vermilion";

  AccessibilitySwitches::Set(AccessSwitch::ColourSafe, false);
  RunFrames(1);
  shows(playing, false);
  EXPECT_EQ(AnyWidget("CountdownText")->GetComponent<engine::Text>()->color, engine::Color::From8(0xD7, 0x26, 0x3D));
}

}  // namespace
