// Every catalogued map as the game builds it: solid terrain that triangulates whole, a start point inside its
// bounds, the tagged pieces a run crashes into, and map pieces whose templates all exist.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "environment/terrain/static_map_generator.h"
#include "framework/catalogue/item_list_reader.h"
#include "environment/map_manager.h"
#include "map_fixture.h"

using Wreckfall::Environment::MapManager;
using Wreckfall::Environment::StaticMapGenerator;

namespace {

// What each map is built from: terrain polygons (three of them the back cliff, end cliff and roof that
// close the map), the tags of its loose pieces, and at least two kinds of map piece.
struct MapCase {
  const char* id;
  int minPolygons;
  std::vector<const char*> tags;
};

// The templates a map names for its pieces, read from its file as authored.
void CollectTemplates(const nlohmann::json& node, std::vector<std::string>& out) {
  if (auto t = node.find("template"); t != node.end() && t->is_string()) out.push_back(t->get<std::string>());
  if (auto c = node.find("children"); c != node.end())
    for (const auto& child : *c) CollectTemplates(child, out);
}

class MapContentTest : public wftest::MapTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapContentTest, BuildsWholeTerrainAndTheTaggedPieces) {
  const engine::Template* t = engine::Templates::Load(std::string("Environment/Maps/") + GetParam().id);
  ASSERT_TRUE(t);
  // The corners as authored, read before the terrain consumes them.
  engine::GameObject* map = engine::Instantiate(*t);
  ASSERT_TRUE(map);
  auto* generator = map->GetComponentInChildren<StaticMapGenerator>();
  ASSERT_TRUE(generator) << "terrain comes from a StaticMapGenerator";
  int polygons = 0;
  for (engine::Transform* p : generator->transform().children()) {
    SCOPED_TRACE(p->gameObject()->name());
    auto* mr = p->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mr && mr->mesh);
    const auto& v = mr->mesh->vertices;
    ASSERT_GE(v.size(), 3u);
    EXPECT_LT(wftest::SignedArea(v), 0) << "corners run clockwise";
    EXPECT_EQ(mr->mesh->triangles.size(), 3 * (v.size() - 2)) << "every ear was found";
    EXPECT_NEAR(wftest::TrianglesArea(v, mr->mesh->triangles), -wftest::SignedArea(v), 1e-2f)
        << "the triangles cover the polygon exactly";
    EXPECT_TRUE(p->gameObject()->CompareTag("Wall")) << "terrain counts as wall for hits and sight lines";
    auto* col = p->gameObject()->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(col);
    EXPECT_TRUE(col->inWorld()) << "Box2D took the outline";
    ++polygons;
  }
  EXPECT_GE(polygons, GetParam().minPolygons);

  engine::GameObject* start = map->FindChild("GroundStartPoint");
  engine::GameObject* block = map->FindChild("Block");
  ASSERT_TRUE(start && block);
  engine::Bounds b{block->transform().GetChild(0)->position().xy(), {}};
  for (engine::Transform* c : block->transform().children()) b.Encapsulate(c->position().xy());
  EXPECT_TRUE(b.Contains(start->transform().position().xy()));
  auto under = engine::Physics2D::Raycast(start->transform().position().xy() + engine::Vec2(0, 0.5f), {0, -1}, 1);
  EXPECT_TRUE(under) << "the start point stands on the ground";

  engine::Scene* scene = engine::SceneManager::activeScene();
  for (const char* tag : GetParam().tags)
    EXPECT_FALSE(scene->FindAllWithTag(tag).empty()) << tag;
  for (const char* closer : {"BackCliff", "EndCliff", "Roof"})
    EXPECT_TRUE(generator->gameObject()->FindChild(closer)) << closer << ": a blasted rider stays in the map";
  EXPECT_FALSE(Logged("Malformed static map parameters."));
  for (const auto& w : warnings) ADD_FAILURE() << w;
}

// Between the back cliff and the end cliff there is ground everywhere: a straight drop from under the roof
// lands on terrain, so no rider blasted into a gap falls out of the map and past the end of its run.
TEST_P(MapContentTest, TheGroundIsClosedFromCliffToCliff) {
  const engine::Template* t = engine::Templates::Load(std::string("Environment/Maps/") + GetParam().id);
  ASSERT_TRUE(t);
  engine::GameObject* map = engine::Instantiate(*t);
  ASSERT_TRUE(map);
  auto* generator = map->GetComponentInChildren<StaticMapGenerator>();
  ASSERT_TRUE(generator);
  auto colliderOf = [&](const char* name) -> engine::PolygonCollider2D* {
    engine::GameObject* g = generator->gameObject()->FindChild(name);
    return g ? g->GetComponent<engine::PolygonCollider2D>() : nullptr;
  };
  engine::PolygonCollider2D *back = colliderOf("BackCliff"), *end = colliderOf("EndCliff"), *roof = colliderOf("Roof");
  ASSERT_TRUE(back && end && roof);
  const float x0 = back->bounds().max().x, x1 = end->bounds().min().x, top = roof->bounds().min().y - 0.1f;
  const float depth = top - back->bounds().min().y;
  ASSERT_LT(x0, x1);
  std::vector<float> open;
  for (float x = x0 + 0.05f; x < x1; x += 0.25f) {
    bool ground = false;
    for (const auto& hit : engine::Physics2D::RaycastAll({x, top}, {0, -1}, depth))
      ground = ground || (hit.collider && hit.collider->transform().parent() == &generator->transform() &&
                          hit.collider != roof);
    if (!ground) open.push_back(x);
  }
  EXPECT_TRUE(open.empty()) << open.size() << " drops find no ground, the first at x = " << open.front()
                            << ", the last at x = " << open.back();
}

TEST_P(MapContentTest, EveryMapPieceNamesATemplateThatLoads) {
  std::ifstream in(std::string(WF_DEFAULT_CONTENT_DIR) + "/Environment/Maps/" + GetParam().id + ".json");
  nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(map.is_object());
  std::vector<std::string> pieces;
  CollectTemplates(map, pieces);
  std::set<std::string> kinds;
  for (const std::string& path : pieces) {
    EXPECT_TRUE(engine::Templates::Load(path)) << path;
    kinds.insert(path);
  }
  EXPECT_GE(kinds.size(), 2u) << "at least two kinds of hazard of the map's own";
}

TEST_P(MapContentTest, IsListedInTheMapCatalogue) {
  EXPECT_TRUE(MapManager::itemListReader().IsAValidID(GetParam().id));
}

const std::vector<const char*> kEveryKind = {"Wall", "ScalingBlock", "SharpEnvObstacles"};
const std::vector<const char*> kWallsAndSpikes = {"Wall", "SharpEnvObstacles"};

const MapCase kMaps[] = {
    {"map001", 4, {"Wall"}},           {"map002", 6, kEveryKind},      {"map003", 6, kEveryKind},
    {"map004", 6, kEveryKind},         {"map005", 4, kEveryKind},      {"map006", 4, {"Wall"}},
    {"map007", 9, kWallsAndSpikes},    {"map008", 7, kWallsAndSpikes},
};

// The catalogue lists exactly the maps checked here, in the order the home screen shows them.
class MapCatalogueTest : public wftest::MapTest {};

TEST_F(MapCatalogueTest, ListsTheEightMapsInOrder) {
  std::vector<std::string> ids;
  for (const MapCase& c : kMaps) ids.push_back(c.id);
  EXPECT_EQ(MapManager::itemListReader().GetIDList(), ids);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapContentTest, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<MapCase>& i) { return std::string(i.param.id); });

}  // namespace
