#include "ui/replay_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "camera/dismounting_camera.h"
#include "clips/clip_capture.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "replay/replay_file.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "replay/replay_player.h"
#include "ui/replay_view_controls.h"
#include "ui/tag_manager.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::UI {
namespace {

using engine::KeyCode;
using engine::Input::GetKeyDown;

constexpr float kFrameRate = 90;  // recorded frames per second of the clock

struct ViewState {
  bool open = false;
  bool paused = false;
  float speed = 1;
  float owed = 0;  // recorded frames due at this speed, carried between window frames
  bool hudWasActive = false, tabsWereActive = false;
  int dragFinger = -1;  // the touch (0: the mouse) moving the free camera, or -1
  engine::Vec2 lastPointer{};
  float pinchSpread = 0;  // between two fingers, as last seen
  std::function<void()> onClose;
  std::optional<Replay::ReplayRun> pending;  // asked for inside a frame, begun before the next
  // Asked for inside a frame (a control's tap), done before the next.
  std::optional<int> seekTo;
  bool closeAsked = false;
  bool scrubHeld = false;
  engine::Weak<engine::GameObject> controls;
  // Filming a clip: the capture, where it goes, and who hears how it went.
  std::unique_ptr<Clips::ClipCapture> clip;
  std::filesystem::path clipFile;
  std::function<void(bool, const std::string&)> onClip;
};
ViewState& V() {
  static ViewState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = ViewState{}; }), true);
  (void)registered;
  return s;
}

// Free camera: a finger (or the mouse) dragged over the world moves the view, two fingers pinch it closer
// or farther, the wheel zooms; any of them takes the camera from the recording. Positions, not the touches'
// phases, are followed: a seek runs frames of its own between two window frames.
void FreeCamera() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  ViewState& v = V();
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  const engine::Touch* drag = nullptr;
  for (const engine::Touch& t : touches)
    if (t.fingerId == v.dragFinger) drag = &t;
  if (!drag) v.dragFinger = -1;
  if (v.dragFinger < 0 && touches.size() == 1 && touches[0].phase == engine::TouchPhase::Began &&
      !engine::EventSystem::IsPointerOverUI(touches[0].position)) {
    drag = &touches[0];
    v.dragFinger = drag->fingerId;
    v.lastPointer = drag->position;
  }
  // A pinch: the view's size follows the fingers' spread.
  float spread = 0;
  if (v.dragFinger >= 0 && touches.size() >= 2) spread = engine::Vec2::Distance(touches[0].position, touches[1].position);
  const float wheel = engine::Input::mouseScrollDelta().y;
  const bool moved = drag && drag->position != v.lastPointer;
  const bool pinched = spread > 0 && v.pinchSpread > 0 && spread != v.pinchSpread;
  if (!moved && !pinched && wheel == 0) {
    v.pinchSpread = spread;
    return;
  }
  Replay::Player::SetFreeCamera(true);
  if (auto* follow = Cinematography::DismountingCamera::instance()) follow->vexoBlockCamera = true;
  const float minSize = Cinematography::VexoCameraZoom::zoomMinSize, maxSize = Cinematography::VexoCameraZoom::zoomMaxSize * 2;
  if (moved && !pinched) {
    // World units per pixel at the camera's size: the world follows the finger (screen y is up, as the world's).
    float perPixel = 2 * cam->orthographicSize / std::max(1.0f, static_cast<float>(cam->pixelHeight()));
    engine::Vec3 p = cam->transform().position();
    engine::Vec2 d = (v.lastPointer - drag->position) * perPixel;
    cam->transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
  }
  if (drag) v.lastPointer = drag->position;
  if (pinched) cam->orthographicSize = std::clamp(cam->orthographicSize * v.pinchSpread / spread, minSize, maxSize);
  v.pinchSpread = spread;
  if (wheel != 0) cam->orthographicSize = std::clamp(cam->orthographicSize - wheel * 0.5f, minSize, maxSize);
}

void Keys() {
  if (GetKeyDown(KeyCode::P)) ReplayView::SetPaused(!V().paused);
  if (GetKeyDown(KeyCode::Alpha1)) ReplayView::SetSpeed(0.25f);
  if (GetKeyDown(KeyCode::Alpha2)) ReplayView::SetSpeed(0.5f);
  if (GetKeyDown(KeyCode::Alpha3)) ReplayView::SetSpeed(1);
  if (GetKeyDown(KeyCode::Left)) ReplayView::ScrubTo(Replay::Player::frame() - static_cast<int>(kFrameRate));
  if (GetKeyDown(KeyCode::Right)) ReplayView::ScrubTo(Replay::Player::frame() + static_cast<int>(kFrameRate));
  if (GetKeyDown(KeyCode::C)) ReplayView::ResetCamera();
}

bool InsideFrame() { return engine::Engine::Get().framePhase() != engine::Engine::FramePhase::Between; }

void ShowControls() {
  ViewState& v = V();
  if (v.controls.get() || v.clip) return;
  const engine::Template* t = engine::Templates::Load("UI/ReplayControls");
  if (!t) {
    engine::Log::Warning("replay: no UI/ReplayControls template; the keys still work");
    return;
  }
  v.controls = engine::Instantiate(*t);
}

ReplayViewControls* Controls() {
  engine::GameObject* g = V().controls.get();
  return g ? g->GetComponent<ReplayViewControls>() : nullptr;
}

}  // namespace

