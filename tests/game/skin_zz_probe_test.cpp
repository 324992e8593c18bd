/*
 * Loads the playing scene headlessly in the "clown" skin and saves two frames, one three frames
 * after loading and one 2.2 s after a push. The camera is centred on the body again before each,
 * since the push moves it. The single assertion is that a main camera exists; the pictures
 * themselves are not compared.
 */
#include <gtest/gtest.h>
#include "character/skins/skin_manager.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
namespace {
class Probe : public wftest::PlayingSceneTest {
  void AfterInit() override {
    // Cleared before the base AfterInit, so that the test can choose the skin first and then call
    // LoadPlayingScene itself.
    loadScene = false;
    PlayingSceneTest::AfterInit();
    engine::PresentationOptions p; p.headless = true; p.width = 1280; p.height = 720; p.renderEveryFrame = false;
    engine::InstallPresentation(p);
  }
};
TEST_F(Probe, Shot) {
  Wreckfall::Character::BodyModule::SkinManager::itemListReader().SetActiveID("clown");
  LoadPlayingScene();
  RunFrames(3);
  auto* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  auto c = body()->GetTransformCenter()->position();
  cam->transform().SetPosition(engine::Vec3(c.x, c.y, -10));
  cam->orthographicSize = 2.2f;
  engine::RenderNow();
  engine::SaveScreenshot("/tmp/skinshots/probe_scene.png");
  manager().Push(0.6f);
  RunSeconds(2.2);
  c = body()->GetTransformCenter()->position();
  cam->transform().SetPosition(engine::Vec3(c.x, c.y, -10));
  cam->orthographicSize = 2.5f;
  engine::RenderNow();
  engine::SaveScreenshot("/tmp/skinshots/probe_scene2.png");
}
}
