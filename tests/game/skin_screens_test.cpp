// What the player sees of the skins: the figure in every skin side by side, and a limb after ten bullet
// holes and an acid splash, drawn headless. With WF_SHOTS_DIR set the frames are written there as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "character/body_part.h"
#include "character/skins/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "environment/painting/quarn_sprite.h"
#include "framework/catalogue/item_list_reader.h"
#include "support/engine_fixture.h"
#include "support/headless_screen.h"

using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Character::BodyModule::SkinManager;
using Wreckfall::Environment::QuarnSprite;

namespace {

class SkinScreensTest : public wftest::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, std::string(WF_DEFAULT_CONTENT_DIR) + "/Tests/Skins"};
  }
  void AfterInit() override { engine::InstallPhysics(); }

  void Screen(int w, int h, engine::Vec2 at, float orthographicSize, engine::Color background) {
    wftest::InstallHeadlessScreen(w, h);
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(at, -10));
    cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = background;
  }
  // A standing figure dressed in the given skin.
  engine::GameObject* Figure(const std::string& skin, engine::Vec2 at) {
    const engine::Template* t = engine::Templates::Load("StandingFigure");
    EXPECT_TRUE(t);
    engine::GameObject* root = engine::Instantiate(*t, engine::Vec3(at, 0), 0);
    SkinManager::itemListReader().SetActiveID(skin);
    EXPECT_TRUE(SkinManager::UpdateSkin(root)) << skin;
    return root;
  }
  static BodyPart* PartOf(engine::GameObject* figure, const std::string& name) {
    engine::GameObject* g = figure->FindChild(name);
    return g ? g->GetComponent<BodyPart>() : nullptr;
  }
  engine::FrameCapture Shoot(const std::string& name) {
    engine::RenderNow();
    engine::FrameCapture f = engine::CaptureFrame();
    if (const char* dir = std::getenv("WF_SHOTS_DIR")) {
      std::filesystem::create_directories(dir);
      engine::SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
    }
    return f;
  }
  // The screen colour at a world point is one of the picture's colours around the pixel under it.
  void ExpectPictureAt(const engine::FrameCapture& f, const engine::SpriteRenderer& sr, engine::Vec3 world,
                       const std::string& what) {
    engine::Vec3 sp = cam->WorldToScreenPoint(world);
    engine::Color32 seen = f.At(static_cast<int>(sp.x), static_cast<int>(sp.y));
    QuarnSprite::Pixel p = QuarnSprite::HitPixel(*sr.sprite, sr.transform(), world);
    int best = 1 << 30;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        engine::Color32 c = sr.sprite->texture()->GetPixel32(p.x + dx, p.y + dy);
        if (c.a < 250) continue;
        best = std::min(best, std::abs(c.r - seen.r) + std::abs(c.g - seen.g) + std::abs(c.b - seen.b));
      }
    EXPECT_LT(best, 24) << what << ": screen shows " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
  }

  engine::Camera* cam = nullptr;
};

TEST_F(SkinScreensTest, TheFigureInEverySkinSideBySide) {
  constexpr float kSpacing = 1.2f;
  const std::vector<std::string> ids = SkinManager::itemListReader().GetIDList();
  ASSERT_GE(ids.size(), 8u);
  const float width = kSpacing * static_cast<float>(ids.size());
  Screen(2000, 560, {width / 2 - kSpacing / 2 + 0.25f, -0.12f}, 1.78f, engine::Color::From8(253, 233, 196));
  std::vector<engine::GameObject*> figures;
  for (size_t i = 0; i < ids.size(); ++i) figures.push_back(Figure(ids[i], {kSpacing * static_cast<float>(i), 0}));
  RunFrames(2);
  engine::FrameCapture f = Shoot("skins_lineup");
  ASSERT_FALSE(f.empty());
  // Each figure shows its own skin's pictures exactly where its parts are.
  for (size_t i = 0; i < ids.size(); ++i)
    for (const char* part : {"head", "vertebra_1", "vertebra_3", "right_thigh", "right_leg"}) {
      BodyPart* p = PartOf(figures[i], part);
      ASSERT_TRUE(p) << part;
      ExpectPictureAt(f, *p->normalSR, p->transform().position(), ids[i] + " " + part);
    }
}

