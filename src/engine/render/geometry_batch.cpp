#include "engine/render/draw_context.h"

#include <cmath>

#include "engine/render/texture_backend.h"

namespace engine {

int GeometryBatch::Begin(Texture* texture) {
  if (open_ && texture != texture_) Flush();
  texture_ = texture;
  open_ = true;
  return static_cast<int>(verts_.size());
}

// The software renderer copies an upright quad texel for texel when its split runs from the top-left to
// the bottom-right corner on screen, and takes such a quad for a plain copy even when its texture is turned
// a quarter (which it then draws wrongly). So: upright quads are split that way, others the other way.
void GeometryBatch::QuadAt(int a, int b, int c, int d) {
  const SDL_Vertex& v0 = verts_[static_cast<size_t>(a)];
  const SDL_Vertex& v1 = verts_[static_cast<size_t>(b)];
  const SDL_Vertex& v2 = verts_[static_cast<size_t>(c)];
  float dx = v1.position.x - v0.position.x, dy = v1.position.y - v0.position.y;
  float du = v1.tex_coord.x - v0.tex_coord.x, dv = v1.tex_coord.y - v0.tex_coord.y;
  bool upright = (std::fabs(dy) < 1e-3f && std::fabs(dv) < 1e-6f) || (std::fabs(dx) < 1e-3f && std::fabs(du) < 1e-6f);
  bool acDownRight = (v2.position.x - v0.position.x) * (v2.position.y - v0.position.y) >= 0;
  if (upright == acDownRight) indices_.insert(indices_.end(), {a, b, c, a, c, d});
  else indices_.insert(indices_.end(), {b, c, d, b, d, a});
}

void GeometryBatch::SetClip(const SDL_Rect* clip) {
  Flush();
  SDL_RenderSetClipRect(renderer_, clip);
}

void GeometryBatch::Flush() {
  if (!open_) return;
  open_ = false;
  if (indices_.empty()) { verts_.clear(); return; }
  SDL_Texture* tex = nullptr;
  if (texture_) {
    int before = texture_->uploadCount();
    tex = TextureBackend::Prepare(*texture_, renderer_);
    if (stats_) stats_->textureUploads += texture_->uploadCount() - before;
    if (!tex) { verts_.clear(); indices_.clear(); return; }
  }
  SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += static_cast<int>(indices_.size() / 3);
  }
  verts_.clear();
  indices_.clear();
}

}  // namespace engine
