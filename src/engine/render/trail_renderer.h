// A trail behind a moving object: a point is dropped each time the object has moved minVertexDistance, and
// each point lives `time` seconds (scaled). Width and colour fade from the head (start) to the tail (end).
// Template fields: "time", "startWidth", "endWidth", "startColor", "endColor", "minVertexDistance",
// "emitting", "sortingOrder".
#pragma once
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  WF_COMPONENT_NAME(TrailRenderer)
  float time = 5.0f;
  float startWidth = 0.1f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor = {1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;  // false: no new points, old ones still fade

  // Drops every point (a pooled object reappearing elsewhere draws no streak).
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;

  void LateUpdate() override;
  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
  void Serialize(Archive& archive) override;

 private:
  struct Point { Vec3 position; float born; };
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
