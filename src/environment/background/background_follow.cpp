/*
 * Keeps the chosen scenery as a child of this component's transform and moves that transform
 * rather than the scenery. Awake claims the single instance, remembers the starting pose, shows
 * the stored choice and places itself; LateUpdate then repeats the placement. The instance and the
 * templates sit in process state, so a later component reuses what an earlier one loaded.
 */
#include "environment/background/background_follow.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/render/camera.h"
#include "framework/settings/contemplator.h"

namespace Wreckfall::Environment {
namespace {
struct BackgroundState {
  engine::Weak<BackGroundFollow> instance;
  bool loaded = false;
  std::array<const engine::Template*, BackGroundFollow::kEnvironmentCount> templates{};
};
BackgroundState& State() {
  static BackgroundState s;
  // The static initialiser runs once, so the reset is registered a single time however often
  // State() is called.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = BackgroundState{}; }), true);
  (void)registered;
  return s;
}
bool ValidIndex(int i) { return i >= 0 && i < BackGroundFollow::kEnvironmentCount; }
}  // namespace

BackGroundFollow* BackGroundFollow::instance() {
  BackGroundFollow* b = State().instance.get();
  // An instance already marked for destruction counts as gone, so a new component can take over
  // before it is removed.
  return b && !b->destroyRequested() ? b : nullptr;
}

void BackGroundFollow::Awake() {
  BackgroundState& s = State();
  if (BackGroundFollow* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  s.instance = this;
  // Read before Follow can move or scale this transform; Show(0) needs the original pose to go
  // back to.
  homePosition_ = transform().localPosition();
  homeScale_ = transform().localScale();
  if (!s.loaded) {
    s.loaded = true;
    for (int i = 0; i < kEnvironmentCount; ++i) s.templates[static_cast<size_t>(i)] = engine::Templates::Load(enviromentPaths[static_cast<size_t>(i)]);
  }
  int stored = static_cast<int>(engine::KeyValueStore::GetInt(selectKey, 0));
  // A stored value outside the six choices (an older or edited save) shows the default scenery.
  if (!ValidIndex(stored)) {
    Vorlo::Contemplator::W("Unknown background index " + std::to_string(stored) + "; showing the default");
    stored = 0;
  }
  Show(stored);
  cameraMain = engine::Camera::main();
  Follow();
}

// The index must be 0 to 5, as both callers check, because it goes straight into the template
// array. If that template did not load, the old scenery is still removed and nothing replaces it.
void BackGroundFollow::Show(int index) {
  if (engine::GameObject* old = currenEnviroment.get()) engine::Destroy(old);
  currenEnviroment.reset();
  currenEnviromentIndex = index;
  if (index == 0) {
    transform().SetLocalPosition(homePosition_);
    transform().SetLocalScale(homeScale_);
  }
  if (const engine::Template* t = State().templates[static_cast<size_t>(index)])
    currenEnviroment = engine::Instantiate(*t, &transform());
}

void BackGroundFollow::ChangerBG(int newBgIndex) {
  if (!ValidIndex(newBgIndex)) {
    Vorlo::Contemplator::W("Unknown background index " + std::to_string(newBgIndex));
    return;
  }
  Show(newBgIndex);
}

engine::Transform* BackGroundFollow::cameraT() const {
  engine::Camera* cam = cameraMain.get();
  return cam ? &cam->transform() : nullptr;
}

void BackGroundFollow::LateUpdate() { Follow(); }

void BackGroundFollow::Follow() {
  if (currenEnviromentIndex == 0) return;
  // Retried each frame, as there may be no main camera yet at Awake.
  if (!cameraMain) cameraMain = engine::Camera::main();
  if (!cameraMain) return;
  engine::Vec3 here = transform().position();
  engine::Vec3 c = cameraT()->position();
  transform().SetPosition(engine::Vec3(c.x, c.y, here.z));
  // An orthographic size of 7 gives a scale of 1.7, and 14 gives 3.4.
  float s = kScalePerOrthoSize * cameraMain->orthographicSize;
  transform().SetLocalScale({s, s, s});
}

WF_REGISTER_COMPONENT(BackGroundFollow);

}  // namespace Wreckfall::Environment
