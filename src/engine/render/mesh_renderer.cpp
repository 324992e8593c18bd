/*
 * Transforms a mesh's vertices to the screen and hands them to the context's batch as indexed
 * triangles. The mesh and material are shared pointers and either may be null: without a mesh
 * nothing is drawn, and without a material the renderer's own colour is the tint. Serialize stores
 * the mesh data inline but the material only by its path.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/core/component_contract.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/affine.h"
#include "engine/render/draw_context.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  Vec2 origin = transform().position().xy();
  if (!mesh || mesh->vertices.empty()) return {origin, {}};
  Affine2 m = Affine2::Of(transform());
  Bounds local = mesh->bounds();
  BoundsBuilder bb;
  Vec2 lo = local.min(), hi = local.max();
  // All four corners are transformed because, under rotation, the images of lo and hi alone need
  // not span the box.
  for (Vec2 p : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) bb.Add(m.Apply(p));
  return bb.Get(origin);
}

void MeshRenderer::Draw(DrawContext& ctx) {
  if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
  const Mesh& me = *mesh;
  const int n = static_cast<int>(me.vertices.size());
  Color tint = color;
  Texture* tex = nullptr;
  if (material) {
    tint = material->color * color;
    tex = material->mainTexture.get();
  }
  // Colours and uv count only when there is exactly one per vertex; otherwise the flat tint is
  // used, or the texture is left out.
  const bool perVertex = me.colors.size() == me.vertices.size();
  const bool hasUv = tex && me.uv.size() == me.vertices.size();
  Affine2 m = Affine2::Of(transform());
  int base = ctx.batch->Begin(hasUv ? tex : nullptr);
  SDL_Color flat = ToSdl(tint);
  for (int i = 0; i < n; ++i) {
    SDL_Color c = perVertex ? ToSdl(me.colors[static_cast<size_t>(i)] * tint) : flat;
    SDL_FPoint uv = hasUv ? ToSdlUv(me.uv[static_cast<size_t>(i)]) : SDL_FPoint{0, 0};
    ctx.batch->Vertex(ctx.ToScreen(m.Apply(me.vertices[static_cast<size_t>(i)].xy())), c, uv);
  }
  // One or two leftover indices at the end are ignored: with 7 indices, t takes 0 and 3 only.
  for (size_t t = 0; t + 2 < me.triangles.size(); t += 3) {
    int a = me.triangles[t], b = me.triangles[t + 1], c = me.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad index drops its triangle only
    // Mesh indices start at 0, so base shifts them to where this mesh's vertices begin in the
    // batch.
    ctx.batch->Index(base + a);
    ctx.batch->Index(base + b);
    ctx.batch->Index(base + c);
  }
}

void MeshRenderer::Serialize(Archive& a) {
  std::vector<Vec2> verts;
  std::vector<int> tris;
  std::vector<Color> cols;
  std::vector<Vec2> uv;
  if (mesh) {
    for (auto& v : mesh->vertices) verts.push_back(v.xy());
    tris = mesh->triangles;
    cols = mesh->colors;
    uv = mesh->uv;
  }
  a.Field("vertices", verts);
  a.Field("triangles", tris);
  a.Field("colors", cols);
  a.Field("uv", uv);
  // An existing mesh is refilled in place, so other holders of the same pointer see the new data.
  // With no mesh and no vertices read, none is created.
  if (a.reading() && (!verts.empty() || mesh)) {
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->vertices.clear();
    for (auto& v : verts) mesh->vertices.push_back({v, 0});
    mesh->triangles = tris;
    mesh->colors = cols;
    mesh->uv = uv;
  }
  a.Field("color", color);
  std::string mat = material ? material->resourcePath : std::string();
  a.Field("material", mat);
  // An empty path leaves the current material as it is.
  if (a.reading() && !mat.empty()) material = Materials::Load(mat);
  SerializeRenderer(a);
}

WF_REGISTER_COMPONENT(MeshRenderer);
WF_COMPONENT_RESOURCE(MeshRenderer, material, Text);

}  // namespace engine
