/*
 * Turns the marker objects below a map's terrain into visible, solid polygons. Awake moves the
 * terrain to z -1 and passes each child to BuildPolygon, which reads the corners from the markers,
 * adds a renderer and a collider, and then has CaculateMesh fill the mesh. The polygons share one
 * process-wide wall material, and one physics material from PhysicsMat2DGenerator.
 */
#include "environment/terrain/static_map_generator.h"

#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "environment/materials/physics_mat2d_generator.h"
#include "environment/terrain/ear_clipping.h"
#include "framework/settings/contemplator.h"

namespace Wreckfall::Environment {
namespace {
engine::MaterialPtr& WallMaterial() {
  static engine::MaterialPtr m;
  // The reset hook drops the shared pointer, so the next GetWallColorMaterial loads the material
  // again.
  static const bool registered = (engine::ProcessState::RegisterReset([] { m.reset(); }), true);
  (void)registered;
  return m;
}
}  // namespace

engine::MaterialPtr StaticMapGenerator::GetWallColorMaterial() {
  engine::MaterialPtr& m = WallMaterial();
  if (!m) {
    m = engine::Materials::Load(wallMaterialPath);
    // Terrain must still be seen when the material file is missing.
    if (!m) m = engine::Material::Create();
    // Coloured only when first obtained; a later change through a returned pointer reaches every
    // holder of it.
    m->color = engine::Color::Black();
  }
  return m;
}

void StaticMapGenerator::CaculateMesh(engine::Mesh& mesh, const std::vector<engine::Vec3>& corners) {
  if (corners.size() < 3) return;
  mesh.vertices = corners;
  mesh.triangles = ClipEars(corners);
  mesh.RecalculateNormals();
  mesh.RecalculateTangents();
}

void StaticMapGenerator::Awake() {
  engine::Vec3 p = transform().position();
  transform().SetPosition(engine::Vec3(p.x, p.y, -1));
  // Copied: building never re-parents, but the list must not be walked while objects change under it.
  std::vector<engine::Transform*> polygons = transform().children();
  for (engine::Transform* t : polygons) BuildPolygon(t->gameObject());
}

void StaticMapGenerator::BuildPolygon(engine::GameObject* polygon) {
  // Measured in world space, so a polygon within 0.1 units of the world origin is reported, but it
  // is still built.
  if (polygon->transform().position().xy().Length() < 0.1f)
    Vorlo::Contemplator::W("Malformed static map parameters.");
  std::vector<engine::Vec3> corners;
  std::vector<engine::Transform*> markers = polygon->transform().children();
  corners.reserve(markers.size());
  for (engine::Transform* m : markers) {
    corners.push_back(m->localPosition());
    engine::Destroy(m->gameObject());
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = polygon->name();
  auto* renderer = polygon->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->material = GetWallColorMaterial();
  polygon->SetLayer(Layer_StaticEnvAsset);

  std::vector<engine::Vec2> points;
  points.reserve(corners.size());
  for (const engine::Vec3& c : corners) points.push_back(c.xy());
  auto* collider = polygon->AddComponent<engine::PolygonCollider2D>();
  collider->SetSharedMaterial(PhysicsMat2DGenerator::GetPhysicsMaterial2D(friction, bounciness));
  // The collider gets the full outline rather than the triangles, so it does not depend on which
  // ears ClipEars finds.
  collider->SetPoints(std::move(points));

  // The renderer already holds this mesh through the shared pointer, so filling it now is enough.
  // With fewer than three corners it stays empty.
  CaculateMesh(*mesh, corners);
}

void StaticMapGenerator::Serialize(engine::Archive& a) {
  a.Field("friction", friction);
  a.Field("bounciness", bounciness);
}

WF_REGISTER_COMPONENT(StaticMapGenerator);
WF_REGISTER_COMPONENT(StaticMapVisualizer);

}  // namespace Wreckfall::Environment
