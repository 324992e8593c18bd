/*
 * Keeps process-wide lists of live renderers and cameras for the frame to walk. A renderer joins
 * its list in its constructor and leaves it in its destructor, storing its own position so that
 * removal needs no search.
 */
#include "engine/render/renderer.h"

#include "engine/core/archive.h"
#include "engine/render/renderer_registry.h"

namespace engine {

namespace {
uint64_t g_nextCreationIndex = 0;
}

std::vector<Renderer*>& RendererRegistry::All() {
  static std::vector<Renderer*> v;
  return v;
}
void RendererRegistry::Add(Renderer* r) {
  r->registryIndex_ = static_cast<int>(All().size());
  All().push_back(r);
}
void RendererRegistry::Remove(Renderer* r) {
  auto& v = All();
  int i = r->registryIndex_;
  if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)] != r) return;
  // The last entry fills the gap, so list order is not creation order; creationIndex_ carries
  // that.
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->registryIndex_ = i;
  v.pop_back();
  r->registryIndex_ = -1;
}
std::vector<Camera*>& RendererRegistry::Cameras() {
  static std::vector<Camera*> v;
  return v;
}

Renderer::Renderer() : creationIndex_(g_nextCreationIndex++) { RendererRegistry::Add(this); }
Renderer::~Renderer() { RendererRegistry::Remove(this); }

void Renderer::SerializeRenderer(Archive& a) { a.Field("sortingOrder", sortingOrder); }

}  // namespace engine
