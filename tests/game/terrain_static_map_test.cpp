// Terrain building: corner markers become a black mesh and a static collider that bodies land on.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "environment/materials/physics_mat2d_generator.h"
#include "environment/terrain/static_map_generator.h"
#include "map_fixture.h"

using engine::Vec2;
using Wreckfall::Environment::PhysicsMat2DGenerator;
using Wreckfall::Environment::StaticMapGenerator;

namespace {

// Each test spawns terrain from JSON that lists polygons by name, position and corners, then looks
// up the built objects by those names. Mesh and collider are checked apart, because they can
// differ: the collider takes the corners as given, while the mesh holds only the triangles that
// were found. The last test leaves the data aside and drops bodies on the result.
class TerrainTest : public wftest::MapTest {
 protected:
  engine::GameObject* Polygon(engine::GameObject* terrain, const std::string& name) {
    engine::GameObject* g = terrain->FindChild(name);
    EXPECT_TRUE(g) << name;
    return g;
  }
};

TEST_F(TerrainTest, PolygonBecomesBlackMeshAndMatchingColliderOnTheTerrainLayer) {
  // The corners run clockwise with y pointing up. The order matters: the counter-clockwise
  // triangle in the next test gets no mesh triangles.
  std::vector<Vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  auto* terrain = Spawn(TerrainJson({PolygonJson("Floor", {5, 2}, square)}));
  ASSERT_TRUE(terrain);
  EXPECT_FLOAT_EQ(terrain->transform().position().z, -1) << "the terrain is drawn in front of z = 0";

  auto* floor = Polygon(terrain, "Floor");
  ASSERT_TRUE(floor);
  auto* mr = floor->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(mr && mr->mesh);
  EXPECT_EQ(mr->mesh->vertices.size(), 4u);
  // Four corners make two triangles of three indices each. The area of 1 below then shows that
  // together they amount to the whole square.
  EXPECT_EQ(mr->mesh->triangles.size(), 6u);
  EXPECT_FLOAT_EQ(wftest::TrianglesArea(mr->mesh->vertices, mr->mesh->triangles), 1.0f);
  EXPECT_EQ(mr->material, StaticMapGenerator::GetWallColorMaterial());
  EXPECT_EQ(mr->material->color, engine::Color::Black());
  EXPECT_EQ(floor->layer(), StaticMapGenerator::Layer_StaticEnvAsset);

  auto* col = floor->GetComponent<engine::PolygonCollider2D>();
  ASSERT_TRUE(col);
  // The points stay relative to the polygon's own object; its position of (5, 2) is not added to
  // them.
  EXPECT_EQ(col->points(), square);
  EXPECT_EQ(col->sharedMaterial(), PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.2f, 0.2f));
  EXPECT_FALSE(col->attachedRigidbody()) << "terrain is static scenery";

  // The corner markers are only expected to be gone once a frame has run, so the count is not
  // checked straight after spawning.
  RunFrames(1);
  EXPECT_EQ(floor->transform().childCount(), 0) << "the corner markers are consumed";
}

TEST_F(TerrainTest, OddPolygonsStillGetTheirColliderAndOnlyTheTrianglesFound) {
  struct Case {
    const char* name;
    std::vector<Vec2> corners;
    size_t triangleIndices;
  };
  // A simple polygon of n corners splits into n - 2 triangles, so the six corners of the L give 4
  // x 3 = 12 indices. The other two shapes yield none, yet must keep their collider points.
  const std::vector<Case> cases{
      {"LShape", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 12},
      {"CounterClockwise", {{0, 0}, {1, 0}, {0, 1}}, 0},
      {"TwoCorners", {{0, 0}, {1, 1}}, 0},
  };
  std::vector<std::string> polys;
  // Puts the shapes at x = 3, 6 and 9. None may stand near the origin, or the warning that must be
  // absent at the end would be logged.
  for (size_t i = 0; i < cases.size(); ++i)
    polys.push_back(PolygonJson(cases[i].name, {3.0f * static_cast<float>(i) + 3, 0}, cases[i].corners));
  auto* terrain = Spawn(TerrainJson(polys));
  ASSERT_TRUE(terrain);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* g = Polygon(terrain, c.name);
    ASSERT_TRUE(g);
    auto* mr = g->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mr && mr->mesh);
    EXPECT_EQ(mr->mesh->triangles.size(), c.triangleIndices);
    auto* col = g->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(col);
    EXPECT_EQ(col->points(), c.corners);
  }
  EXPECT_FALSE(Logged("Malformed static map parameters."));
}

TEST_F(TerrainTest, PolygonAtTheOriginIsFlaggedButBuilt) {
  // The x of 0.05 shows that the warning covers positions close to the origin as well as the exact
  // point. It is only a warning: the square still gets its six indices.
  auto* terrain = Spawn(TerrainJson({PolygonJson("AtOrigin", {0.05f, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}})}));
  ASSERT_TRUE(terrain);
  EXPECT_TRUE(Logged("Malformed static map parameters."));
  auto* mr = Polygon(terrain, "AtOrigin")->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(mr && mr->mesh);
  EXPECT_EQ(mr->mesh->triangles.size(), 6u);
}

TEST_F(TerrainTest, FallingBodyComesToRestOnTheTerrain) {
  // A slab 20 wide whose top is at y = 0, and a ledge whose top is at y = 3 to its right.
  auto* terrain = Spawn(TerrainJson({PolygonJson("Slab", {-10, -1}, {{0, 0}, {0, 1}, {20, 1}, {20, 0}}),
                                     PolygonJson("Ledge", {12, 0}, {{0, 0}, {0, 3}, {4, 3}, {4, 0}})}));
  ASSERT_TRUE(terrain);
  auto* ball = engine::GameObject::Create("Ball");
  // Above the slab, which spans x = -10 to 10. The crate starts at x = 14, over the ledge that
  // spans 12 to 16, so each body tests a surface of its own.
  ball->transform().SetPosition(engine::Vec3(0, 6, 0));
  auto* rb = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
  auto* crate = engine::GameObject::Create("Crate");
  crate->transform().SetPosition(engine::Vec3(14, 8, 0));
  auto* crb = crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});

  RunSeconds(4);
  // A resting centre lies half the body's height above the surface: 0 + 0.25 for the ball's
  // radius, and 3 + 0.5 / 2 = 3.25 for the crate.
  EXPECT_NEAR(rb->position().y, 0.25f, 0.05f) << "the ball rests on the slab's top";
  EXPECT_NEAR(crb->position().y, 3.25f, 0.05f) << "the crate rests on the ledge";
  // Height alone could be matched by a body just passing through, so both must also have nearly
  // stopped.
  EXPECT_LT(rb->velocity().Length(), 0.1f);
  EXPECT_LT(crb->velocity().Length(), 0.1f);
}

}  // namespace
