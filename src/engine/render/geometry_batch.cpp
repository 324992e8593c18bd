#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/mirrored_textures.h"
#include "engine/render/scaled_pictures.h"
#include "engine/render/texture_backend.h"

namespace engine {

namespace {
// One batch draws at a time; its buffers stay allocated from frame to frame.
std::vector<SDL_Vertex>& VertexScratch() {
  static std::vector<SDL_Vertex> v;
  return v;
}
std::vector<int>& IndexScratch() {
  static std::vector<int> v;
  return v;
}
std::vector<SDL_FRect>& FillScratch() {
  static std::vector<SDL_FRect> v;
  return v;
}
uint8_t Modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, RenderStats* stats)
    : renderer_(renderer), stats_(stats), verts_(VertexScratch()), indices_(IndexScratch()), fills_(FillScratch()) {
  verts_.clear();
  indices_.clear();
  fills_.clear();
  SDL_RendererInfo info{};
  software_ = softwarePaths && renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Color GeometryBatch::Tinted(const SDL_Color& c) const {
  return {Modulate(c.r, tint_.r), Modulate(c.g, tint_.g), Modulate(c.b, tint_.b), Modulate(c.a, tint_.a)};
}

int GeometryBatch::Begin(Texture* texture) {
  // A single-colour texture looks the same as its colour: the software renderer then fills instead of copying.
  Color32 single;
  bool tint = software_ && texture && texture->SingleColor(&single);
  Texture* drawn = tint ? nullptr : texture;
  if (open_ && (drawn != texture_ || tint != tinted_ || (tint && !(single == Color32{tint_.r, tint_.g, tint_.b, tint_.a}))))
    Flush();
  texture_ = drawn;
  tinted_ = tint;
  if (tint) {
    tint_ = {single.r, single.g, single.b, single.a};
    // Not drawn from, but kept current as for any texture that is drawn.
    int before = texture->uploadCount();
    TextureBackend::Prepare(*texture, renderer_);
    if (stats_) stats_->textureUploads += texture->uploadCount() - before;
  }
  open_ = true;
  return static_cast<int>(verts_.size());
}

bool GeometryBatch::ReadTarget() {
  if (targetW_ < 0 && SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_) != 0) targetW_ = targetH_ = 0;
  return targetW_ > 0 && targetH_ > 0;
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
// A quad's four corners, in the order given, and the box around them.
struct Corners {
  SDL_Vertex v[4];
  float x0, y0, x1, y1;
};
Corners Gather(const std::vector<SDL_Vertex>& verts, int a, int b, int c, int d) {
  Corners q;
  const int ids[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) q.v[i] = verts[static_cast<size_t>(ids[i])];
  q.x0 = q.x1 = q.v[0].position.x;
  q.y0 = q.y1 = q.v[0].position.y;
  for (const SDL_Vertex& e : q.v) {
    q.x0 = std::min(q.x0, e.position.x); q.x1 = std::max(q.x1, e.position.x);
    q.y0 = std::min(q.y0, e.position.y); q.y1 = std::max(q.y1, e.position.y);
  }
  return q;
}

}  // namespace

// The software renderer draws a scaled upright textured quad that reaches past the target by first stretching
// the whole of it into a scratch surface, which for a small texture stretched far beyond the screen (a sky)
// costs hundreds of megabytes each frame. Such quads are cut down to the texels in view (plus a spare one).
bool GeometryBatch::TrimToTarget(int& a, int& b, int& c, int& d) {
  if (!texture_) return false;
  Corners q = Gather(verts_, a, b, c, d);
  const SDL_Vertex (&v)[4] = q.v;
  float x0 = q.x0, x1 = q.x1, y0 = q.y0, y1 = q.y1;
  if (!ReadTarget()) return false;
  if (x0 >= 0 && y0 >= 0 && x1 <= targetW_ && y1 <= targetH_) return false;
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
  // Unscaled quads are copied texel for texel and clipped on the way: nothing to gain.
  if (std::fabs(std::fabs(tR - tL) - (x1 - x0)) < 0.5f && std::fabs(std::fabs(tB - tT) - (y1 - y0)) < 0.5f) return false;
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
  if (software_ && texture_ && UnmirrorUpright(a, b, c, d)) return;
  if (software_ && (texture_ ? CopyTurned(a, b, c, d) || FillRows(a, b, c, d) || CopyPrescaled(a, b, c, d) : FillUpright(a, b, c, d))) return;
  if (!fills_.empty()) DrawFills();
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

SDL_Texture* GeometryBatch::Prepared() {
  int before = texture_->uploadCount();
  SDL_Texture* tex = TextureBackend::Prepare(*texture_, renderer_);
  if (stats_) stats_->textureUploads += texture_->uploadCount() - before;
  return tex;
}

void GeometryBatch::DrawFills() {
  if (fills_.empty()) return;
  const SDL_Color& col = fillColor_;
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectsF(renderer_, fills_.data(), static_cast<int>(fills_.size()));
  if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += 2 * static_cast<int>(fills_.size());
  }
  fills_.clear();
}

void GeometryBatch::DrawPending() {
  DrawFills();
  if (indices_.empty()) return;
  SDL_Texture* tex = nullptr;
  if (texture_) {
    tex = Prepared();
    if (!tex) {
      indices_.clear();
      return;
    }
  }
  // Opaque plain colour covers what is below whatever the blending: skipping it halves the software fill.
  bool opaque = !tex && software_;
  for (size_t i = 0; opaque && i < verts_.size(); ++i) opaque = verts_[i].color.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += static_cast<int>(indices_.size() / 3);
  }
  indices_.clear();
}

