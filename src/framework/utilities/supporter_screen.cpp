// The screen and camera helpers of Supporter.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

// An empty optional means the aspect has not been read yet. Keeping it inside a function builds it
// on first use, whatever order the static objects start in.
std::optional<float>& CachedAspect() {
  static std::optional<float> aspect;
  return aspect;
}
// The comma expression registers the reset during static initialisation and then yields true.
// After a reset the next screenAspect() reads the screen again.
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { CachedAspect().reset(); }), true);

const engine::Camera* OrMain(const engine::Camera* camera) { return camera ? camera : engine::Camera::main(); }

}  // namespace

float Supporter::screenAspect() {
  if (!CachedAspect()) CachedAspect() = engine::Screen::aspect();
  return *CachedAspect();
}

// The camera's orthographicSize is half the view height: a size of 5 with aspect 1.6 gives {16,
// 10}. With neither a given nor a main camera the result is a default vector.
engine::Vec2 Supporter::GetCameraOrthographicSize(const engine::Camera* camera) {
  camera = OrMain(camera);
  if (!camera) return {};
  float h = 2 * camera->orthographicSize;
  return {h * camera->aspect(), h};
}

float Supporter::pxDiagonal() {
  auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return std::sqrt(w * w + h * h);
}

std::array<engine::Vec3, 4> Supporter::GetScreenBoundsInWorldUnit(float distance, const engine::Camera* camera) {
  camera = OrMain(camera);
  if (!camera) return {};
  return {camera->ViewportToWorldPoint({0, 0, distance}), camera->ViewportToWorldPoint({1, 0, distance}),
          camera->ViewportToWorldPoint({0, 1, distance}), camera->ViewportToWorldPoint({1, 1, distance})};
}

engine::Vec2 Supporter::GetCanvasReferencedSize(float referenceWidth, float referenceHeight, float match) {
  auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  float logW = std::log10(w / referenceWidth), logH = std::log10(h / referenceHeight);
  // Blends the two scales as logarithms, so opposite ratios cancel. A 2000x500 screen against
  // 1000x1000 with match 0.5 gives s = 1, where a plain average of 2 and 0.5 would give 1.25.
  // Match 0 follows the width alone, 1 the height alone.
  float s = std::pow(10.0f, logW + (logH - logW) * match);
  return {w / s, h / s};
}

bool Supporter::HasANotch() { return engine::Screen::safeArea().height < static_cast<float>(engine::Screen::height()); }

}  // namespace Vorlo
