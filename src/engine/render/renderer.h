// Base of everything drawn in the world. Draw order: sortingOrder, then depth (larger z is farther away and
// drawn first), then creation order.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct DrawContext;  // render-internal

class Renderer : public Component {
 public:
  ~Renderer() override;
  int sortingOrder = 0;
  // World bounds of what it draws (culling, layout code).
  virtual Bounds bounds() const = 0;
  // Emits its triangles for one camera (render-internal).
  virtual void Draw(DrawContext& context) = 0;
  uint64_t creationIndex() const { return creationIndex_; }

 protected:
  Renderer();
  // The shared fields of every renderer.
  void SerializeRenderer(Archive& archive);

 private:
  friend struct RendererRegistry;
  uint64_t creationIndex_;
  int registryIndex_ = -1;
};

}  // namespace engine
