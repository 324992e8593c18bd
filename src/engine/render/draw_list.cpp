/*
 * Queues triangles given in screen pixels and later draws them in layer order through a
 * GeometryBatch. Each submission copies its vertices and usable triangles into shared lists and
 * adds an item with its ranges there; only the items are sorted, so the ranges stay valid.
 * Textures are kept as pointers and must live until the list is drawn or discarded. The list is a
 * single static without a lock, so submitting and drawing must not overlap.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace {
// Ranges in the shared lists. The indices count from the item's own first vertex.
struct ScreenItem {
  const Texture* texture;
  int layerOrder;
  bool clipped;
  Rect clip;
  size_t firstVertex, vertexCount, firstIndex, indexCount;
};
struct ScreenList {
  std::vector<ScreenItem> items;
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
};
ScreenList& List() {
  static ScreenList l;
  return l;
}
}  // namespace

Signal<>& ScreenPass() {
  static Signal<> s;
  return s;
}

void SubmitScreenGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                          int indexCount, int layerOrder, const Rect* clip) {
  if (!vertices || vertexCount <= 0) return;
  auto& l = List();
  ScreenItem it{texture, layerOrder, clip != nullptr, clip ? *clip : Rect{}, l.vertices.size(),
                static_cast<size_t>(vertexCount), l.indices.size(), 0};
  l.vertices.insert(l.vertices.end(), vertices, vertices + vertexCount);
  if (indices && indexCount > 0) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
      int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // A triangle that points outside the submitted vertices is dropped; the rest are kept.
      if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      l.indices.insert(l.indices.end(), {a, b, c});
    }
  } else {
    // Each three vertices form a triangle; of 7 vertices, the last is left out.
    for (int i = 0; i + 2 < vertexCount; i += 3) l.indices.insert(l.indices.end(), {i, i + 1, i + 2});
  }
  it.indexCount = l.indices.size() - it.firstIndex;
  // With no triangle left, the vertices copied above are taken back out.
  if (it.indexCount == 0) {
    l.vertices.resize(it.firstVertex);
    return;
  }
  l.items.push_back(it);
}

namespace Render {

void DiscardScreenGeometry() {
  auto& l = List();
  l.items.clear();
  l.vertices.clear();
  l.indices.clear();
}

// Draws the queued screen geometry in layer order and empties the list.
void DrawScreenList(GeometryBatch& batch, int height) {
  auto& l = List();
  // The stable sort keeps items of one layer in the order they were submitted.
  std::stable_sort(l.items.begin(), l.items.end(),
                   [](const ScreenItem& a, const ScreenItem& b) { return a.layerOrder < b.layerOrder; });
  bool clipOn = false;
  Rect current{};
  for (const ScreenItem& it : l.items) {
    if (it.clipped != clipOn || (it.clipped && !(it.clip == current))) {
      if (it.clipped) {
        // SDL counts rows from the top: on 720 rows, a clip at y = 100 that is 50 high starts at
        // row 570.
        SDL_Rect r{static_cast<int>(it.clip.x), static_cast<int>(height - it.clip.y - it.clip.height),
                   static_cast<int>(it.clip.width), static_cast<int>(it.clip.height)};
        if (r.w <= 0 || r.h <= 0) { r = {0, 0, 0, 0}; }
        batch.SetClip(&r);
      } else {
        batch.SetClip(nullptr);
      }
      clipOn = it.clipped;
      current = it.clip;
    }
    if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
    int base = batch.Begin(const_cast<Texture*>(it.texture));
    for (size_t i = 0; i < it.vertexCount; ++i) {
      const Vertex2D& v = l.vertices[it.firstVertex + i];
      batch.Vertex({v.pos.x, static_cast<float>(height) - v.pos.y}, ToSdl(v.color), ToSdlUv(v.uv));
    }
    // Two triangles that share an edge are drawn as one quad (see GeometryBatch::QuadAt).
    const int* ix = &l.indices[it.firstIndex];
    size_t i = 0;
    for (; i + 5 < it.indexCount; i += 3) {
      int t1[3] = {ix[i], ix[i + 1], ix[i + 2]}, t2[3] = {ix[i + 3], ix[i + 4], ix[i + 5]};
      int shared[2], ns = 0, only1 = -1, only2 = -1;
      for (int p : t1) {
        bool in2 = p == t2[0] || p == t2[1] || p == t2[2];
        if (in2 && ns < 2) shared[ns++] = p;
        else if (!in2) only1 = p;
      }
      for (int p : t2)
        if (p != t1[0] && p != t1[1] && p != t1[2]) only2 = p;
      // Triangles 0 1 2 and 0 2 3 share 0 and 2 and become the quad 1, 0, 3, 2, with the shared
      // corners opposite each other. The extra step skips the second triangle; without a match
      // only the first goes out, and the second is tried with its successor.
      if (ns == 2 && only1 >= 0 && only2 >= 0) {
        batch.QuadAt(base + only1, base + shared[0], base + only2, base + shared[1]);
        i += 3;
      } else {
        for (int k = 0; k < 3; ++k) batch.Index(base + t1[k]);
      }
    }
    // Adds the last triangle if it was not paired.
    for (; i < it.indexCount; ++i) batch.Index(base + ix[i]);
  }
  batch.Flush();
  if (clipOn) batch.SetClip(nullptr);
  DiscardScreenGeometry();
}

}  // namespace Render
}  // namespace engine
