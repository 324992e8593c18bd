// The solid terrain of a map. Each direct child of the object carrying this component is one polygon;
// each child of a polygon marks one corner by its local position, listed clockwise (x right, y up).
// When the terrain comes into being the markers are consumed and every polygon becomes a black filled
// mesh and a static polygon collider on the "StaticEnvAsset" layer, with one shared physics material.
//
// Template fields: "friction", "bounciness".
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Wreckfall::Environment {

class StaticMapGenerator : public engine::Component {
 public:
  WF_COMPONENT_NAME(StaticMapGenerator)
  // The physics layer of built terrain.
  static constexpr int Layer_StaticEnvAsset = 8;
  static constexpr const char* wallMaterialPath = "Environment/Maps/WallMaterial";

  float friction = 0.2f;
  float bounciness = 0.2f;

  // The wall material, loaded once and coloured black.
  static engine::MaterialPtr GetWallColorMaterial();
  // Fills the mesh with the corners and the triangles ear clipping finds in them (none below 3 corners).
  static void CaculateMesh(engine::Mesh& mesh, const std::vector<engine::Vec3>& corners);

  void Awake() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void BuildPolygon(engine::GameObject* polygon);
};

// Marks authoring helpers in map templates; no behaviour.
class StaticMapVisualizer : public engine::Component {
 public:
  WF_COMPONENT_NAME(StaticMapVisualizer)
};

}  // namespace Wreckfall::Environment
