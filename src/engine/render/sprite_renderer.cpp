/*
 * Turns a sprite into one textured quad: Corners gives pivot-relative corners, the transform
 * carries them into the world, and the draw context places them on the screen. bounds() starts
 * from the same corners, so both agree on mirroring. Serialize stores the sprite as text from
 * Sprites::PathOf and reads it back through Sprites::Load.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/core/component_contract.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/affine.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprites.h"

namespace engine {

Vec2 SpriteRenderer::size() const { return sprite ? sprite->size() : Vec2{}; }

namespace {
// Corners lower-left, lower-right, upper-right, upper-left in local units, mirrored about the pivot.
void Corners(const Sprite& s, bool flipX, bool flipY, Vec2 out[4]) {
  Bounds b = s.bounds();
  Vec2 lo = b.min(), hi = b.max();
  out[0] = {lo.x, lo.y};
  out[1] = {hi.x, lo.y};
  out[2] = {hi.x, hi.y};
  out[3] = {lo.x, hi.y};
  // The pivot is the origin here, so with an off-centre pivot a flip also shifts the picture: x
  // from -1 to 3 becomes 1 to -3.
  for (int i = 0; i < 4; ++i) {
    if (flipX) out[i].x = -out[i].x;
    if (flipY) out[i].y = -out[i].y;
  }
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
  Vec2 origin = transform().position().xy();
  if (!sprite) return {origin, {}};
  Affine2 m = Affine2::Of(transform());
  Vec2 c[4];
  Corners(*sprite, flipX, flipY, c);
  BoundsBuilder bb;
  for (auto& p : c) bb.Add(m.Apply(p));
  return bb.Get(origin);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite || !sprite->texture() || color.a <= 0) return;
  Texture* tex = sprite->texture();
  Affine2 m = Affine2::Of(transform());
  Vec2 c[4];
  Corners(*sprite, flipX, flipY, c);
  Rect r = sprite->rect();
  float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  float u0 = r.x / W, u1 = (r.x + r.width) / W, v0 = r.y / H, v1 = (r.y + r.height) / H;
  // Same order as Corners. A flip changes only the positions, and the texture coordinates stay
  // with their corners.
  Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Color col = ToSdl(color);
  int base = ctx.batch->Begin(tex);
  for (int i = 0; i < 4; ++i) ctx.batch->Vertex(ctx.ToScreen(m.Apply(c[i])), col, ToSdlUv(uv[i]));
  ctx.batch->Quad(base);
}

void SpriteRenderer::Serialize(Archive& a) {
  std::string path = a.reading() ? std::string() : Sprites::PathOf(sprite);
  a.Field("sprite", path);
  // An empty path keeps the current sprite, while a path that fails to load replaces it with
  // nullptr.
  if (a.reading() && !path.empty()) sprite = Sprites::Load(path);
  a.Field("color", color);
  a.Field("flipX", flipX);
  a.Field("flipY", flipY);
  SerializeRenderer(a);
}

WF_REGISTER_COMPONENT(SpriteRenderer);
WF_COMPONENT_RESOURCE(SpriteRenderer, sprite, Sprite);

}  // namespace engine
