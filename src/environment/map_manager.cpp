/*
 * Swaps the running map for the chosen one and fits the camera to it. UpdateMap removes the old
 * map, settles the ID, instantiates the template, then sets the camera limits and the HUD's best
 * score. The map, its ID and the demo flag are process state behind static accessors.
 */
#include "environment/map_manager.h"

#include <algorithm>
#include <memory>

#include "camera/vexo_camera_zoom.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"
#include "run/dismount_lab.h"
#include "run/dismount_manager.h"
#include "run/high_score.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::Environment {
namespace {
struct MapState {
  engine::Weak<engine::GameObject> currentMap;
  std::string currentMapID;
  bool isDemoMap = false;
  std::unique_ptr<Vorlo::ItemListReader> reader;
};
MapState& State() {
  static MapState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = MapState{}; }), true);
  (void)registered;
  return s;
}
}  // namespace

// Created on first use and kept until the state is reset, which also ends the life of the returned
// reference.
Vorlo::ItemListReader& MapManager::itemListReader() {
  MapState& s = State();
  if (!s.reader)
    s.reader = std::make_unique<Vorlo::ItemListReader>("Configs/Environment.MapList", "WF_Map_",
                                                       "WF_MapManager_activeMapID", "map001");
  return *s.reader;
}

engine::GameObject* MapManager::currentMap() { return State().currentMap.get(); }
const std::string& MapManager::currentMapID() { return State().currentMapID; }
bool MapManager::isDemoMap() { return State().isDemoMap; }

bool MapManager::UpdateMap() {
  MapState& s = State();
  if (engine::GameObject* old = s.currentMap.get()) {
    engine::Destroy(old);
    // Cleared at once, so currentMap() gives null if a check below returns early.
    s.currentMap.reset();
    s.currentMapID.clear();
  }
  s.currentMapID = itemListReader().GetActiveID();
  auto* manager = Game::DismountManager::instance();
  // A non-empty demo map overrides the ID taken from the list.
  if (manager && !Vorlo::Supporter::IsStrNull(manager->demoMap)) {
    s.isDemoMap = true;
    s.currentMapID = manager->demoMap;
  } else {
    s.isDemoMap = false;
  }
  Vorlo::Contemplator::I(s.currentMapID);
  if (Vorlo::Supporter::IsStrNull(s.currentMapID)) {
    Vorlo::Contemplator::W("Could not get a path for map ID " + s.currentMapID);
    return false;
  }
  std::string path = std::string(rootPath) + "/" + s.currentMapID;
  const engine::Template* t = engine::Templates::Load(path);
  // After a failed load currentMapID still names the requested map; the return value tells whether
  // it is there.
  if (!t) {
    Vorlo::Contemplator::W("Couldn't load resources file", path);
    return false;
  }
  s.currentMap = engine::Instantiate(*t, engine::Vec3(0, 0, 0), 0, Game::DismountLab::GetDismountLab());
  // Has to follow the assignment above, as the limits are measured on the new map's objects.
  SetLimitMapPosition();
  Vorlo::Contemplator::I("Loaded map " + s.currentMapID);
  if (auto* hud = UI::UIGamePlayManager::instance())
    hud->UpdateBestScore(Character::StatisticsModule::HighScore::GetHighScore(s.currentMapID));
  return s.currentMap.get() != nullptr;
}

// Takes the box around the positions of everything below the Block object. Without a map, a zoom
// camera, a Block or descendants, the old limits stay.
void MapManager::SetLimitMapPosition() {
  engine::GameObject* map = currentMap();
  auto* zoom = Cinematography::VexoCameraZoom::instance();
  if (!map || !zoom) return;
  engine::GameObject* block = map->name() == "Block" ? map : map->FindChild("Block", true);
  if (!block) return;
  bool any = false;
  engine::Vec2 lo, hi;
  block->VisitBreadthFirst(true, [&](engine::GameObject* g) {
    // Block itself is left out so that its own position cannot widen the box; returning false lets
    // the visit go on.
    if (g == block) return false;
    engine::Vec2 p = g->transform().position().xy();
    // The first position seeds both corners; starting from zero would force the origin into the
    // box.
    if (!any) lo = hi = p;
    // Objects at (-4, 1) and (10, -2) give lo (-4, -2) and hi (10, 1), so X is limited to -4 to 10
    // and Y to -2 to 1.
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    any = true;
    return false;
  });
  if (!any) return;
  zoom->limitCameraX = {lo.x, hi.x};
  zoom->limitCameraY = {lo.y, hi.y};
}

}  // namespace Wreckfall::Environment
