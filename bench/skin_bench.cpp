// Dressing and damaging the rider: one full UpdateSkin of the current figure (14 parts, 42 private
// textures copied from the skin and the shared overlays) and one bullet hole punched into a limb's picture
// and its hit overlay, on the PlayingScene's real figure.
#include <benchmark/benchmark.h>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "character/body.h"
#include "character/body_part.h"
#include "character/skins/skin_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "framework/catalogue/item_list_reader.h"
#include "environment/painting/quarn_sprite.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace {

using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Character::BodyModule::SkinManager;
using Wreckfall::Environment::QuarnSprite;

bool Boot() {
  wfbench::BootGame("PlayingScene", nullptr, 0);
  engine::Engine::Get().RunFrames(4);
  auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
  return v && v->body() && v->body()->parts().size() == 14;
}

void Shut() {
  wfbench::ShutGame();
}

void BM_UpdateSkinFullFigure(benchmark::State& state) {
  if (!Boot()) {
    state.SkipWithError("no rider in PlayingScene");
    Shut();
    return;
  }
  SkinManager::itemListReader().SetActiveID("knight");
  for (auto _ : state) benchmark::DoNotOptimize(SkinManager::UpdateSkin());
  Shut();
}
BENCHMARK(BM_UpdateSkinFullFigure)->Unit(benchmark::kMicrosecond);

void BM_BulletHole(benchmark::State& state) {
  if (!Boot()) {
    state.SkipWithError("no rider in PlayingScene");
    Shut();
    return;
  }
  BodyPart* limb = Wreckfall::Character::VehicleManager::currentVechicle()->body()->GetBodyPart("right_thigh");
  engine::Vec3 at = limb->transform().position();
  for (auto _ : state) {
    // What a bullet does: a radius-1 ragged hole in the picture and in the hit overlay.
    limb->normalSR->sprite = QuarnSprite::ClearPixelInSprite(limb->normalSR->sprite, &limb->normalSR->transform(), at, 1, 1);
    limb->hitSR->sprite = QuarnSprite::ClearPixelInSprite(limb->hitSR->sprite, &limb->hitSR->transform(), at, 1, 1);
  }
  Shut();
}
BENCHMARK(BM_BulletHole)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
  wfbench::FigureFromTime("BM_UpdateSkinFullFigure", "skins.update_skin_full_figure_us", "us");
  wfbench::FigureFromTime("BM_BulletHole", "skins.bullet_hole_us", "us");
  return true;
}();

}  // namespace
