/*
 * Common behaviour of drawn widgets: finding their rectangle, mapping vertices to the screen, and
 * testing hits. A destroyed graphic also removes itself from the laid-out frame.
 */
#include "engine/ui/graphic.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace engine {

void UIDrawContext::Submit(const Texture* texture, Vertex2D* v, int count, const int* indices, int indexCount) const {
  if (count <= 0) return;
  // Overwrites the caller's vertices, so submitting the same array twice would transform it twice.
  for (int i = 0; i < count; ++i) v[i].pos = toScreen.Apply(v[i].pos);
  SubmitScreenGeometry(texture, v, count, indices, indexCount, layer, clip);
}

RectTransform* Graphic::rectTransform() const {
  if (RectTransform* r = rect_.get()) return r;
  RectTransform* r = gameObject()->GetComponent<RectTransform>();
  rect_ = Weak<RectTransform>(r);
  return r;
}

Graphic::~Graphic() {
  // Elements stay in the list with a null graphic, so code walking them must check for null.
  for (UIElement& e : CurrentUIFrame().elements)
    if (e.graphic == this) e.graphic = nullptr;
}

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

bool Graphic::HitTest(Vec2 local, const Rect& rc) const {
  return local.x >= rc.xMin() && local.x <= rc.xMax() && local.y >= rc.yMin() && local.y <= rc.yMax();
}

void Graphic::SerializeGraphic(Archive& a) {
  a.Field("color", color);
  a.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
