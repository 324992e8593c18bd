/*
 * Draws a frame: each camera's view of the registered renderers, then the screen pass over them.
 * DrawCameras culls, sorts and draws for one camera after another through one shared batch.
 * DrawFrame also publishes the counts that the accessors return. The camera and entry lists are
 * static, so two draws must not overlap.
 */
#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer_registry.h"
#include "engine/render/scaled_pictures.h"

namespace engine {

namespace {
RenderStats g_last;
int g_framesDrawn = 0;

// Boxes that only touch count as overlapping, and z plays no part.
bool Overlaps(const Bounds& a, const Bounds& b) {
  return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
         std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

struct Entry {
  Renderer* r;
  int order;
  float z;
  uint64_t index;
};
}  // namespace

namespace Render {

void DrawScreenList(GeometryBatch& batch, int height);  // draw_list.cpp

int lastDrawCalls() { return g_last.drawCalls; }
int lastTriangles() { return g_last.triangles; }
int lastRenderersDrawn() { return g_last.renderersDrawn; }
int lastTextureUploads() { return g_last.textureUploads; }
int framesDrawn() { return g_framesDrawn; }

namespace {
// Every camera's view in depth order; no screen pass.
void DrawCameras(GeometryBatch& batch, SDL_Renderer* sdl, int width, int height, RenderStats& stats) {
  SDL_RenderSetClipRect(sdl, nullptr);

  // Both lists keep their storage from frame to frame.
  static std::vector<Camera*> cameras;
  Camera::AllCameras(cameras);
  // Greater depth draws later and so on top; the stable sort keeps cameras of equal depth in the
  // order they were listed.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
  }

  static std::vector<Entry> entries;
  bool first = true;
  for (Camera* cam : cameras) {
    // The first camera clears whatever its flag says, because nothing has cleared the target yet.
    // A later one without the flag draws over the earlier views.
    if (first || cam->clearBackground) {
      Color32 bg = Color32::From(cam->backgroundColor);
      SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
      SDL_RenderClear(sdl);
    }
    first = false;

    DrawContext ctx;
    ctx.batch = &batch;
    const Transform& ct = cam->transform();
    ctx.cameraPosition = ct.position().xy();
    float r = ct.rotation() * kDeg2Rad;
    ctx.cosR = std::cos(r);
    ctx.sinR = std::sin(r);
    // orthographicSize is half the view's height in world units: size 5 on 1080 pixels gives 108
    // pixels per unit.
    ctx.pixelsPerUnit = height / (2.0f * std::max(cam->orthographicSize, 1e-6f));
    ctx.halfWidth = width * 0.5f;
    ctx.halfHeight = height * 0.5f;
    ctx.view = cam->viewBounds();

    entries.clear();
    for (Renderer* rd : RendererRegistry::All()) {
      GameObject* g = rd->gameObject();
      if (!g || !rd->isActiveAndEnabled()) continue;
      // A layer outside 0 to 31 has no bit in the mask, so it is not culled here; the range test
      // also keeps the shift defined.
      if (g->layer() >= 0 && g->layer() < 32 && !(static_cast<uint32_t>(cam->cullingMask) & (1u << g->layer()))) continue;
      if (!Overlaps(rd->bounds(), ctx.view)) continue;
      entries.push_back({rd, rd->sortingOrder, g->transform().position().z, rd->creationIndex()});
    }
    // The creation index settles ties that std::sort, which is not stable, could otherwise order
    // differently between frames.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther first
      return a.index < b.index;
    });
    for (const Entry& e : entries) e.r->Draw(ctx);
    // Clears go straight to SDL while geometry waits in the batch, so this view must be out before
    // the next camera clears.
    batch.Flush();
    stats.renderersDrawn += static_cast<int>(entries.size());
  }
}
}  // namespace

void DrawFrame(SDL_Renderer* sdl, int width, int height) {
  RenderStats stats;
  ScaledPictures::NextFrame();
  GeometryBatch batch(sdl, &stats);
  DrawCameras(batch, sdl, width, height, stats);
  ScreenPass()();
  DrawScreenList(batch, height);
  // Until this point, the screen pass included, the accessors still report the previous frame.
  g_last = stats;
  ++g_framesDrawn;
}

// Its counts are dropped and framesDrawn does not move, so the accessors go on describing the last
// DrawFrame.
void DrawWorld(SDL_Renderer* sdl, int width, int height) {
  RenderStats stats;
  ScaledPictures::NextFrame();
  GeometryBatch batch(sdl, &stats);
  DrawCameras(batch, sdl, width, height, stats);
}

}  // namespace Render
}  // namespace engine
