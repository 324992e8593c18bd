// Draws a mesh at its object's transform. Each vertex's colour is its mesh colour (white when the mesh has
// none) × the material's colour × color. The material's texture, when there is one, is mapped by the uv.
// Template fields: "vertices" (2D, local), "triangles", "colors" (per vertex), "color", "material" (resource
// path), "sortingOrder".
#pragma once
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  WF_COMPONENT_NAME(MeshRenderer)
  MeshPtr mesh;          // created on first use of the template fields, or set by code
  MaterialPtr material;  // optional
  Color color = Color::White();

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
  void Serialize(Archive& archive) override;
};

}  // namespace engine
