#include "ui/home_demo_pusher.h"

#include "camera/dismounting_camera.h"
#include "engine/core/archive.h"
#include "engine/core/time.h"
#include "run/dismount_manager.h"

namespace Wreckfall::UI {

void HomeDemoPusher::Serialize(engine::Archive& a) {
  a.Field("pushDelay", pushDelay);
  a.Field("force", force);
  a.Field("maxRunSeconds", maxRunSeconds);
  a.Field("cameraAt", cameraAt);
  a.Field("cameraSize", cameraSize);
}

void HomeDemoPusher::Update() {
  Game::DismountManager* m = Game::DismountManager::instance();
  // Only a demonstration manager: a real run is the player's to push.
  if (!m || !m->homeDemo) return;
  // Every reset lets the camera go; hold it again at once.
  auto* cam = Cinematography::DismountingCamera::instance();
  if (cameraSize > 0 && cam && !cam->beingHold) cam->HoldCamera(cameraAt, cameraSize);
  const float now = engine::Time::time();
  if (m->dismountPhase == Game::DismountManager::DismountPhase::READY) {
    if (readySince_ < 0) readySince_ = now;
    if (now - readySince_ >= pushDelay) {
      readySince_ = -1;
      ++pushes_;
      m->Push(force);
    }
    return;
  }
  readySince_ = -1;
  if (now - m->dismountTime > maxRunSeconds) m->CompleteDismount();
}

WF_REGISTER_COMPONENT(HomeDemoPusher);

}  // namespace Wreckfall::UI
