#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
namespace {
bool NearInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// One axis of an upright quad reaching past [0, limit]: the whole texels that cover the part in view, with one
// spare texel each side so filtering at the new edges happens out of sight. Positions p0 < p1 map to texel
// coordinates t0, t1 (either way round). False when nothing needs cutting.
bool TrimAxis(float& p0, float& p1, float& t0, float& t1, float limit) {
  if (p0 >= 0 && p1 <= limit) return false;
  if (!(p1 > p0) || !NearInteger(t0) || !NearInteger(t1) || std::fabs(t1 - t0) < 0.5f) return false;
  float k = (t1 - t0) / (p1 - p0);
  float va = t0 + (std::max(p0, 0.0f) - p0) * k, vb = t0 + (std::min(p1, limit) - p0) * k;
  float lo = std::max(std::floor(std::min(va, vb)) - 1, std::min(t0, t1));
  float hi = std::min(std::ceil(std::max(va, vb)) + 1, std::max(t0, t1));
  float n0 = t1 > t0 ? lo : hi, n1 = t1 > t0 ? hi : lo;
  float q0 = p0 + (n0 - t0) / k, q1 = p0 + (n1 - t0) / k;
  p0 = q0;
  p1 = q1;
  t0 = n0;
  t1 = n1;
  return true;
}
}  // namespace

// The software renderer draws an upright textured quad that reaches past the target by first stretching the
// whole of it into a scratch surface, which for a small texture stretched far beyond the screen (a sky) costs
// hundreds of megabytes each frame. Such quads are cut down to the texels in view (plus a spare one).
bool GeometryBatch::TrimToTarget(int& a, int& b, int& c, int& d) {
  if (!texture_) return false;
  const int ids[4] = {a, b, c, d};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = verts_[static_cast<size_t>(ids[i])];
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const SDL_Vertex& e : v) {
    x0 = std::min(x0, e.position.x); x1 = std::max(x1, e.position.x);
    y0 = std::min(y0, e.position.y); y1 = std::max(y1, e.position.y);
  }
  if (targetW_ < 0 && SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_) != 0) targetW_ = targetH_ = 0;
  if (targetW_ <= 0 || targetH_ <= 0) return false;
  if (x0 >= 0 && y0 >= 0 && x1 <= targetW_ && y1 <= targetH_) return false;
  // Small overhangs are cheap; leave them drawn exactly as they come.
  const double area = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
  if (area <= 4.0 * targetW_ * targetH_) return false;
  // Upright: every corner sits on the box, u follows x alone and v follows y alone, one colour throughout.
  float uL = 0, uR = 0, vT = 0, vB = 0;
  bool haveL = false, haveR = false, haveT = false, haveB = false;
  for (const SDL_Vertex& e : v) {
    bool l = e.position.x == x0, r = e.position.x == x1, t = e.position.y == y0, bo = e.position.y == y1;
    if (l == r || t == bo) return false;
    if (std::memcmp(&e.color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    auto same = [](bool& have, float& slot, float val) {
      if (have && slot != val) return false;
      have = true;
      slot = val;
      return true;
    };
    if (!same(l ? haveL : haveR, l ? uL : uR, e.tex_coord.x)) return false;
    if (!same(t ? haveT : haveB, t ? vT : vB, e.tex_coord.y)) return false;
  }
  const float W = static_cast<float>(texture_->width()), H = static_cast<float>(texture_->height());
  float tL = uL * W, tR = uR * W, tT = vT * H, tB = vB * H;
  float nx0 = x0, nx1 = x1, ny0 = y0, ny1 = y1;
  bool cutX = TrimAxis(nx0, nx1, tL, tR, static_cast<float>(targetW_));
  bool cutY = TrimAxis(ny0, ny1, tT, tB, static_cast<float>(targetH_));
  if (!cutX && !cutY) return false;
  int base = static_cast<int>(verts_.size());
  for (SDL_Vertex e : v) {
    bool l = e.position.x == x0, t = e.position.y == y0;
    e.position = {l ? nx0 : nx1, t ? ny0 : ny1};
    e.tex_coord = {(l ? tL : tR) / W, (t ? tT : tB) / H};
    verts_.push_back(e);
  }
  a = base; b = base + 1; c = base + 2; d = base + 3;
  return true;
}

void GeometryBatch::QuadAt(int a, int b, int c, int d) {
  TrimToTarget(a, b, c, d);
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