void GeometryBatch::Flush() {
  if (!open_) return;
  open_ = false;
  DrawPending();
  verts_.clear();
  indices_.clear();
}

namespace {
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
bool SameColor(const SDL_Vertex* v) {
  for (int i = 1; i < 4; ++i)
    if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
  return true;
}
// A texel edge given as a texture coordinate: whole within a thousandth of a texel.
bool Texel(float uv, float size, int* out) {
  float t = uv * size;
  if (!NearInteger(t)) return false;
  *out = static_cast<int>(std::lround(t));
  return true;
}
}  // namespace

// An upright rectangle of one colour: a plain fill (without blending when opaque) instead of two triangles.
bool GeometryBatch::FillUpright(int a, int b, int c, int d) {
  Corners q = Gather(verts_, a, b, c, d);
  const SDL_Vertex (&v)[4] = q.v;
  if (!SameColor(v)) return false;
  float x0 = q.x0, x1 = q.x1, y0 = q.y0, y1 = q.y1;
  for (const SDL_Vertex& e : v)
    if ((e.position.x != x0 && e.position.x != x1) || (e.position.y != y0 && e.position.y != y1)) return false;
  if (v[0].position.x == v[2].position.x || v[0].position.y == v[2].position.y) return false;  // not opposite
  if (!ReadTarget()) return false;
  // Far beyond the target the float rectangle is cut here, before the renderer rounds it.
  x0 = std::max(x0, -1.0f); y0 = std::max(y0, -1.0f);
  x1 = std::min(x1, static_cast<float>(targetW_) + 1); y1 = std::min(y1, static_cast<float>(targetH_) + 1);
  if (x1 <= x0 || y1 <= y0) return true;
  AddFill({x0, y0, x1 - x0, y1 - y0}, v[0].color);
  return true;
}

void GeometryBatch::AddFill(const SDL_FRect& rect, const SDL_Color& col) {
  if (!fills_.empty() && std::memcmp(&col, &fillColor_, sizeof col) != 0) DrawFills();
  if (!indices_.empty()) DrawPending();
  fillColor_ = col;
  fills_.push_back(rect);
}

