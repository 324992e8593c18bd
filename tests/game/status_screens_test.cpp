// What the player sees of the status effects, drawn headless on two skins: a burning limb, the charred
// figure with its bones showing, acid stains, and a frozen figure tinted by ice; and the charred look on
// every skin side by side. With WF_SHOTS_DIR set the frames are written there as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/catalogue/item_list_reader.h"
#include "support/engine_fixture.h"
#include "support/headless_screen.h"

using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Character::BodyModule::PartsInABodyManager;
using Wreckfall::Character::BodyModule::SkinManager;

namespace {

// The tests stand a figure up, dress it in a skin, apply one status effect, let the clock run and
// then count samples of a captured frame that pass a colour test. World points become pixels
// through the camera that Screen makes and keeps in cam, so Screen has to run before anything is
// shot or sampled. A status only shows for a while, so the time run between the effect and the
// shot is part of each check. The limits are loose: they ask whether a look is present, not for an
// exact picture.
const engine::Color kHaze = engine::Color::From8(253, 233, 196);
const engine::Color kAcid = engine::Color::From8(124, 179, 66);
const engine::Color kIce = engine::Color::From8(126, 200, 227);

// Whole-number mean of the three channels. The haze backdrop gives (253 + 233 + 196) / 3 = 227,
// which also passes the "bone" limit of 200, so a box that looks for bone has to stay small enough
// to lie inside the limb.
int Brightness(engine::Color32 c) { return (c.r + c.g + c.b) / 3; }

class StatusScreensTest : public wftest::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Configure(engine::EngineOptions& o) override {
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, std::string(WF_DEFAULT_CONTENT_DIR) + "/Tests/Skins"};
  }
  void AfterInit() override { engine::InstallPhysics(); }

  void Screen(int w, int h, engine::Vec2 at, float orthographicSize) {
    wftest::InstallHeadlessScreen(w, h);
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(at, -10));
    cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = kHaze;
  }
  // The active skin id is state shared by all figures, so it is set right before UpdateSkin
  // dresses this one. The line-up test depends on that order to give every figure a skin of its
  // own.
  engine::GameObject* Figure(const std::string& skin, engine::Vec2 at) {
    const engine::Template* t = engine::Templates::Load("StandingFigure");
    EXPECT_TRUE(t);
    engine::GameObject* root = engine::Instantiate(*t, engine::Vec3(at, 0), 0);
    SkinManager::itemListReader().SetActiveID(skin);
    EXPECT_TRUE(SkinManager::UpdateSkin(root)) << skin;
    return root;
  }
  // Null when no child has that name or the child carries no BodyPart. ManagerOf follows the
  // result unchecked, so it needs a figure with a vertebra_2 whose myParentManager is set.
  static BodyPart* PartOf(engine::GameObject* figure, const std::string& name) {
    engine::GameObject* g = figure->FindChild(name, true);
    return g ? g->GetComponent<BodyPart>() : nullptr;
  }
  static PartsInABodyManager& ManagerOf(engine::GameObject* figure) { return *PartOf(figure, "vertebra_2")->myParentManager; }
  static std::vector<BodyPart*> PartsOf(engine::GameObject* figure) { return figure->GetComponentsInChildren<BodyPart>(); }
  // Renders first, so that the capture shows the state of this moment and not of an earlier frame.
  // The PNG is written only when WF_SHOTS_DIR is set; callers put the skin in the name so that the
  // runs for two skins don't overwrite each other.
  engine::FrameCapture Shoot(const std::string& name) {
    engine::RenderNow();
    engine::FrameCapture f = engine::CaptureFrame();
    if (const char* dir = std::getenv("WF_SHOTS_DIR")) {
      std::filesystem::create_directories(dir);
      engine::SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
    }
    return f;
  }
  engine::Color32 SeenAt(const engine::FrameCapture& f, engine::Vec3 world) {
    engine::Vec3 sp = cam->WorldToScreenPoint(world);
    return f.At(static_cast<int>(sp.x), static_cast<int>(sp.y));
  }
  // Screen pixels within the part's picture (a box of half-size `half` around the part) that pass `test`.
  template <class Test>
  int CountAround(const engine::FrameCapture& f, BodyPart* p, engine::Vec2 half, Test test) {
    int n = 0;
    // The steps are in the part's own space, so the box turns with the limb. The result counts
    // samples, not distinct pixels: a half-size of 0.15 gives about 31 x 31 = 961 of them, and
    // neighbours may fall on the same pixel.
    for (float dy = -half.y; dy <= half.y; dy += 0.01f)
      for (float dx = -half.x; dx <= half.x; dx += 0.01f)
        n += test(SeenAt(f, p->transform().TransformPoint(engine::Vec3(dx, dy, 0))));
    return n;
  }
  std::string skin() const { return GetParam(); }
  engine::Camera* cam = nullptr;
};

}  // namespace

