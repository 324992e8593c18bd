/*
 * Keeps the list of live canvases and works out each one's root, sorting order and pixel scale.
 * Nested canvases take their scale from the outermost canvas, and their order too unless they
 * override it. CanvasScaler supplies the factor for screen-space roots, while world-space roots
 * derive it from a camera.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace engine {


namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> v;
  return v;
}
uint64_t g_nextCanvas = 0;
}  // namespace

// Appending here and erasing in the destructor keeps the registry in creation order, matching the
// rising creationIndex_.
Canvas::Canvas() : creationIndex_(++g_nextCanvas) { Registry().push_back(this); }
Canvas::~Canvas() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::all() { return Registry(); }

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = Weak<Camera>(camera); }

bool Canvas::isRootCanvas() const {
  Transform* p = gameObject()->transform().parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Does not stop at the first canvas found: later matches replace earlier ones, so the outermost
  // wins.
  for (Transform* t = gameObject()->transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

float Canvas::scaleFactor() const {
  auto* self = const_cast<Canvas*>(this);
  Canvas* root = self->rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) {
    Camera* cam = root->worldCamera() ? root->worldCamera() : Camera::main();
    float ppu = cam ? cam->pixelsPerUnit() : 1;
    Vec3 s = root->gameObject()->transform().lossyScale();
    // The square root of the area scale gives one factor for uneven axes. At 100 pixels per unit
    // and a scale of (0.01, 0.01) the result is 1.
    return ppu * std::sqrt(std::fabs(s.x * s.y));
  }
  auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFor(UIScreenSize()) : 1.0f;
}

void Canvas::Serialize(Archive& a) {
  a.Enum("renderMode", renderMode);
  a.Field("sortingOrder", sortingOrder);
  a.Field("overrideSorting", overrideSorting);
}

float CanvasScaler::ReferenceScale(Vec2 screen, Vec2 ref, float match) {
  // The logarithms below need positive ratios, so an empty screen or reference counts as unscaled.
  if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
  float m = std::clamp(match, 0.0f, 1.0f);
  // For a 1600×600 screen, an 800×600 reference and match 0.5, lw is 1 and lh is 0, giving 2^0.5,
  // about 1.41.
  float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
  return std::exp2(lw + (lh - lw) * m);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  float s = uiScaleMode == ScaleMode::ScaleWithScreenSize ? ReferenceScale(screen, referenceResolution, matchWidthOrHeight)
                                                          : scaleFactor;
  // Keeps the factor above zero for callers that divide by it; NaN also fails the comparison and
  // ends up at the floor.
  return s > 1e-4f ? s : 1e-4f;
}

void CanvasScaler::Serialize(Archive& a) {
  a.Enum("uiScaleMode", uiScaleMode);
  a.Field("scaleFactor", scaleFactor);
  a.Field("referenceResolution", referenceResolution);
  a.Field("matchWidthOrHeight", matchWidthOrHeight);
}

WF_REGISTER_COMPONENT(Canvas);
WF_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
