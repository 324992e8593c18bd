// An orthographic camera looking down -z at its object's position. orthographicSize is half the view's
// height in world units; the width follows the screen's aspect. Screen points are pixels from the lower-left
// corner, viewport points 0..1. Conversions keep z: ScreenToWorldPoint's z is the camera's z + the given z.
// Template fields: "orthographicSize", "backgroundColor", "depth", "cullingMask", "clearBackground".
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace engine {

class Camera : public Component {
 public:
  WF_COMPONENT_NAME(Camera)
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;
  Color backgroundColor = Color::From8(49, 77, 121);
  // Cameras draw in increasing depth; the first one drawn clears the screen.
  float depth = 0;
  // Layers it draws (bit n = layer n).
  int cullingMask = -1;
  // Later cameras clear with their colour too when set.
  bool clearBackground = true;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  // Enabled cameras in creation order.
  static std::vector<Camera*> allCameras();
  // The same, into a list the caller keeps (no allocation once it has grown).
  static void AllCameras(std::vector<Camera*>& out);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;
  // The world rectangle in view (axis aligned; a rotated camera gives the box around its view).
  Bounds viewBounds() const;

  void Serialize(Archive& archive) override;
};

}  // namespace engine
