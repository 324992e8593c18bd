// Render-internal: one camera's view while drawing, and the batch that turns renderers' triangles into as
// few SDL_RenderGeometry calls as possible (one per run of the same texture).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct RenderStats;

// On the software renderer each kind of quad takes its fastest exact path: turned textured rectangles are
// copied turned, stretched backgrounds come from pictures kept at their drawn size, single-colour textures
// are drawn as fills, vertical gradients as one fill per run of rows, mirrored upright pictures from
// mirrored twins, and opaque untextured runs without blending. The accelerated renderer gets plain batches.
class GeometryBatch {
 public:
  GeometryBatch(SDL_Renderer* renderer, RenderStats* stats);
  // Off: the software renderer gets plain batches too (tests compare the two).
  static inline bool softwarePaths = true;
  // Starts (or continues) the run for this texture and returns the index of the next vertex.
  int Begin(Texture* texture);
  void Vertex(SDL_FPoint p, const SDL_Color& c, SDL_FPoint uv) {
    verts_.push_back({p, tinted_ ? Tinted(c) : c, uv});
  }
  void Index(int i) {
    if (!fills_.empty()) DrawFills();
    indices_.push_back(i);
  }
  // A quad of four vertices in order around it (base..base+3, or any four of this run).
  void Quad(int base) { QuadAt(base, base + 1, base + 2, base + 3); }
  void QuadAt(int a, int b, int c, int d);
  void SetClip(const SDL_Rect* clip);
  void Flush();

 private:
  SDL_Renderer* renderer_;
  RenderStats* stats_;
  bool software_ = false;
  Texture* texture_ = nullptr;
  bool open_ = false;
  bool tinted_ = false;  // a single-colour texture drawn as plain colour: vertex colours times tint_
  SDL_Color tint_{};
  std::vector<SDL_Vertex>& verts_;
  std::vector<int>& indices_;
  std::vector<SDL_FRect>& fills_;  // upright single-colour quads waiting, all of fillColor_
  SDL_Color fillColor_{};
  int targetW_ = -1, targetH_ = -1;  // output size, read when first needed

  SDL_Color Tinted(const SDL_Color& c) const;
  bool ReadTarget();
  bool TrimToTarget(int& a, int& b, int& c, int& d);
  bool FillUpright(int a, int b, int c, int d);
  bool UnmirrorUpright(int a, int b, int c, int d);
  bool CopyTurned(int a, int b, int c, int d);
  bool FillRows(int a, int b, int c, int d);
  void AddFill(const SDL_FRect& rect, const SDL_Color& colour);
  bool CopyPrescaled(int a, int b, int c, int d);
  void DrawPending();
  void DrawFills();  // the run's triangles so far; its vertices stay for the quads still to come
  SDL_Texture* Prepared();
};

struct DrawContext {
  GeometryBatch* batch = nullptr;
  Vec2 cameraPosition;
  float cosR = 1, sinR = 0;      // the camera's rotation, undone
  float pixelsPerUnit = 1;       // screen pixels per world unit
  float halfWidth = 0, halfHeight = 0;
  Bounds view;                   // world box in view

  SDL_FPoint ToScreen(Vec2 world) const {
    Vec2 d = world - cameraPosition;
    float x = d.x * cosR + d.y * sinR, y = -d.x * sinR + d.y * cosR;
    return {halfWidth + x * pixelsPerUnit, halfHeight - y * pixelsPerUnit};
  }
};

inline SDL_Color ToSdl(Color c) {
  Color32 k = Color32::From(c);
  return {k.r, k.g, k.b, k.a};
}
// Texture coordinates from the lower-left convention to SDL's top-left one.
inline SDL_FPoint ToSdlUv(Vec2 uv) { return {uv.x, 1.0f - uv.y}; }

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int renderersDrawn = 0;
  int textureUploads = 0;
};

}  // namespace engine
