// A polyline of quads with mitred joints; width and colour run from start to end along its length.
// Points are world positions (useWorldSpace) or local to the object.
// Template fields: "positions" (2D), "useWorldSpace", "loop", "startWidth", "endWidth", "widthMultiplier",
// "startColor", "endColor", "sortingOrder".
#pragma once
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  WF_COMPONENT_NAME(LineRenderer)
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1.0f;
  Color startColor = Color::White(), endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  // Out of range indices are ignored (read as zero).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions);
  const std::vector<Vec3>& positions() const { return positions_; }

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
  void Serialize(Archive& archive) override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
