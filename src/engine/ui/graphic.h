// Base of drawn UI widgets (images, text). A graphic fills its rectangle; with raycastTarget it also
// catches pointers there, whatever its alpha, so clear images make hit areas.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/affine.h"

namespace engine {

class RectTransform;
class Texture;
struct Vertex2D;

// What a graphic needs to draw itself this frame (filled in by the UI pass).
struct UIDrawContext {
  Rect rect;                    // the graphic's rectangle, in its own space
  UIAffine toScreen;             // rectangle space → screen pixels
  int layer = 0;                // draw-list layer
  const Rect* clip = nullptr;   // screen clip rect, or none
  float pixelScale = 1;         // screen pixels per canvas unit, for rasterising text
  Color tint = Color::White();  // set by selectables (pressed, disabled)
  // Queues triangles given in rectangle space (positions are mapped to the screen here).
  void Submit(const Texture* texture, Vertex2D* vertices, int count, const int* indices, int indexCount) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Multiplies the colour at draw time without touching `color` (button states).
  Color stateTint = Color::White();

  // A point in rectangle space (rect: the rectangle as laid out); the whole rectangle by default.
  virtual bool HitTest(Vec2 local, const Rect& rect) const;
  virtual void Draw(const UIDrawContext& context) = 0;
  // True when drawing may leave the rectangle (overflowing text), so it is not culled by it.
  virtual bool drawsOutsideRect() const { return false; }

  // The laid-out frame keeps raw pointers until the next layout pass; a query in between (a raycast from
  // an Update after a scene change) must not meet a freed graphic.
  ~Graphic() override;
  void Awake() override;

 protected:
  void SerializeGraphic(Archive& a);

 private:
  mutable Weak<RectTransform> rect_;
};

}  // namespace engine
