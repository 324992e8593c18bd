// A triangle mesh in the local space of its object. Colours (one per vertex, optional) and uv (one per
// vertex, optional, 0..1 with the texture's lower-left at (0, 0)).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  std::vector<Color> colors;
  std::vector<Vec2> uv;

  void Clear() { vertices.clear(); triangles.clear(); colors.clear(); uv.clear(); }
  // Local bounds of the vertices.
  Bounds bounds() const;
  // Kept for code written against lit meshes; 2D drawing needs neither.
  void RecalculateNormals() {}
  void RecalculateTangents() {}
  void RecalculateBounds() {}
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
