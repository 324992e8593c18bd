// Canvases: the top of a UI tree. A screen-space canvas covers the render output, scaled by its canvas
// scaler; a world-space canvas is a rectangle in the world seen through a camera. Canvases draw after the
// world, world-space ones first, then overlays in sortingOrder (ties: creation order), and the topmost one
// gets pointer events first. A canvas inside another is part of it, unless it overrides the sorting.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  WF_COMPONENT_NAME(Canvas)
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // ScreenSpaceCamera draws like an overlay
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only

  // World-space canvases: the camera that sees them (the main camera when unset).
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order this canvas draws and receives pointers in (its own, or its root's unless it overrides).
  int effectiveSortingOrder();
  // Pixels per canvas unit: the scaler's factor for screen-space canvases, the camera's pixels per world
  // unit times the canvas's scale for world-space ones.
  float scaleFactor() const;
  RectTransform* rectTransform() const;
  uint64_t creationIndex() const { return creationIndex_; }

  // Every live canvas, in creation order.
  static const std::vector<Canvas*>& all();

  void Awake() override;
  void Serialize(Archive& a) override;

 private:
  Weak<Camera> worldCamera_;
  uint64_t creationIndex_;
};

// Scales a screen-space canvas: a fixed factor, or one that fits a reference resolution, blending the
// width and height ratios in log space by matchWidthOrHeight (0 width, 1 height).
class CanvasScaler : public Component {
 public:
  WF_COMPONENT_NAME(CanvasScaler)
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // Pixels per canvas unit for a screen of this size.
  float ScaleFor(Vec2 screenSize) const;
  static float ReferenceScale(Vec2 screenSize, Vec2 referenceResolution, float match);

  void Serialize(Archive& a) override;
};

}  // namespace engine
