#include "ui/popup_prop_select.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "run/props_in_map_manager.h"

namespace Wreckfall::UI {
namespace {
engine::GameObject* Build(const std::string& propID, engine::Vec2 pos) {
  auto* registry = Game::PropsInMapManager::instance();
  if (!registry || !PopupPropSelect::IsPlaceableProp(propID)) return nullptr;
  const engine::Template* t = engine::Templates::Load("Environment/Props/" + propID);
  if (!t) return nullptr;
  return engine::Instantiate(*t, engine::Vec3(pos, 0), 0, &registry->transform());
}
}  // namespace

bool PopupPropSelect::IsPlaceableProp(const std::string& propID) {
  return engine::Resources::IsSafePath(propID) && propID.find('/') == std::string::npos &&
         engine::Resources::Resolve("Environment/Props/" + propID, {".json"}).has_value();
}

engine::GameObject* PopupPropSelect::PlaceProp(const std::string& propID, engine::Vec2 pos) {
  auto* registry = Game::PropsInMapManager::instance();
  if (!registry || registry->transform().childCount() >= maxPropInMap) return nullptr;
  engine::GameObject* g = Build(propID, pos);
  if (g) propInMap.push_back({propID, pos});
  return g;
}

void PopupPropSelect::SetPropAsLastLevel() {
  for (const propInfor& p : propInMap) Build(p.propID, p.pos);
}

WF_REGISTER_COMPONENT(PopupPropSelect);
WF_REGISTER_COMPONENT(PopupKitSelect);

}  // namespace Wreckfall::UI
