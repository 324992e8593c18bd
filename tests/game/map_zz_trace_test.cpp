// temporary tuning trace (to be deleted)
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "run/character_statistics.h"
#include "character/body_part.h"
#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/render/camera.h"
#include "engine/platform/presentation.h"
#include "engine/core/kv_store.h"
#include "environment/background/background_follow.h"
namespace {
// Plays one run picked through environment variables and prints the rider's position, velocity and
// score every quarter second; it checks no results. MAP is required, and without it the test is
// skipped. OVERVIEW takes a different path: it saves one picture of the whole map and returns
// before any push. SHOTS adds a picture for each printed step.
class MapTrace : public wftest::PlayingSceneTest {
 protected:
  void AfterInit() override {
    loadScene = false; PlayingSceneTest::AfterInit();
    // Frames are not drawn automatically, because each picture is preceded by its own RenderNow
    // call.
    if (std::getenv("SHOTS")) { engine::PresentationOptions p; p.headless = true; p.renderEveryFrame = false; engine::InstallPresentation(p); }
  }
};
TEST_F(MapTrace, Trace) {
  const char* map = std::getenv("MAP");
  if (!map) GTEST_SKIP();
  Wreckfall::Environment::MapManager::itemListReader().SetActiveID(map);
  if (const char* v = std::getenv("VEH")) Wreckfall::Character::VehicleManager::itemListReader().SetActiveID(v);
  if (const char* e = std::getenv("ENV")) engine::KeyValueStore::SetInt("BackGroundSelect", std::atoi(e));
  LoadPlayingScene();
  if (std::getenv("SHOTS")) engine::GameObject::Create("BG")->AddComponent<Wreckfall::Environment::BackGroundFollow>();
  if (const char* o = std::getenv("OVERVIEW")) {
    RunSeconds(1);
    auto* cam = engine::Camera::main();
    // Camera control is switched off before the camera is placed, since two more frames run before
    // the picture is taken.
    cam->gameObject()->GetComponent<Wreckfall::Cinematography::DismountingCamera>()->vexoBlockCamera = true;
    Wreckfall::Cinematography::VexoCameraZoom::SetCanControlCamera(false);
    auto* block = Wreckfall::Environment::MapManager::currentMap()->FindChild("Block");
    engine::Vec2 a = block->transform().GetChild(0)->position().xy(), b = block->transform().GetChild(1)->position().xy();
    cam->transform().SetPosition(engine::Vec3((a + b) * 0.5f, -10));
    // The orthographic size is half the view's height, so half the width is divided by the aspect
    // first. For an 80 by 20 map at aspect 2 that gives max(10, 20) + 2 = 22. Child 1 has to lie
    // above and to the right of child 0, or the differences turn negative.
    cam->orthographicSize = std::max((b.y - a.y) / 2, (b.x - a.x) / 2 / cam->aspect()) + 2;
    RunFrames(2); engine::RenderNow(); engine::SaveScreenshot(o); return;
  }
  float force = std::getenv("FORCE") ? std::atof(std::getenv("FORCE")) : 1.0f;
  manager().Push(force);
  int before = manager().completedRuns();
  // At most 400 steps of 0.25 s, so 100 s of play.
  for (int i = 0; i < 400; ++i) {
    RunSeconds(0.25);
    auto* c = body() ? body()->GetTransformCenter() : nullptr;
    auto* s = manager().characterStatistics();
    auto* rb = c ? c->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
    std::printf("t=%5.2f ts=%.1f p=(%6.1f,%6.1f) v=(%5.1f,%5.1f) bones=%d parts=%d total=%d\n", engine::Time::time(), engine::Time::timeScale(),
                c ? c->position().x : 0, c ? c->position().y : 0, rb ? rb->velocity().x : 0, rb ? rb->velocity().y : 0,
                s ? s->boneBroken() : -1, s ? s->vehiclePartBroken() : -1, s ? s->totalScore() : -1);
    if (const char* d = std::getenv("SHOTS")) { char n[256]; std::snprintf(n, sizeof n, "%s/t%03d.png", d, i); engine::RenderNow(); engine::SaveScreenshot(n); }
    // Tested after printing, so the step in which the run ends is still in the trace.
    if (manager().completedRuns() > before) break;
  }
}
}  // namespace