TEST_P(StatusScreensTest, ABurningLimb) {
  engine::GameObject* figure = Figure(skin(), {0, 0});
  RunFrames(2);
  BodyPart* arm = PartOf(figure, "right_upperarm");
  // Centred a little above the arm, because the flames are looked for up to 0.6 over it.
  Screen(720, 720, arm->transform().position().xy() + engine::Vec2{0, 0.25f}, 0.7f);
  arm->Burned(4);
  RunSeconds(0.8);
  engine::FrameCapture f = Shoot("status_burning_limb_" + skin());
  ASSERT_FALSE(f.empty());
  // Flames: warm pixels (red high, blue low) on and above the limb.
  int flames = 0;
  // This box keeps to the world's axes, unlike CountAround, and reaches farther up than down. It
  // takes about 81 x 61 = 4941 samples, of which just over 150 must be flame. The haze can't
  // count: its blue of 196 is over 90.
  const engine::Vec3 c = arm->transform().position();
  for (float dy = -0.2f; dy <= 0.6f; dy += 0.01f)
    for (float dx = -0.3f; dx <= 0.3f; dx += 0.01f) {
      engine::Color32 px = SeenAt(f, c + engine::Vec3(dx, dy, 0));
      flames += px.r > 200 && px.b < 90 && px.g < 200;
    }
  EXPECT_GT(flames, 150) << skin();
}

TEST_P(StatusScreensTest, ACharredFigureWithItsBonesShowing) {
  engine::GameObject* figure = Figure(skin(), {0, 0});
  RunSeconds(0.5);
  Screen(720, 900, {0.15f, -0.2f}, 1.7f);
  ManagerOf(figure).HitByLaserLine(10);
  RunSeconds(0.6);
  engine::FrameCapture f = Shoot("status_charred_" + skin());
  ASSERT_FALSE(f.empty());
  for (const char* name : {"head", "vertebra_1", "left_thigh", "right_leg", "right_upperarm"}) {
    BodyPart* p = PartOf(figure, name);
    const int dark = CountAround(f, p, {0.15f, 0.15f}, [](engine::Color32 c) { return Brightness(c) < 60; });
    const int bone = CountAround(f, p, {0.05f, 0.05f}, [](engine::Color32 c) { return Brightness(c) > 200; });
    EXPECT_GT(dark, 3) << skin() << " " << name << ": charred";
    EXPECT_GT(bone, 3) << skin() << " " << name << ": bones show";
  }
  RunSeconds(3);
  engine::FrameCapture after = Shoot("status_charred_after_" + skin());
  // The limit here is 20, not the 60 used above, so only nearly black samples count. Up to 19 of
  // about 441 may remain.
  const int dark = CountAround(after, PartOf(figure, "vertebra_1"), {0.1f, 0.1f},
                               [](engine::Color32 c) { return Brightness(c) < 20; });
  EXPECT_LT(dark, 20) << skin() << ": the char has faded";
}

TEST_P(StatusScreensTest, AcidStains) {
  engine::GameObject* figure = Figure(skin(), {0, 0});
  RunSeconds(0.5);
  BodyPart* thigh = PartOf(figure, "right_thigh");
  BodyPart* arm = PartOf(figure, "right_upperarm");
  Screen(720, 900, (thigh->transform().position().xy() + arm->transform().position().xy()) * 0.5f, 0.75f);
  // A fixed seed makes any random choice drawn from this generator repeat from run to run.
  engine::Random::Seed(5);
  for (BodyPart* p : {thigh, arm})
    for (int i = 0; i < 8; ++i) {
      RunSeconds(0.12);
      // Spreads eight hits down the limb in three columns: i = 0 lands at (-0.04, 0.28) and i = 7
      // at (0, -0.28). The point is worked out after the wait, so it follows the part if it has
      // moved.
      p->HitByAxit(p->transform().TransformPoint(engine::Vec3(0.04f * static_cast<float>(i % 3 - 1), 0.28f - 0.08f * i, 0)).xy(), kAcid);
    }
  engine::FrameCapture f = Shoot("status_acid_" + skin());
  ASSERT_FALSE(f.empty());
  const engine::Color32 a = engine::Color32::From(kAcid);
  for (BodyPart* p : {thigh, arm}) {
    const int stained = CountAround(f, p, {0.1f, 0.4f}, [&](engine::Color32 c) {
      // Adds up the differences of the three channels. Against acid at (124, 179, 66), a pixel of
      // (128, 176, 70) is off by 4 + 3 + 4 = 11 and counts; a sum of 12 doesn't.
      return std::abs(c.r - a.r) + std::abs(c.g - a.g) + std::abs(c.b - a.b) < 12;
    });
    EXPECT_GT(stained, 8) << skin() << " " << p->gameObject()->name();
  }
}

