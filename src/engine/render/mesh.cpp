/*
 * Computes a mesh's local bounds from its vertices' x and y.
 */
#include "engine/render/mesh.h"

#include "engine/render/affine.h"

namespace engine {

Bounds Mesh::bounds() const {
  BoundsBuilder bb;
  for (auto& v : vertices) bb.Add(v.xy());
  return bb.Get({});
}

}  // namespace engine