TEST_F(SkinScreensTest, ALimbAfterTenBulletHolesAndAnAcidSplash) {
  engine::GameObject* figure = Figure("knight", {0, 0});
  RunFrames(2);
  BodyPart* limb = PartOf(figure, "right_upperarm");  // in front of the torso, against the sky at its tip
  ASSERT_TRUE(limb);
  engine::Transform& t = limb->transform();
  Screen(720, 720, t.position().xy(), 0.42f, engine::Color::From8(126, 200, 227));

  // What a bullet does to a limb: a radius-1 hole in its picture and in its hit overlay.
  auto bullet = [&](engine::Vec3 at) {
    limb->normalSR->sprite = QuarnSprite::ClearPixelInSprite(limb->normalSR->sprite, &limb->normalSR->transform(), at, 1, 1);
    limb->hitSR->sprite = QuarnSprite::ClearPixelInSprite(limb->hitSR->sprite, &limb->hitSR->transform(), at, 1, 1);
  };
  engine::Random::Seed(10);
  std::vector<engine::Vec3> holes;
  for (int i = 0; i < 10; ++i) {
    // Down the arm in a loose zigzag, from the shoulder to above the elbow (where the forearm covers it).
    engine::Vec3 local(0.045f * static_cast<float>((i % 3) - 1), 0.22f - 0.036f * static_cast<float>(i), 0);
    holes.push_back(t.TransformPoint(local));
    bullet(holes.back());
  }
  // Acid: a stain in the acid's colour with a hole in its middle, in the picture and the overlay.
  const engine::Color acid = engine::Color::From8(124, 179, 66);
  engine::Vec3 splash = t.TransformPoint(engine::Vec3(0.0f, 0.02f, 0));
  limb->normalSR->sprite = QuarnSprite::ChangerColorSprite(limb->normalSR->sprite, &limb->normalSR->transform(), splash, acid, 4, 1);
  limb->normalSR->sprite = QuarnSprite::ClearPixelInSprite(limb->normalSR->sprite, &limb->normalSR->transform(), splash, 2, 1);
  limb->hitSR->sprite = QuarnSprite::ClearPixelInSprite(limb->hitSR->sprite, &limb->normalSR->transform(), splash, 2, 1);

  engine::FrameCapture damaged = Shoot("skin_damaged_limb");
  ASSERT_FALSE(damaged.empty());
  limb->normalSR->SetEnabled(false);
  engine::RenderNow();
  engine::FrameCapture behind = engine::CaptureFrame();
  limb->normalSR->SetEnabled(true);

  // On screen every hole shows exactly what lies behind the limb, and the stain shows the acid.
  const engine::Texture& tex = *limb->normalSR->sprite->texture();
  auto screen = [&](engine::Vec3 world) {
    engine::Vec3 sp = cam->WorldToScreenPoint(world);
    return std::pair{static_cast<int>(sp.x), static_cast<int>(sp.y)};
  };
  for (size_t i = 0; i < holes.size(); ++i) {
    QuarnSprite::Pixel p = QuarnSprite::HitPixel(*limb->normalSR->sprite, limb->normalSR->transform(), holes[i]);
    ASSERT_EQ(tex.GetPixel32(p.x, p.y).a, 0) << "hole " << i;
    // Somewhere on that texture pixel or its direct neighbours (the software renderer may sample a turned
    // picture one pixel off) the screen shows exactly what is behind the limb; intact, the limb is opaque.
    engine::Vec2 pivot = limb->normalSR->sprite->pivotPixels();
    bool seeThrough = false;
    for (int dy = -1; dy <= 1 && !seeThrough; ++dy)
      for (int dx = -1; dx <= 1 && !seeThrough; ++dx) {
        engine::Vec3 middle = t.TransformPoint(engine::Vec3((p.x + dx + 0.5f - pivot.x) / 100, (p.y + dy + 0.5f - pivot.y) / 100, 0));
        auto [x, y] = screen(middle);
        seeThrough = damaged.At(x, y) == behind.At(x, y);
      }
    EXPECT_TRUE(seeThrough) << "hole " << i;
  }
  int acidPixels = 0;
  engine::Color32 a32 = engine::Color32::From(acid);
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      auto [x, y] = screen(splash + engine::Vec3(dx * 0.01f, dy * 0.01f, 0));
      engine::Color32 c = damaged.At(x, y);
      acidPixels += std::abs(c.r - a32.r) + std::abs(c.g - a32.g) + std::abs(c.b - a32.b) < 12;
    }
  EXPECT_GT(acidPixels, 10);
}

}  // namespace