// A stretched upright picture whose every row is one colour (a sky's gradient) is, on screen, rows of one
// colour each: one fill per run of equal rows, each row sampled where the stretch would sample it. That is
// a fraction of the stretch, which also goes through a scratch picture of the drawn size.
bool GeometryBatch::FillRows(int a, int b, int c, int d) {
  const Color32* rows = texture_->RowColors();
  if (!rows) return false;
  Corners q = Gather(verts_, a, b, c, d);
  const SDL_Vertex (&v)[4] = q.v;
  if (!SameColor(v)) return false;
  float x0 = q.x0, x1 = q.x1, y0 = q.y0, y1 = q.y1;
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Upright, v following y alone, every texture coordinate inside the picture.
  float vT = 0, vB = 0;
  bool haveT = false, haveB = false;
  for (const SDL_Vertex& e : v) {
    bool l = e.position.x == x0, r = e.position.x == x1, t = e.position.y == y0, bo = e.position.y == y1;
    if (l == r || t == bo) return false;
    if (e.tex_coord.x < -1e-4f || e.tex_coord.x > 1 + 1e-4f || e.tex_coord.y < -1e-4f || e.tex_coord.y > 1 + 1e-4f)
      return false;
    bool& have = t ? haveT : haveB;
    float& slot = t ? vT : vB;
    if (have && slot != e.tex_coord.y) return false;
    have = true;
    slot = e.tex_coord.y;
  }
  if (!ReadTarget()) return false;
  if (!Prepared()) return true;  // kept current as any texture drawn
  const int H = texture_->height();
  const int px0 = std::max(0, static_cast<int>(std::lround(x0))), px1 = std::min(targetW_, static_cast<int>(std::lround(x1)));
  const int py0 = std::max(0, static_cast<int>(std::lround(y0))), py1 = std::min(targetH_, static_cast<int>(std::lround(y1)));
  if (px1 <= px0 || py1 <= py0) return true;
  const bool point = texture_->filterMode() == FilterMode::Point;
  const float perRow = (vB - vT) * static_cast<float>(H) / (y1 - y0);  // texel rows per screen row
  const SDL_Color mod = v[0].color;
  auto rowColour = [&](int y) {
    const float t = vT * static_cast<float>(H) + (static_cast<float>(y) + 0.5f - y0) * perRow;
    Color32 k;
    if (point) {
      k = rows[std::clamp(static_cast<int>(std::floor(t)), 0, H - 1)];
    } else {
      const float s = t - 0.5f, r = std::floor(s), f = s - r;
      const Color32 p = rows[std::clamp(static_cast<int>(r), 0, H - 1)];
      const Color32 q = rows[std::clamp(static_cast<int>(r) + 1, 0, H - 1)];
      auto mix = [f](uint8_t m, uint8_t n) { return static_cast<uint8_t>(std::lround(m + (n - m) * f)); };
      k = {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
    }
    return SDL_Color{Modulate(k.r, mod.r), Modulate(k.g, mod.g), Modulate(k.b, mod.b), Modulate(k.a, mod.a)};
  };
  const float fx = static_cast<float>(px0), fw = static_cast<float>(px1 - px0);
  SDL_Color run = rowColour(py0);
  int runStart = py0;
  for (int y = py0 + 1; y <= py1; ++y) {
    SDL_Color next = y < py1 ? rowColour(y) : SDL_Color{};
    if (y < py1 && std::memcmp(&next, &run, sizeof run) == 0) continue;
    if (run.a > 0) AddFill({fx, static_cast<float>(runStart), fw, static_cast<float>(y - runStart)}, run);
    run = next;
    runStart = y;
  }
  return true;
}

// An upright quad showing its texture mirrored: drawn unmirrored from the texture's mirrored twin.
bool GeometryBatch::UnmirrorUpright(int a, int b, int c, int d) {
  const int ids[4] = {a, b, c, d};
  float x0 = verts_[static_cast<size_t>(a)].position.x, x1 = x0, y0 = verts_[static_cast<size_t>(a)].position.y, y1 = y0;
  for (int id : ids) {
    const SDL_FPoint& p = verts_[static_cast<size_t>(id)].position;
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  float uL = 0, uR = 0, vT = 0, vB = 0;
  bool haveL = false, haveR = false, haveT = false, haveB = false;
  auto same = [](bool& have, float& slot, float val) {
    if (have && slot != val) return false;
    have = true;
    slot = val;
    return true;
  };
  for (int id : ids) {
    const SDL_Vertex& e = verts_[static_cast<size_t>(id)];
    bool l = e.position.x == x0, r = e.position.x == x1, t = e.position.y == y0, bo = e.position.y == y1;
    if (l == r || t == bo) return false;
    if (!same(l ? haveL : haveR, l ? uL : uR, e.tex_coord.x)) return false;
    if (!same(t ? haveT : haveB, t ? vT : vB, e.tex_coord.y)) return false;
  }
  const bool flipX = uL > uR, flipY = vT > vB;
  if (!flipX && !flipY) return false;
  if (!Prepared()) return false;  // the twin copies the source as uploaded
  Texture* twin = MirroredTextures::Get(*texture_, flipX, flipY);
  if (!twin) return false;
  DrawPending();  // what came before, from the source
  for (int id : ids) {
    SDL_FPoint& uv = verts_[static_cast<size_t>(id)].tex_coord;
    if (flipX) uv.x = 1 - uv.x;
    if (flipY) uv.y = 1 - uv.y;
  }
  Texture* own = texture_;
  texture_ = twin;
  QuadAt(a, b, c, d);
  DrawPending();
  texture_ = own;
  return true;
}

// A turned rectangle showing an upright rectangle of the texture: the software renderer's turned copy draws
// it for a third of what its triangle rasteriser costs. Huge ones stay triangles (the turned copy stretches
// the whole picture first, and very large ones overrun it).
bool GeometryBatch::CopyTurned(int a, int b, int c, int d) {
  Corners q = Gather(verts_, a, b, c, d);
  const SDL_Vertex (&v)[4] = q.v;
  if (!SameColor(v)) return false;
  const SDL_FPoint e1{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
  const SDL_FPoint e2{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
  const float l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
  if (l1 < 1 || l2 < 1) return false;
  const float tol = 1e-3f * (l1 + l2) + 1e-2f;
  if (!Near(v[2].position.x, v[0].position.x + e1.x + e2.x, tol) ||
      !Near(v[2].position.y, v[0].position.y + e1.y + e2.y, tol))
    return false;
  if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * l1 * l2) return false;  // not square-cornered
  const float du1 = v[1].tex_coord.x - v[0].tex_coord.x, dv1 = v[1].tex_coord.y - v[0].tex_coord.y;
  const float du3 = v[3].tex_coord.x - v[0].tex_coord.x, dv3 = v[3].tex_coord.y - v[0].tex_coord.y;
  if (!Near(v[2].tex_coord.x, v[0].tex_coord.x + du1 + du3, 1e-5f) ||
      !Near(v[2].tex_coord.y, v[0].tex_coord.y + dv1 + dv3, 1e-5f))
    return false;
  SDL_FPoint eu, ev;
  float du, dv;
  if (du1 != 0 && dv1 == 0 && du3 == 0 && dv3 != 0) {
    eu = e1; du = du1; ev = e2; dv = dv3;
  } else if (du3 != 0 && dv3 == 0 && du1 == 0 && dv1 != 0) {
    eu = e2; du = du3; ev = e1; dv = dv1;
  } else {
    return false;
  }
  // Screen directions of the texture's x and y (y down).
  const float sx = du > 0 ? 1.0f : -1.0f, sy = dv > 0 ? 1.0f : -1.0f;
  const SDL_FPoint dirU{eu.x * sx, eu.y * sx}, dirV{ev.x * sy, ev.y * sy};
  const double angle = std::atan2(dirU.y, dirU.x) * 180.0 / kPi;
  const bool mirrored = dirU.x * dirV.y - dirU.y * dirV.x < 0;
  if (std::fabs(angle) < 1e-3 && !mirrored) return false;  // upright: the plain path copies it already
  if (!ReadTarget()) return false;
  const float w = std::hypot(eu.x, eu.y), h = std::hypot(ev.x, ev.y);
  const float limit = 2.0f * static_cast<float>(std::max(targetW_, targetH_));
  if (w > limit || h > limit) return false;
  const float W = static_cast<float>(texture_->width()), H = static_cast<float>(texture_->height());
  int ua, ub, va, vb;
  if (!Texel(v[0].tex_coord.x, W, &ua) || !Texel(v[0].tex_coord.x + du, W, &ub) ||
      !Texel(v[0].tex_coord.y, H, &va) || !Texel(v[0].tex_coord.y + dv, H, &vb))
    return false;
  const SDL_Rect src{std::min(ua, ub), std::min(va, vb), std::abs(ub - ua), std::abs(vb - va)};
  if (src.w <= 0 || src.h <= 0) return false;
  const float cx = v[0].position.x + (e1.x + e2.x) * 0.5f, cy = v[0].position.y + (e1.y + e2.y) * 0.5f;
  const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  DrawPending();
  SDL_Texture* tex = Prepared();
  if (!tex) return true;
  const SDL_Color& col = v[0].color;
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += 2;
  }
  return true;
}

// A stretched upright picture drawn at the same size frame after frame: copied from a picture kept at that
// size, which is what the renderer would have stretched it into.
bool GeometryBatch::CopyPrescaled(int a, int b, int c, int d) {
  Corners q = Gather(verts_, a, b, c, d);
  const SDL_Vertex (&v)[4] = q.v;
  if (!SameColor(v)) return false;
  float x0 = q.x0, x1 = q.x1, y0 = q.y0, y1 = q.y1;
  // Upright and unmirrored: u grows with x alone, v with y alone.
  float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
  for (const SDL_Vertex& e : v) {
    bool l = e.position.x == x0, r = e.position.x == x1, t = e.position.y == y0, bo = e.position.y == y1;
    if (l == r || t == bo) return false;
    (l ? u0 : u1) = e.tex_coord.x;
    (t ? t0 : t1) = e.tex_coord.y;
  }
  for (const SDL_Vertex& e : v) {
    if (e.tex_coord.x != (e.position.x == x0 ? u0 : u1) || e.tex_coord.y != (e.position.y == y0 ? t0 : t1))
      return false;
  }
  if (!(u1 > u0) || !(t1 > t0)) return false;
  const float W = static_cast<float>(texture_->width()), H = static_cast<float>(texture_->height());
  int sx0, sx1, sy0, sy1;
  if (!Texel(u0, W, &sx0) || !Texel(u1, W, &sx1) || !Texel(t0, H, &sy0) || !Texel(t1, H, &sy1)) return false;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  if (w == src.w && h == src.h) return false;  // not stretched
  if (!ReadTarget() || x1 <= 0 || y1 <= 0 || x0 >= targetW_ || y0 >= targetH_) return false;
  if (!Prepared()) return false;
  SDL_Texture* pic = ScaledPictures::Get(renderer_, *texture_, src, w, h, v[0].color);
  if (!pic) return false;
  DrawPending();
  const SDL_FRect dst{x0, y0, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, pic, nullptr, &dst);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += 2;
  }
  return true;
}

}  // namespace engine
