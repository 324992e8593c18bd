/*
 * Keeps a single helper alive across scene loads. The first one to wake stores itself in a weak
 * static and marks its object persistent; a later one finds that entry and destroys its own
 * object, so instance() keeps returning the first.
 */
#include "environment/vexo_helper.h"

#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace Wreckfall::Environment {
namespace {
engine::Weak<VexoHelper>& Instance() {
  static engine::Weak<VexoHelper> w;
  static const bool registered = (engine::ProcessState::RegisterReset([] { w.reset(); }), true);
  (void)registered;
  return w;
}
}  // namespace

VexoHelper* VexoHelper::instance() { return Instance().get(); }

void VexoHelper::Awake() {
  if (VexoHelper* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

bool VexoHelper::isClickOverUI() {
  // Checked first because the GetTouch(0) below needs a touch to exist.
  if (engine::Input::touchCount() == 0) return false;
  return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void VexoHelper::Serialize(engine::Archive& a) { a.Field("mapPlaying", mapPlaying); }

WF_REGISTER_COMPONENT(VexoHelper);

}  // namespace Wreckfall::Environment