bool ReplayView::Open(const Replay::ReplayRun* run, std::function<void()> onClose) {
  if (V().open) return false;
  if (!run && !Replay::Player::active()) return false;
  ViewState& v = V();
  v = ViewState{};
  v.open = true;
  v.onClose = std::move(onClose);
  // Remembered for either way in, so closing puts them back as they stood.
  if (auto* hud = UIGamePlayManager::instance()) {
    v.hudWasActive = hud->gameObject()->activeSelf();
    hud->gameObject()->SetActive(false);
  }
  // The tab bar's choices rebuild the run; they wait until the view closes.
  if (auto* tabs = TagManager::instance()) {
    v.tabsWereActive = tabs->gameObject()->activeSelf();
    tabs->gameObject()->SetActive(false);
  }
  if (run) {
    // A button's click arrives inside a frame; the run is set up between frames.
    v.pending = *run;
    return true;
  }
  // A run begun by the caller is watched from its push too.
  if (Replay::Player::frame() < Replay::Player::firstFrame()) v.seekTo = Replay::Player::firstFrame();
  ShowControls();
  return true;
}

bool ReplayView::OpenForClip(const Replay::ReplayRun& run, const std::filesystem::path& file,
                             std::function<void(bool, const std::string&)> onDone) {
  if (!Open(&run)) return false;
  ViewState& v = V();
  v.clip = std::make_unique<Clips::ClipCapture>();
  v.clipFile = file;
  v.onClip = std::move(onDone);
  return true;
}

bool ReplayView::filming() { return V().open && V().clip != nullptr; }

bool ReplayView::open() { return V().open; }

bool ReplayView::DisplayFrame() {
  ViewState& v = V();
  if (!v.open) return false;
  if (v.pending) {
    std::string error;
    std::optional<Replay::ReplayRun> run = std::move(v.pending);
    v.pending.reset();
    if (!Replay::Player::Begin(*run, error)) {
      engine::Log::Warning("replay: " + error);
      Close();
      return false;
    }
    // Watching and filming start at the push; the props being placed are passed over unseen.
    Replay::Player::Seek(Replay::Player::firstFrame());
    ShowControls();
  }
  if (!Replay::Player::active()) {
    Close();
    return false;
  }
  if (v.clip) {
    // Several recorded frames a window frame: the clip is made in a few seconds, the run racing by.
    constexpr int kFramesPerDisplay = 6;
    for (int i = 0; i < kFramesPerDisplay && !v.clip->complete() && Replay::Player::frame() < Replay::Player::lastFrame(); ++i) {
      Replay::Player::StepFrame();
      v.clip->OnFrame(engine::Time::unscaledTime());  // the player's clock: slow motion stays slow
    }
    if (v.clip->complete() || Replay::Player::frame() >= Replay::Player::lastFrame()) {
      std::string error;
      const bool written = v.clip->Finish(v.clipFile, &error);
      const std::string message = written ? v.clipFile.string() : error;
      auto onClip = std::move(v.onClip);
      Close();
      if (onClip) onClip(written, message);
      return false;
    }
    return true;
  }
  if (v.closeAsked || GetKeyDown(KeyCode::Q) || GetKeyDown(KeyCode::Backspace)) {
    Close();
    return false;
  }
  if (v.seekTo) {
    const int frame = *v.seekTo;
    v.seekTo.reset();
    Replay::Player::Seek(frame);
  }
  Keys();
  FreeCamera();
  if (ReplayViewControls* c = Controls()) c->Refresh();
  if (!v.paused && !v.scrubHeld) v.owed += v.speed;
  if (v.owed >= 1 && Replay::Player::frame() < Replay::Player::lastFrame()) {
    v.owed -= 1;
    Replay::Player::StepFrame();
  } else {
    if (v.owed >= 1) v.owed = 0;  // at the end: hold the last frame
    engine::Engine::Get().RunViewFrame();
  }
  return true;
}

void ReplayView::Close() {
  ViewState& v = V();
  if (!v.open) return;
  if (InsideFrame()) {
    v.closeAsked = true;
    return;
  }
  if (engine::GameObject* c = v.controls.get()) {
    c->SetActive(false);
    engine::Destroy(c);
  }
  if (Replay::Player::active()) Replay::Player::End();
  if (auto* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(v.hudWasActive);
  if (auto* tabs = TagManager::instance()) tabs->gameObject()->SetActive(v.tabsWereActive);
  auto onClose = std::move(v.onClose);
  v = ViewState{};
  if (onClose) onClose();
}

void ReplayView::SetPaused(bool paused) { V().paused = paused; }
void ReplayView::SetSpeed(float speed) { V().speed = speed <= 0.25f ? 0.25f : speed <= 0.5f ? 0.5f : 1.0f; }
void ReplayView::ScrubTo(int frame) {
  frame = std::max(frame, Replay::Player::firstFrame());
  if (InsideFrame()) V().seekTo = frame;
  else Replay::Player::Seek(frame);
}
void ReplayView::HoldScrub(bool held) { V().scrubHeld = held && V().open; }
void ReplayView::ResetCamera() {
  Replay::Player::SetFreeCamera(false);
  if (auto* follow = Cinematography::DismountingCamera::instance()) follow->vexoBlockCamera = false;
}
bool ReplayView::paused() { return V().paused; }
float ReplayView::speed() { return V().speed; }
bool ReplayView::scrubHeld() { return V().scrubHeld; }
engine::GameObject* ReplayView::controls() { return V().controls.get(); }

}  // namespace Wreckfall::UI