TEST_P(StatusScreensTest, AFrozenFigureTintedByIce) {
  engine::GameObject* figure = Figure(skin(), {0, 0});
  RunSeconds(0.5);
  Screen(720, 900, {0.15f, -0.2f}, 1.7f);
  engine::Random::Seed(6);
  // What a volley of ice leaves: soft discs of ice all over every limb.
  for (BodyPart* p : PartsOf(figure))
    for (float y = -0.45f; y <= 0.45f; y += 0.04f)
      for (float x = -0.36f; x <= 0.36f; x += 0.04f)
        p->ChangerNormalSpriteColor(p->transform().TransformPoint(engine::Vec3(x, y, 0)).xy(), kIce, 6, 0.6f);
  ManagerOf(figure).FreezeCharacterJoints(3);
  RunFrames(2);
  engine::FrameCapture f = Shoot("status_frozen_" + skin());
  ASSERT_FALSE(f.empty());
  for (const char* name : {"head", "vertebra_1", "left_thigh", "right_leg"}) {
    BodyPart* p = PartOf(figure, name);
    // Ice at (126, 200, 227) passes, as 227 is over 126 + 40. The haze has enough blue at 196 but
    // far more red, so it fails the second half.
    const int icy = CountAround(f, p, {0.08f, 0.08f}, [](engine::Color32 c) { return c.b > 180 && c.b > c.r + 40; });
    EXPECT_GT(icy, 40) << skin() << " " << name;
  }
}

// The skin id becomes the end of the test's name, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(TwoSkins, StatusScreensTest, ::testing::Values("default", "ninja"),
                         [](const auto& info) { return std::string(info.param); });

// Borrows the helpers for a plain TEST_F. It has no parameter, so skin() must not be called from
// it.
class CharredLineupTest : public StatusScreensTest {};

TEST_F(CharredLineupTest, TheCharredLookOnEverySkin) {
  constexpr float kSpacing = 1.2f;
  const std::vector<std::string> ids = SkinManager::itemListReader().GetIDList();
  ASSERT_EQ(ids.size(), 10u);
  const float width = kSpacing * static_cast<float>(ids.size());
  std::vector<engine::GameObject*> figures;
  for (size_t i = 0; i < ids.size(); ++i) figures.push_back(Figure(ids[i], {kSpacing * static_cast<float>(i), 0}));
  RunSeconds(0.5);
  // Ten figures 1.2 apart stand at x = 0 to 10.8, so their middle is 12 / 2 - 0.6 = 5.4, plus a
  // shift of 0.25.
  Screen(2000, 560, {width / 2 - kSpacing / 2 + 0.25f, -0.12f}, 1.78f);
  engine::RenderNow();
  // The picture to compare with has to be taken before the laser hits and through the same camera,
  // since unchanged reads both frames at the same pixel.
  const engine::FrameCapture dressed = engine::CaptureFrame();
  for (engine::GameObject* g : figures) ManagerOf(g).HitByLaserLine(10);
  RunSeconds(0.6);
  engine::FrameCapture f = Shoot("status_charred_lineup");
  ASSERT_FALSE(f.empty());
  auto unchanged = [&](BodyPart* p) {
    int n = 0;
    for (float dy = -0.06f; dy <= 0.06f; dy += 0.01f)
      for (float dx = -0.06f; dx <= 0.06f; dx += 0.01f) {
        engine::Vec3 sp = cam->WorldToScreenPoint(p->transform().TransformPoint(engine::Vec3(dx, dy, 0)));
        const int x = static_cast<int>(sp.x), y = static_cast<int>(sp.y);
        // (a white suit looks the same as the bones over it)
        n += f.At(x, y) == dressed.At(x, y) && Brightness(f.At(x, y)) < 200;
      }
    return n;
  };
  for (size_t i = 0; i < ids.size(); ++i)
    for (const char* name : {"head", "vertebra_1", "vertebra_3", "left_thigh", "right_leg"}) {
      BodyPart* p = PartOf(figures[i], name);
      const int bone = CountAround(f, p, {0.06f, 0.06f}, [](engine::Color32 c) { return Brightness(c) > 200; });
      EXPECT_GT(bone, 0) << ids[i] << " " << name << ": bones show";
      EXPECT_EQ(unchanged(p), 0) << ids[i] << " " << name << ": the skin is hidden by the char";
    }
}
