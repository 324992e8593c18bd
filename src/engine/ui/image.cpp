/*
 * Turns an image's settings into one triangle list per draw. Draw picks the colour and texture
 * region, may shrink the area to the sprite's proportions, then builds a whole quad, a cut quad or
 * a radial fan and passes it to Submit. Texture coordinates follow a point's place in the full
 * area, so a partial fill crops the sprite instead of squeezing it.
 */
#include "engine/ui/image.h"
#include "engine/core/component_contract.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprites.h"
#include "engine/ui/rect_transform.h"

namespace engine {


void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  RectTransform* r = rectTransform();
  if (!r || !sprite_) return;
  // Both anchors are joined at one point first, so that sizeDelta alone gives the size.
  r->anchorMax = r->anchorMin;
  r->sizeDelta = {sprite_->rect().width, sprite_->rect().height};
}

namespace {

// Maps rectangle-space points to texture coordinates.
struct UvMap {
  Rect area;  // drawn area in rectangle space
  Rect uv;    // the sprite's texture coordinates
  Vec2 operator()(Vec2 p) const {
    // An area without width or height maps to the region's lower edge values instead of dividing
    // by zero.
    float u = area.width > 0 ? (p.x - area.x) / area.width : 0;
    float v = area.height > 0 ? (p.y - area.y) / area.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
  }
};

// The point where a ray from the centre at `deg` leaves the box.
Vec2 RayToBox(const Rect& r, float deg) {
  Vec2 c = r.center();
  float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  // The nearer side is where the ray leaves. In a 200 by 100 box at 45 degrees, tx is about 141
  // and ty about 71, so the point lies 50 right of and 50 above the centre.
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

void AddQuad(std::vector<Vertex2D>& v, std::vector<int>& idx, const Rect& q, const UvMap& uv, Color col) {
  int base = static_cast<int>(v.size());
  Vec2 p[4] = {{q.xMin(), q.yMin()}, {q.xMin(), q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.yMin()}};
  for (auto& pt : p) v.push_back({pt, col, uv(pt)});
  for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

}  // namespace

void Image::Draw(const UIDrawContext& ctx) {
  Color col = color * ctx.tint * stateTint;
  if (col.a <= 0) return;
  Rect area = ctx.rect;
  Rect uv{0, 0, 1, 1};
  const Texture* tex = nullptr;
  if (sprite_ && sprite_->texture()) {
    tex = sprite_->texture();
    Rect sr = sprite_->rect();
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
    // Shrinks one side to fit: a 100 by 100 sprite in a 200 by 100 rectangle is drawn 100 wide,
    // and a pivot x of 0.5 moves it 50 to the right.
    if (preserveAspect && sr.width > 0 && sr.height > 0 && area.width > 0 && area.height > 0) {
      float aspect = sr.width / sr.height;
      Vec2 size{area.width, area.height};
      if (size.x / size.y > aspect) size.x = size.y * aspect;
      else size.y = size.x / aspect;
      RectTransform* r = rectTransform();
      Vec2 pv = r ? r->pivot : Vec2{0.5f, 0.5f};
      area = {area.x + (area.width - size.x) * pv.x, area.y + (area.height - size.y) * pv.y, size.x, size.y};
    }
  }
  UvMap map{area, uv};
  // Drawn every frame: the lists keep their storage (Submit copies them out).
  static std::vector<Vertex2D> v;
  static std::vector<int> idx;
  v.clear();
  idx.clear();
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (type != Type::Filled || fill >= 1) {
    AddQuad(v, idx, area, map, col);
  } else if (fill <= 0) {
    return;
  } else if (fillMethod == FillMethod::Horizontal) {
    float w = area.width * fill;
    Rect q = fillOrigin == 1 ? Rect{area.xMax() - w, area.y, w, area.height} : Rect{area.x, area.y, w, area.height};
    AddQuad(v, idx, q, map, col);
  } else if (fillMethod == FillMethod::Vertical) {
    float h = area.height * fill;
    Rect q = fillOrigin == 1 ? Rect{area.x, area.yMax() - h, area.width, h} : Rect{area.x, area.y, area.width, h};
    AddQuad(v, idx, q, map, col);
  } else {
    // Radial: a fan from the centre through the box corners the sweep passes.
    static constexpr float kOriginDeg[4] = {-90, 0, 90, 180};
    // The clamp keeps an out-of-range origin from indexing past the table.
    float start = kOriginDeg[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * fill;
    std::vector<float> angles{0};
    Vec2 c = area.center();
    for (Vec2 corner : {Vec2{area.xMax(), area.yMax()}, Vec2{area.xMin(), area.yMax()}, Vec2{area.xMin(), area.yMin()},
                        Vec2{area.xMax(), area.yMin()}}) {
      float a = std::atan2(corner.y - c.y, corner.x - c.x) * kRad2Deg;
      // Corner angle measured from the start along the sweep; adding 720 keeps fmod's input
      // positive. For a square filled 0.75 clockwise from the bottom, the corners fall at 45, 135,
      // 225 and 315, and the first three lie inside the 270 degree sweep.
      float rel = std::fmod((a - start) * dir + 720.0f, 360.0f);
      if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    angles.push_back(sweep);
    // The fan joins neighbouring points, so they must be in sweep order, and the corners were
    // added in a fixed order.
    std::sort(angles.begin(), angles.end());
    v.push_back({c, col, map(c)});
    for (float rel : angles) {
      Vec2 p = RayToBox(area, start + rel * dir);
      v.push_back({p, col, map(p)});
    }
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  ctx.Submit(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Image::Serialize(Archive& a) {
  SerializeGraphic(a);
  std::string path = sprite_ ? Sprites::PathOf(sprite_) : std::string();
  std::string before = path;
  a.Field("sprite", path);
  // Loads a sprite just when the path read differs from the current one; an empty path then clears
  // it.
  if (a.reading() && path != before) sprite_ = path.empty() ? nullptr : Sprites::Load(path);
  a.Enum("imageType", type);  // "type" names the component in templates
  a.Enum("fillMethod", fillMethod);
  a.Field("fillOrigin", fillOrigin);
  a.Field("fillAmount", fillAmount);
  a.Field("fillClockwise", fillClockwise);
  a.Field("preserveAspect", preserveAspect);
}

WF_REGISTER_COMPONENT(Image);
WF_COMPONENT_RESOURCE(Image, sprite, Sprite);

}  // namespace engine
