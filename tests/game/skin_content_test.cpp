// The skin content: every catalogued skin has one picture per part, and every picture (the shared overlays
// too) is exactly as large as its part's collider in every pose of every vehicle, centred on the part, so
// the pictures follow the colliders and joints however the figure moves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "character/skins/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/game_config.h"
#include "run/vehicle_manager.h"
#include "support/engine_fixture.h"

using Wreckfall::Character::BodyModule::SkinManager;

namespace {

// A part's collider size in its own units.
engine::Vec2 ColliderSize(const engine::Collider2D* c) {
  // A circle is measured by its bounding square: radius 0.25 gives 0.5 by 0.5.
  if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) return {2 * circle->radius(), 2 * circle->radius()};
  // The edge radius widens the box on both sides: a size of 0.4 by 0.2 with edge radius 0.05 gives
  // 0.5 by 0.3.
  if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(c))
    return box->size() + engine::Vec2(2 * box->edgeRadius(), 2 * box->edgeRadius());
  if (auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(c)) return capsule->size();
  // No picture has a negative size, so a collider of another shape fails the comparison in
  // CheckSet instead of slipping through.
  return {-1, -1};
}

class SkinContentTest : public wftest::EngineTest {
 protected:
  // The tests read colliders from instantiated vehicles, so physics is installed, but no game
  // scene is loaded.
  void AfterInit() override { engine::InstallPhysics(); }

  // Every figure part of every pose of every catalogued vehicle: part name -> collider sizes seen.
  std::map<std::string, std::set<std::pair<float, float>>> PartSizes() {
    // Equal sizes fall together in the set, so a part that is the same in all poses has one entry.
    // Two entries differ by about 0.001 or more, and one picture cannot meet both within
    // CheckSet's 1e-4.
    std::map<std::string, std::set<std::pair<float, float>>> sizes;
    auto& vehicles = Wreckfall::Character::VehicleManager::itemListReader();
    for (const std::string& id : vehicles.GetIDList()) {
      const engine::Template* t = engine::Templates::Load("Characters/Vehicles/" + id);
      // EXPECT with a continue, because gtest's ASSERT macros can't be used in a function that
      // returns a value. One broken vehicle is reported and the others are still measured.
      EXPECT_TRUE(t) << id;
      if (!t) continue;
      engine::GameObject* v = engine::Instantiate(*t);
      engine::GameObject* poses = v->FindChild("Poses");
      EXPECT_TRUE(poses) << id;
      if (!poses) continue;
      // The callback returns false on every path, also after a part was recorded, so that the walk
      // goes on to the remaining parts.
      poses->VisitBreadthFirst(true, [&](engine::GameObject* g) {
        if (!g->CompareTag(Wreckfall::TagManager::BodyPart)) return false;
        auto* c = g->GetComponent<engine::Collider2D>();
        EXPECT_TRUE(c) << id << " " << g->name();
        if (!c) return false;
        // The picture is centred on the part by its pivot, so a shifted collider would not lie
        // under it even if both had the same size.
        EXPECT_EQ(c->offset(), engine::Vec2(0, 0)) << id << " " << g->name();
        engine::Vec2 s = ColliderSize(c);
        // Rounds to three decimals so that float noise makes no extra entries: 0.2500001 becomes
        // 250 thousandths, the same 0.25 as its neighbour.
        sizes[g->name()].insert({std::round(s.x * 1000) / 1000, std::round(s.y * 1000) / 1000});
        return false;
      });
    }
    return sizes;
  }

  // The pictures of a set by name; checks each fits its part.
  void CheckSet(const std::string& folder, const std::string& kind,
                const std::map<std::string, std::set<std::pair<float, float>>>& sizes) {
    bool found = false;
    auto set = engine::Sprites::LoadAll(folder, &found);
    ASSERT_TRUE(found) << folder;
    std::map<std::string, engine::SpritePtr> names;
    for (auto& s : set) {
      names[s->name()] = s;
      // The scale links pixels to collider units: at 100 pixels per unit a picture 50 pixels wide
      // is 0.5 units wide.
      EXPECT_EQ(s->pixelsPerUnit(), 100) << folder << " " << s->name();
      EXPECT_EQ(s->pivot(), engine::Vec2(0.5f, 0.5f)) << folder << " " << s->name();
    }
    // The row number is also the picture number: row 3 of the map asks for "normal_3" or "hit_3".
    // Reordering the rows would therefore put pictures on other parts.
    for (size_t i = 0; i < SkinManager::spriteNameMap.size(); ++i) {
      const auto& row = SkinManager::spriteNameMap[i];
      std::string name = kind + "_" + std::to_string(i);
      // Has to stop here, because operator[] on the next line would insert a null sprite for a
      // missing name, and the lines after it read through that pointer.
      ASSERT_TRUE(names.count(name)) << folder << " lacks " << name;
      const engine::SpritePtr& s = names[name];
      EXPECT_EQ(s->rect().width, row.pictureWidth) << folder << " " << name;
      EXPECT_EQ(s->rect().height, row.pictureHeight) << folder << " " << name;
      auto it = sizes.find(std::string(row.partName));
      ASSERT_NE(it, sizes.end()) << "no vehicle has a part " << row.partName;
      // One picture has to fit each size recorded for its part, so a single pose with a different
      // collider is enough to fail.
      for (auto [w, h] : it->second) {
        EXPECT_NEAR(s->size().x, w, 1e-4) << folder << " " << name << " on " << row.partName;
        EXPECT_NEAR(s->size().y, h, 1e-4) << folder << " " << name << " on " << row.partName;
      }
    }
    // Each row has found its picture by now, so equal counts mean that no further picture is in
    // the folder.
    EXPECT_EQ(names.size(), SkinManager::spriteNameMap.size()) << folder << " holds pictures that dress nothing";
  }
};

