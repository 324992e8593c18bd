/*
 * Registers each camera for as long as it exists and converts points between world, screen and
 * viewport. Viewport and world are converted by way of screen space, so the position, rotation and
 * scale are handled in one pair of methods.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer_registry.h"

namespace engine {

Camera::Camera() { RendererRegistry::Cameras().push_back(this); }
Camera::~Camera() { std::erase(RendererRegistry::Cameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : RendererRegistry::Cameras()) {
    // The registry holds cameras from construction on, so those without an object, switched off or
    // about to be destroyed are passed over.
    if (!c->gameObject() || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}
void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : RendererRegistry::Cameras())
    if (c->gameObject() && c->isActiveAndEnabled() && !c->destroyRequested()) out.push_back(c);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f; }
float Camera::pixelsPerUnit() const {
  // The lower limit keeps the division finite for a size of 0 or less. A size of 5 on 720 rows
  // gives 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelHeight() / (2.0f * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Transform& t = transform();
  float ppu = pixelsPerUnit();
  // Offsets are taken from the screen's centre: at 1280 × 720 and size 5, pixel (1000, 360) is 5
  // units right of an unrotated camera.
  Vec2 local{(screen.x - pixelWidth() * 0.5f) / ppu, (screen.y - pixelHeight() * 0.5f) / ppu};
  Vec2 world = t.position().xy() + Vec2::Rotate(local, t.rotation());
  return {world, t.position().z + screen.z};
}

// Undoes ScreenToWorldPoint in reverse order: position, rotation, then scale. The z returned is
// relative to the camera.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  float ppu = pixelsPerUnit();
  Vec2 local = Vec2::Rotate(world.xy() - t.position().xy(), -t.rotation());
  return {pixelWidth() * 0.5f + local.x * ppu, pixelHeight() * 0.5f + local.y * ppu, world.z - t.position().z};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 s) const {
  return {pixelWidth() > 0 ? s.x / pixelWidth() : 0, pixelHeight() > 0 ? s.y / pixelHeight() : 0};
}
Vec2 Camera::ViewportToScreenPoint(Vec2 v) const { return {v.x * pixelWidth(), v.y * pixelHeight()}; }

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec2 s = ViewportToScreenPoint(v.xy());
  return ScreenToWorldPoint({s, v.z});
}
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  Vec2 v = ScreenToViewportPoint(s.xy());
  return {v, s.z};
}

Bounds Camera::viewBounds() const {
  float hh = orthographicSize, hw = orthographicSize * aspect();
  // The absolute values keep the half extents positive at any angle; a quarter turn swaps width
  // and height.
  float r = transform().rotation() * kDeg2Rad, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  return {transform().position().xy(), {hw * c + hh * s, hw * s + hh * c}};
}

void Camera::Serialize(Archive& a) {
  a.Field("orthographicSize", orthographicSize);
  a.Field("backgroundColor", backgroundColor);
  a.Field("depth", depth);
  a.Field("cullingMask", cullingMask);
  a.Field("clearBackground", clearBackground);
}

WF_REGISTER_COMPONENT(Camera);

}  // namespace engine
