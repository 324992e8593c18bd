/*
 * Dresses a figure by loading folders of sprites, turning them into maps from part name to
 * picture, and handing each body part below the root the pictures filed under its object's name.
 * The skin id and the figure are settled first, and each refusal comes before the first part is
 * touched, so a failed call leaves the figure as it was. The catalogue reader behind the id is
 * shared by the whole process, built on first use and dropped at a process-state reset.
 */
#include "character/skins/skin_manager.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "character/body.h"
#include "character/body_part.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprites.h"
#include "environment/vexo_helper.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Character::BodyModule {
namespace {

// The static flag's initialiser runs once, so the reset hook is registered a single time however
// often this is called. The hook empties the pointer rather than the static itself, and the next
// itemListReader() builds a new reader.
std::unique_ptr<Vorlo::ItemListReader>& Reader() {
  static std::unique_ptr<Vorlo::ItemListReader> r;
  static const bool registered = (engine::ProcessState::RegisterReset([] { r.reset(); }), true);
  (void)registered;
  return r;
}

using SpriteMap = std::unordered_map<std::string, engine::SpritePtr>;

// The picture index of a sprite name "<kind>_<index>..." when its second part is a whole number that
// names a row of the map; -1 otherwise.
int PictureIndex(std::string_view name) {
  size_t first = name.find('_');
  if (first == std::string_view::npos) return -1;
  std::string_view second = name.substr(first + 1);
  // With no second underscore, find gives npos and the whole rest is kept. "normal_3_x" and
  // "normal_3" both yield "3", hence row 3, left_lowerarm.
  second = second.substr(0, second.find('_'));
  // Three digits at most keep n at 999 or below, so the sum cannot overflow.
  if (second.empty() || second.size() > 3) return -1;
  int n = 0;
  for (char c : second) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n < static_cast<int>(SkinManager::spriteNameMap.size()) ? n : -1;
}

// Part name → picture, from the sprites of a set whose name's first part is kind. Indexed pictures are
// copied into textures of their own; others are kept under their full name over their own texture.
SpriteMap BuildMap(const std::vector<engine::SpritePtr>& set, std::string_view kind) {
  SpriteMap out;
  for (const engine::SpritePtr& s : set) {
    if (!s) continue;
    const std::string& name = s->name();
    // A name without an underscore is compared whole, because substr up to npos takes all of it.
    if (std::string_view(name).substr(0, name.find('_')) != kind) continue;
    const int index = PictureIndex(name);
    engine::SpritePtr own;
    std::string key;
    if (index >= 0) {
      key = std::string(SkinManager::spriteNameMap[static_cast<size_t>(index)].partName);
      engine::TexturePtr tex = Environment::VexoHelper::ConvertSpriteToTexture(s);
      // A picture that cannot be copied is left out of the map, so Find answers null for its part.
      if (!tex) continue;
      own = engine::Sprite::Create(tex, s->pivot(), s->pixelsPerUnit());
    } else {
      key = name;
      own = engine::Sprite::Create(s->sharedTexture(), s->rect(), s->pivot(), s->pixelsPerUnit());
    }
    own->SetName(name);
    // When two sprites lead to the same key, the later one in the set replaces the earlier.
    out[key] = std::move(own);
  }
  return out;
}

engine::SpritePtr Find(const SpriteMap& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : it->second;
}

}  // namespace

Vorlo::ItemListReader& SkinManager::itemListReader() {
  auto& r = Reader();
  if (!r)
    r = std::make_unique<Vorlo::ItemListReader>("Configs/Character.BodyModule.SkinList", "WF_Skin_",
                                                "WF_SkinManager_activeSkinID", "default");
  return *r;
}

bool SkinManager::UpdateSkin(engine::GameObject* character) {
  std::string id = itemListReader().GetActiveID();
  // The run's trial skin wins over the active one only if the catalogue knows its id; otherwise
  // the active id stands.
  if (auto* m = Game::DismountManager::instance(); m && itemListReader().IsAValidID(m->demoSkin)) id = m->demoSkin;
  if (!character)
    if (Vehicle* v = VehicleManager::currentVechicle(); v && v->body()) character = v->body()->gameObject();
  if (!character) {
    Vorlo::Contemplator::W("Character is null. LoadSkin aborted");
    return false;
  }
  if (Vorlo::Supporter::IsStrNull(id)) {
    Vorlo::Contemplator::W("Skin '" + id + "'could not be found. LoadSkin aborted.");
    return false;
  }

  const std::string root(rootPath);
  bool normalFound = false, hitFound = false, burnFound = false, boneFound = false;
  const auto normals = engine::Sprites::LoadAll(root + "/" + id + "/normal", &normalFound);
  const auto hits = engine::Sprites::LoadAll(root + "/hit", &hitFound);
  const auto burns = engine::Sprites::LoadAll(root + "/burn", &burnFound);
  const auto bones = engine::Sprites::LoadAll(root + "/bone", &boneFound);
  (void)burns;
  // All four folders must be found, the shared ones included, before a part is changed.
  if (!normalFound || !hitFound || !burnFound || !boneFound) {
    Vorlo::Contemplator::I("No sprite set found at path " + root + "/" + id);
    return false;
  }

  const SpriteMap normalMap = BuildMap(normals, "normal");
  const SpriteMap hitMap = BuildMap(hits, "hit");
  const SpriteMap boneMap = BuildMap(bones, "bone");
  Vorlo::Contemplator::I("Setting sprite set " + id);

  // The root itself is passed over, so a part component sitting on it is not dressed. Matching is
  // by object name, which must equal a partName of spriteNameMap exactly, or the full sprite name
  // for pictures without an index.
  character->VisitBreadthFirst(true, [&](engine::GameObject* g) {
    if (g == character) return false;
    if (auto* part = g->GetComponent<BodyPart>())
      part->SetSprite(Find(normalMap, g->name()), Find(hitMap, g->name()), Find(boneMap, g->name()));
    return false;
  });
  return true;
}

}  // namespace Wreckfall::Character::BodyModule