TEST_F(SkinContentTest, EverySkinAndOverlayFitsEveryPartInEveryPoseOfEveryVehicle) {
  auto sizes = PartSizes();
  // Together with the lookup of every row in CheckSet, equal counts mean that the vehicles' part
  // names and the map's are the same set.
  ASSERT_EQ(sizes.size(), SkinManager::spriteNameMap.size());
  auto& skins = SkinManager::itemListReader();
  ASSERT_GE(skins.GetCount(), 8);
  for (const std::string& id : skins.GetIDList()) {
    CheckSet("Characters/Skins/" + id + "/normal", "normal", sizes);
    EXPECT_TRUE(engine::Sprites::Load("UI/SkinPreviews/" + id)) << "preview of " << id;
  }
  CheckSet("Characters/Skins/hit", "hit", sizes);
  CheckSet("Characters/Skins/bone", "bone", sizes);
  // The burn set is only required to exist. It doesn't go through CheckSet, so its names and sizes
  // are free.
  bool burn = false;
  engine::Sprites::LoadAll("Characters/Skins/burn", &burn);
  EXPECT_TRUE(burn);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SkinContentTest, EverySkinLooksDifferentFromEveryOther) {
  // Heads and chests tell the skins apart at a glance.
  auto& skins = SkinManager::itemListReader();
  std::vector<std::pair<std::vector<engine::Color32>, std::string>> seen;
  for (const std::string& id : skins.GetIDList())
    for (int index : {0, 1}) {
      // The address names the folder, the sheet and, after the '#', the picture within it.
      engine::SpritePtr s = engine::Sprites::Load("Characters/Skins/" + id + "/normal/" + id + "#normal_" + std::to_string(index));
      ASSERT_TRUE(s) << id;
      std::vector<engine::Color32> px;
      engine::Rect r = s->rect();
      // Takes every third pixel in both directions, so a 30 by 30 picture gives 100 samples. Skins
      // have to differ in at least one sampled pixel to count as different.
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 3)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 3) px.push_back(s->texture()->GetPixel32(x, y));
      // Compares with everything collected so far, before the picture itself is added, as it would
      // otherwise match itself. Pictures with different numbers of samples are unequal from the
      // start.
      for (auto& [other, otherId] : seen) EXPECT_NE(px, other) << id << " picture " << index << " repeats " << otherId;
      seen.emplace_back(std::move(px), id);
    }
}

}  // namespace

// Instantiates the vehicles directly and never calls UpdateSkin, so the sprites seen are those
// stored in the templates.
TEST_F(SkinContentTest, TheFigureWearsThePictureOfEachPartBeforeAnySkinIsApplied) {
  std::map<std::string, std::string> expected;
  for (size_t i = 0; i < SkinManager::spriteNameMap.size(); ++i)
    expected[std::string(SkinManager::spriteNameMap[i].partName)] = "normal_" + std::to_string(i);
  auto& vehicles = Wreckfall::Character::VehicleManager::itemListReader();
  int parts = 0;
  for (const std::string& id : vehicles.GetIDList()) {
    const engine::Template* t = engine::Templates::Load("Characters/Vehicles/" + id);
    ASSERT_TRUE(t) << id;
    engine::GameObject* v = engine::Instantiate(*t);
    v->VisitBreadthFirst(true, [&](engine::GameObject* g) {
      if (!g->CompareTag(Wreckfall::TagManager::BodyPart)) return false;
      auto* sr = g->GetComponent<engine::SpriteRenderer>();
      EXPECT_TRUE(sr && sr->sprite) << id << " " << g->name();
      // A part missing from the map makes operator[] supply an empty name, which doesn't match a
      // named sprite, so the unknown part is reported.
      if (sr && sr->sprite) EXPECT_EQ(sr->sprite->name(), expected[g->name()]) << id << " " << g->name();
      ++parts;
      return false;
    });
  }
  // Guards against a walk that finds nothing and so checks nothing: 14 * 2 * 3 is 84 parts. More
  // vehicles or poses may be added without changing it.
  EXPECT_GE(parts, 14 * 2 * 3) << "two poses of fourteen parts on each of three vehicles";
}
