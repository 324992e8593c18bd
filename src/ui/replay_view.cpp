#include "ui/replay_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "camera/dismounting_camera.h"
#include "clips/clip_capture.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "replay/replay_file.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "replay/replay_player.h"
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
  bool dragging = false;
  engine::Vec2 lastPointer{};
  std::function<void()> onClose;
  std::optional<Replay::ReplayRun> pending;  // asked for inside a frame, begun before the next
  // Filming a clip: the capture, where it goes, and who hears how it went.
  std::unique_ptr<Clips::ClipCapture> clip;
  std::filesystem::path clipFile;
  std::function<void(bool, const std::string&)> onClip;
};
ViewState& V() {
  static ViewState s;
  return s;
}

// Free camera: a drag moves the view, the wheel zooms; either takes the camera from the recording.
void FreeCamera() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  ViewState& v = V();
  engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI(pointer)) {
    v.dragging = true;
    v.lastPointer = pointer;
  }
  if (!engine::Input::GetMouseButton(0)) v.dragging = false;
  float wheel = engine::Input::mouseScrollDelta().y;
  if (!v.dragging && wheel == 0) return;
  Replay::Player::SetFreeCamera(true);
  if (auto* follow = Cinematography::DismountingCamera::instance()) follow->vexoBlockCamera = true;
  if (v.dragging && pointer != v.lastPointer) {
    // World units per pixel at the camera's size: the view follows the finger.
    float perPixel = 2 * cam->orthographicSize / std::max(1.0f, static_cast<float>(cam->pixelHeight()));
    engine::Vec3 p = cam->transform().position();
    engine::Vec2 d = (v.lastPointer - pointer) * perPixel;
    cam->transform().SetPosition({p.x + d.x, p.y - d.y, p.z});
    v.lastPointer = pointer;
  }
  if (wheel != 0)
    cam->orthographicSize = std::clamp(cam->orthographicSize - wheel * 0.5f, Cinematography::VexoCameraZoom::zoomMinSize,
                                       Cinematography::VexoCameraZoom::zoomMaxSize * 2);
}

void Keys() {
  if (GetKeyDown(KeyCode::P)) ReplayView::SetPaused(!V().paused);
  if (GetKeyDown(KeyCode::Alpha1)) ReplayView::SetSpeed(0.25f);
  if (GetKeyDown(KeyCode::Alpha2)) ReplayView::SetSpeed(0.5f);
  if (GetKeyDown(KeyCode::Alpha3)) ReplayView::SetSpeed(1);
  if (GetKeyDown(KeyCode::Left)) ReplayView::ScrubTo(Replay::Player::frame() - static_cast<int>(kFrameRate));
  if (GetKeyDown(KeyCode::Right)) ReplayView::ScrubTo(Replay::Player::frame() + static_cast<int>(kFrameRate));
  if (GetKeyDown(KeyCode::C)) {
    Replay::Player::SetFreeCamera(false);
    if (auto* follow = Cinematography::DismountingCamera::instance()) follow->vexoBlockCamera = false;
  }
}

}  // namespace

bool ReplayView::Open(const Replay::ReplayRun* run, std::function<void()> onClose) {
  if (V().open) return false;
  if (!run && !Replay::Player::active()) return false;
  ViewState& v = V();
  v = ViewState{};
  v.open = true;
  v.onClose = std::move(onClose);
  if (run) {
    // A button's click arrives inside a frame; the run is set up between frames.
    v.pending = *run;
    return true;
  }
  if (auto* hud = UIGamePlayManager::instance()) {
    v.hudWasActive = hud->gameObject()->activeSelf();
    hud->gameObject()->SetActive(false);
  }
  // The tab bar's choices rebuild the run; they wait until the view closes.
  if (auto* tabs = TagManager::instance()) {
    v.tabsWereActive = tabs->gameObject()->activeSelf();
    tabs->gameObject()->SetActive(false);
  }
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
      v.clip->OnFrame(engine::Time::time());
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
  Keys();
  if (GetKeyDown(KeyCode::Q) || GetKeyDown(KeyCode::Backspace)) {
    Close();
    return false;
  }
  FreeCamera();
  if (!v.paused) v.owed += v.speed;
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
  if (Replay::Player::active()) Replay::Player::End();
  if (auto* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(v.hudWasActive);
  if (auto* tabs = TagManager::instance()) tabs->gameObject()->SetActive(v.tabsWereActive);
  auto onClose = std::move(v.onClose);
  v = ViewState{};
  if (onClose) onClose();
}

void ReplayView::SetPaused(bool paused) { V().paused = paused; }
void ReplayView::SetSpeed(float speed) { V().speed = speed <= 0.25f ? 0.25f : speed <= 0.5f ? 0.5f : 1.0f; }
void ReplayView::ScrubTo(int frame) { Replay::Player::Seek(frame); }
bool ReplayView::paused() { return V().paused; }
float ReplayView::speed() { return V().speed; }

}  // namespace Wreckfall::UI
