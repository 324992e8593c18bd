// The shared test scene (content/Tests/RenderScene): it loads from content and a headless frame really
// shows its sprites, mesh, line and particles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/platform/presentation.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class RenderSceneTest : public wftest::EngineTest {
 protected:
  void AfterInit() override { InstallPresentation({}); }
  static bool IsSky(Color32 c) { return c.r == 0x8e && c.g == 0xca && c.b == 0xe6; }
};

TEST_F(RenderSceneTest, HeadlessFrameShowsTheScene) {
  const Template* t = Templates::Load("Tests/RenderScene");
  ASSERT_TRUE(t);
  ASSERT_TRUE(Instantiate(*t));
  for (const char* name : {"Crate", "Wheel", "Flag", "Rope", "Sparks", "Ground"})
    EXPECT_TRUE(SceneManager::Find(name)) << name;
  RunFrames(45);
  // The scene's UI part needs the UI system's types; everything else must load cleanly.
  for (auto& w : warnings)
    if (w.find("unknown component type") == std::string::npos) ADD_FAILURE() << w;
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  auto* sparks = SceneManager::Find("Sparks")->GetComponent<ParticleSystem>();
  ASSERT_TRUE(sparks);
  EXPECT_GT(sparks->particleCount(), 20);

  FrameCapture f = CaptureFrame();
  ASSERT_EQ(f.width, 1280);
  ASSERT_EQ(f.height, 720);
  auto at = [&](Vec2 world) {
    Vec3 s = cam->WorldToScreenPoint({world, 0});
    return f.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(IsSky(at({-8.5f, 4.5f})));
  EXPECT_FALSE(IsSky(at({0, -4.5f})));   // ground mesh
  EXPECT_FALSE(IsSky(at({-4, -1.5f})));  // crate
  EXPECT_FALSE(IsSky(at({1.5f, -2.1f})));  // wheel
  EXPECT_FALSE(IsSky(at({-3, 2.5f})));   // rope corner
  int sparkPixels = 0;
  for (float x = 3; x < 7.5f; x += 0.05f)
    for (float y = 0; y < 4; y += 0.05f) sparkPixels += !IsSky(at({x, y}));
  EXPECT_GT(sparkPixels, 50);

  // The flag waves by its animator controller until told to rest.
  GameObject* flag = SceneManager::Find("Flag");
  auto* anim = flag->GetComponent<Animator>();
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->currentState(), "Wave");
  float before = flag->transform().localRotation();
  RunSeconds(0.25);
  EXPECT_GT(std::fabs(flag->transform().localRotation() - before), 1.0f);
  anim->SetTrigger("still");
  RunFrames(2);
  EXPECT_EQ(anim->currentState(), "Rest");
  EXPECT_NEAR(flag->transform().localRotation(), 0, 1e-4f);
}

}  // namespace
