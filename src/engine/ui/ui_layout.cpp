// The layout pass: walks every root canvas top-down, computes each rectangle from its parent's, writes the
// local positions into the Transforms and records the draw order for drawing and pointer tests.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_screen.h"

namespace engine {

Vec2 UIScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

UIFrame& CurrentUIFrame() {
  static UIFrame f;
  return f;
}

namespace {

// The axis-aligned box around the four mapped corners; for a rotated rectangle it is larger than
// the rectangle itself.
Rect BoxOf(const UIAffine& m, const Rect& r) {
  Vec2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
               m.Apply({r.xMax(), r.yMin()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that don't meet give a size of zero, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The affine map of a transform's space into the world, from three of its points.
UIAffine WorldMap(const Transform& t) {
  Vec3 o = t.TransformPoint({0, 0, 0}), ex = t.TransformPoint({1, 0, 0}), ey = t.TransformPoint({0, 1, 0});
  return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

UIAffine CameraMap(const Camera& cam) {
  Vec3 o = cam.WorldToScreenPoint({0, 0, 0}), ex = cam.WorldToScreenPoint({1, 0, 0}), ey = cam.WorldToScreenPoint({0, 1, 0});
  return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

UIAffine LocalMap(const Transform& t, Vec2 local) {
  Vec3 s = t.localScale();
  return UIAffine::TRS(local, t.localRotation(), {s.x, s.y});
}

// The components the pass reads on one object, kept from the previous pass while the object's component list
// is unchanged. Entries are stored in visit order, so a steady tree hits the same slot every frame.
struct NodeComponents {
  const GameObject* object = nullptr;
  uint64_t version = 0;
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  RectMask2D* mask = nullptr;
  GridLayoutGroup* grid = nullptr;
};

// Elements that are sorted as one block: those of a root canvas, or of a nested canvas with its
// own sorting.
struct Bucket {
  bool world;
  int layer;
  uint64_t seq;
  std::vector<UIElement> items;
};

// Storage kept between passes so a steady frame allocates nothing.
struct LayoutScratch {
  std::vector<NodeComponents> nodes;
  std::vector<Bucket> buckets;
  std::vector<size_t> order;
  std::vector<Canvas*> canvases;
  bool busy = false;
};

}  // namespace

// The state of one pass. Buckets are passed on by index and node entries by copy, since both
// vectors may grow during the walk and move their items.
struct UILayoutPass {
  UIFrame& frame;
  Vec2 screen;
  LayoutScratch& scratch;
  size_t usedBuckets = 0;
  size_t cursor = 0;

  // A slot is reused only for the same object at the same component version; a change in the tree
  // shifts later objects to other slots, which are then looked up again. The enabled flags aren't
  // kept and are read on each visit.
  const NodeComponents& ComponentsOf(GameObject* g) {
    auto& nodes = scratch.nodes;
    if (cursor == nodes.size()) nodes.emplace_back();
    NodeComponents& n = nodes[cursor++];
    if (n.object != g || n.version != g->componentsVersion()) {
      n.object = g;
      n.version = g->componentsVersion();
      n.canvas = g->GetComponent<Canvas>();
      n.rect = g->GetComponent<RectTransform>();
      n.graphic = g->GetComponent<Graphic>();
      n.mask = g->GetComponent<RectMask2D>();
      n.grid = g->GetComponent<GridLayoutGroup>();
    }
    return n;
  }

  void Run() {
    frame.elements.clear();
    frame.clips.clear();
    // A copy: laying out may create or destroy canvases.
    scratch.canvases.assign(Canvas::all().begin(), Canvas::all().end());
    // Nested canvases are left to Visit, which reaches them through their parents.
    for (Canvas* c : scratch.canvases)
      if (c->isActiveAndEnabled() && c->isRootCanvas()) LayoutRoot(c);
    auto& order = scratch.order;
    order.clear();
    for (size_t i = 0; i < usedBuckets; ++i) order.push_back(i);
    const auto& bs = scratch.buckets;
    // The index breaks ties, keeping equal buckets in creation order.
    std::sort(order.begin(), order.end(), [&bs](size_t ia, size_t ib) {
      const Bucket& a = bs[ia];
      const Bucket& b = bs[ib];
      // World canvases come first and so lie below the overlays; then lower layers, then lower
      // creation indices.
      if (a.world != b.world) return a.world;
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.seq != b.seq) return a.seq < b.seq;
      return ia < ib;
    });
    for (size_t i : order)
      frame.elements.insert(frame.elements.end(), bs[i].items.begin(), bs[i].items.end());
    frame.builtAtFrame = static_cast<uint64_t>(Time::frameCount());
  }

  int NewBucket(bool world, int order, uint64_t seq) {
    auto& bs = scratch.buckets;
    if (usedBuckets == bs.size()) bs.emplace_back();
    Bucket& b = bs[usedBuckets];
    b.world = world;
    b.layer = (world ? kWorldCanvasLayerBase : 0) + order;
    b.seq = seq;
    b.items.clear();
    return static_cast<int>(usedBuckets++);
  }

  // An overlay canvas has its rectangle and Transform overwritten from the screen size; a
  // world-space one keeps both and is seen through a camera.
  void LayoutRoot(Canvas* c) {
    const NodeComponents nc = ComponentsOf(c->gameObject());
    RectTransform* rt = nc.rect;
    if (!rt) return;
    Transform& t = c->transform();
    bool world = c->renderMode == RenderMode::WorldSpace;
    UIAffine m;
    Rect r;
    float pix = c->scaleFactor();
    if (!world) {
      // A 1920 by 1080 screen at scale factor 2 gives 960 by 540 units. The rectangle starts at
      // -480, which m takes to 960 - 2 * 480 = 0, the screen's left edge.
      Vec2 size = screen / pix;
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->pivot = {0.5f, 0.5f};
      rt->anchoredPosition = screen * 0.5f;
      rt->sizeDelta = size;
      Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, t.position().z};
      if (t.position() != pos) t.SetPosition(pos);
      // The world scale has to come out as pix, so the parent's scale is divided away: factor 2
      // under a parent scaled 0.5 needs a local scale of 4.
      Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
      Vec3 ls{pix / parentScale.x, pix / parentScale.y, t.localScale().z};
      if (t.localScale() != ls) t.SetLocalScale(ls);
      if (t.rotation() != 0) t.SetRotation(0);
      m = UIAffine::TRS(screen * 0.5f, 0, {pix, pix});
      r = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
      rt->lastLocal_ = t.localPosition().xy();
      rt->synced_ = true;
    } else {
      Camera* cam = c->worldCamera() ? c->worldCamera() : Camera::main();
      if (!cam) return;
      m = CameraMap(*cam) * WorldMap(t);
      // The pivot is the origin: a width of 200 with pivot 0.25 runs from -50 to 150.
      r = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
    }
    int b = NewBucket(world, c->sortingOrder, c->creationIndex());
    Visit(c->gameObject(), nc, rt, r, m, -1, pix, b, world);
  }

  // Records the object before its children, so within a bucket a parent lies below them and later
  // siblings lie on top. r is in the object's own space, and m maps that space to the screen; rt
  // is null for a plain object.
  void Visit(GameObject* g, const NodeComponents& nc, RectTransform* rt, Rect r, const UIAffine& m, int clip, float pix,
             int bucket, bool world) {
    if (rt) {
      rt->toScreen_ = m;
      UIElement e;
      e.rect = rt;
      if (Graphic* gr = nc.graphic; gr && gr->enabled()) e.graphic = gr;
      e.localRect = r;
      e.toScreen = m;
      e.clip = clip;
      e.pixelScale = pix;
      Bucket& bk = scratch.buckets[static_cast<size_t>(bucket)];
      e.layer = bk.layer;
      bk.items.push_back(e);
      // Comes after the element is stored, so the mask clips the descendants and not its own
      // graphic. Nested masks intersect, and a rotated mask clips to its bounding box on the
      // screen.
      if (RectMask2D* mask = nc.mask; mask && mask->enabled()) {
        Rect box = BoxOf(m, r);
        if (clip >= 0) box = Intersect(frame.clips[static_cast<size_t>(clip)], box);
        frame.clips.push_back(box);
        clip = static_cast<int>(frame.clips.size()) - 1;
      }
      // Arranged before the loop below, so the children are placed from the new values in this
      // same pass.
      if (GridLayoutGroup* grid = nc.grid; grid && grid->enabled()) grid->Arrange({r.width, r.height});
    }
    // Layout moves children but never adds or removes any, so the list is walked in place.
    const auto& kids = g->transform().children();
    for (size_t ci = 0; ci < kids.size(); ++ci) {
      Transform* ct = kids[ci];
      GameObject* cg = ct->gameObject();
      if (!cg->activeSelf() || cg->destroyRequested()) continue;
      // A copy: deeper lookups may grow the table.
      const NodeComponents cc = ComponentsOf(cg);
      // A canvas that overrides sorting takes its whole subtree out of the parent's bucket but
      // keeps the parent's clip and pixel scale.
      int childBucket = bucket;
      if (Canvas* nested = cc.canvas; nested && nested->enabled() && nested->overrideSorting)
        childBucket = NewBucket(world, nested->sortingOrder, nested->creationIndex());
      RectTransform* crt = cc.rect;
      if (crt) {
        // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380; equal anchors
        // give sizeDelta itself.
        Vec2 size{r.width * (crt->anchorMax.x - crt->anchorMin.x) + crt->sizeDelta.x,
                  r.height * (crt->anchorMax.y - crt->anchorMin.y) + crt->sizeDelta.y};
        Vec2 aMin{r.x + r.width * crt->anchorMin.x, r.y + r.height * crt->anchorMin.y};
        Vec2 aMax{r.x + r.width * crt->anchorMax.x, r.y + r.height * crt->anchorMax.y};
        // The point anchoredPosition is measured from. In a parent running from -200 to 200, both
        // anchors at 1 put it at 200, and an anchoredPosition of -10 then puts the pivot at 190.
        Vec2 ref{aMin.x + (aMax.x - aMin.x) * crt->pivot.x, aMin.y + (aMax.y - aMin.y) * crt->pivot.y};
        // Code that moved the Transform since the last pass moved the rectangle.
        Vec3 lp = ct->localPosition();
        // If the last pass wrote 190 and code has since set 200, anchoredPosition gains 10. On the
        // first pass there is nothing to compare with, and the anchored position wins.
        if (crt->synced_ && (lp.x != crt->lastLocal_.x || lp.y != crt->lastLocal_.y))
          crt->anchoredPosition += lp.xy() - crt->lastLocal_;
        Vec2 local = ref + crt->anchoredPosition;
        if (lp.x != local.x || lp.y != local.y) ct->SetLocalPosition({local.x, local.y, lp.z});
        // Must be the value just written, as any difference reads as a move on the next pass.
        crt->lastLocal_ = local;
        crt->synced_ = true;
        Rect cr{-crt->pivot.x * size.x, -crt->pivot.y * size.y, size.x, size.y};
        Visit(cg, cc, crt, cr, m * LocalMap(*ct, local), clip, pix, childBucket, world);
      } else {
        // A plain object inside the UI: its children see the parent's rectangle from where it stands.
        Vec2 local = ct->localPosition().xy();
        // With the parent's left edge at -200 and the object at x 50, the children see that edge
        // at -250. Only the position is taken out; rotation and scale still act through the map.
        Rect cr{r.x - local.x, r.y - local.y, r.width, r.height};
        Visit(cg, cc, nullptr, cr, m * LocalMap(*ct, local), clip, pix, childBucket, world);
      }
    }
  }
};

// Rebuilds the current frame in place, so references into its elements or clips must not be kept
// across a call.
void BuildUIFrame() {
  static LayoutScratch shared;
  // A pass started from inside another gets storage of its own.
  LayoutScratch nested;
  LayoutScratch& scratch = shared.busy ? nested : shared;
  struct Hold {
    LayoutScratch& s;
    explicit Hold(LayoutScratch& x) : s(x) { s.busy = true; }
    ~Hold() { s.busy = false; }
  } hold(scratch);
  UILayoutPass pass{CurrentUIFrame(), UIScreenSize(), scratch};
  pass.Run();
}

}  // namespace engine
