/*
 * Holds the one current kit in a state shared by the static methods. LoadKit drops the old kit,
 * settles the id, loads and instantiates its template under the lab, and hands over to ReAttach,
 * which fixes the kit to the current body. ReAttach can also be called alone, and does nothing
 * without a kit.
 */
#include "character/kits/kit_manager.h"

#include <memory>

#include "character/kits/kit.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"
#include "run/dismount_lab.h"
#include "ui/selection_popups.h"

namespace Wreckfall::Character {
namespace {
struct KitState {
  engine::Weak<engine::GameObject> object;
  engine::Weak<Kit> kit;
  std::string id;
  std::unique_ptr<Vorlo::ItemListReader> reader;
};
// Built on first use, which also registers the reset once. A reset replaces the whole state,
// reader included, so a reference from itemListReader() must not be kept across it.
KitState& State() {
  static KitState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = KitState{}; }), true);
  (void)registered;
  return s;
}
}  // namespace

Vorlo::ItemListReader& KitManager::itemListReader() {
  KitState& s = State();
  if (!s.reader)
    s.reader = std::make_unique<Vorlo::ItemListReader>("Configs/Character.KitList", "WF_Kit_", "WF_KitManager_activeKit",
                                                       "none");
  return *s.reader;
}

Kit* KitManager::currentKit() { return State().kit.get(); }
engine::GameObject* KitManager::currentKitGameObject() { return State().object.get(); }
const std::string& KitManager::currentKitID() { return State().id; }

bool KitManager::LoadKit(std::optional<std::string> id) {
  KitState& s = State();
  // The old kit goes before the new id is known, so a load that fails further down leaves no
  // current kit.
  if (engine::GameObject* g = s.object.get()) engine::Destroy(g);
  s.object.reset();
  s.kit.reset();
  if (!id) {
    auto* popup = UI::PopupKitSelect::instance();
    if (!popup || Vorlo::Supporter::IsStrNull(popup->selectedKit)) return false;
    id = popup->selectedKit;
  }
  Vorlo::Contemplator::I(*id);
  std::string path = std::string(rootPath) + "/" + *id;
  // The id becomes part of a resource path, so it is checked before loading; a rejected id ends in
  // the same warning as a missing template.
  const engine::Template* t = engine::Resources::IsSafePath(*id) ? engine::Templates::Load(path) : nullptr;
  if (!t) {
    Vorlo::Contemplator::W("Couldn't load resources file", path);
    return false;
  }
  engine::GameObject* g = engine::Instantiate(*t, engine::Vec3(0, 0, 0), 0, Game::DismountLab::GetDismountLab());
  if (!g) return false;
  s.object = g;
  s.kit = g->GetComponentInChildren<Kit>(true);
  s.id = *id;
  ReAttach();
  return true;
}

void KitManager::ReAttach() {
  if (Kit* k = currentKit()) k->AttachToCurrentBody();
}

}  // namespace Wreckfall::Character
