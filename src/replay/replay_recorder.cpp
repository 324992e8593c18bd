/*
 * Builds a ReplayRun while the game is played. RunReset opens it with the state the reset is about
 * to use, the entry points append inputs through Add, RecorderFrameEnded appends a clock step and
 * a hash for each frame, and RunEnded closes it and hands it to ReplayStore. All of them work on
 * the one RecState behind R(). Frames must follow each other without a gap, and a recording that
 * breaks this is dropped. Install has to run before the first reset that is to be recorded.
 */
#include "replay/replay_recorder.h"

#include "camera/dismounting_camera.h"
#include "camera/time_variance_agency.h"
#include "character/skins/skin_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "environment/background/background_follow.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/utilities/supporter.h"
#include "props/guns/weapon_auto_atk.h"
#include "replay/frame_hooks.h"
#include "replay/replay_player.h"
#include "replay/replay_store.h"
#include "replay/run_hash.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/props_in_map_manager.h"
#include "run/vehicle_manager.h"
#include "ui/selection_popups.h"

namespace Wreckfall::Replay {
namespace {

// A run left standing longer than this (an hour) is not kept.
constexpr int kMaxRecordedFrames = 90 * 60 * 60;
// Room reserved at the reset so a run's frames append without allocating: two minutes of frames (longer
// runs double their lists now and then) and the inputs of long camera drags.
constexpr size_t kReservedFrames = 90 * 120;
constexpr size_t kReservedInputs = 1024;

// run is the recording in progress and is null outside one. last is shared, so whoever holds it
// keeps that run when a newer one takes its place.
struct RecState {
  bool installed = false;
  engine::Time::Clock lastEnd;  // the clock as the last frame ended
  std::unique_ptr<ReplayRun> run;
  // The engine's frame count at the run's frame 0; subtracting it turns an engine frame into a run
  // frame.
  int64_t baseFrame = 0;
  bool stopPressed = false;
  std::shared_ptr<const ReplayRun> last;
};
RecState& R() {
  static RecState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = RecState{}; }), true);
  (void)registered;
  return s;
}

// Rendering counts as After because the frame's updates are over by then. The player feeds such an
// input once the whole frame has run.
Phase PhaseNow() {
  switch (engine::Engine::Get().framePhase()) {
    case engine::Engine::FramePhase::Between:
    case engine::Engine::FramePhase::Render: return Phase::After;
    case engine::Engine::FramePhase::Begin: return Phase::Begin;
    default: return Phase::Update;
  }
}

// Does nothing without a recording, so entry points can report at any time. With baseFrame 500, an
// input made between frames at count 500 gets frame 0 and phase After; one made during the next
// frame gets frame 1.
void Add(ReplayInput::Kind kind, float x = 0, float y = 0, std::string id = {}, int index = 0) {
  ReplayRun* run = R().run.get();
  if (!run) return;
  ReplayInput in;
  in.kind = kind;
  in.phase = PhaseNow();
  in.frame = static_cast<int>(engine::Time::frameCount() - R().baseFrame);
  in.x = x;
  in.y = y;
  in.id = std::move(id);
  in.index = index;
  run->inputs.push_back(std::move(in));
}

// A demo id overrides the player's active choice. The recording keeps the resulting id, so a later
// change of choice does not alter the replay.
std::string OrActive(const std::string& demo, Vorlo::ItemListReader& reader) {
  return !Vorlo::Supporter::IsStrNull(demo) ? demo : reader.GetActiveID();
}

}  // namespace

void Recorder::Install() {
  if (!R().installed) {
    // Called at a frame's end (a scene switch) or before the first frame: the clock is a frame boundary.
    R().installed = true;
    // Needed when the first reset comes inside the next frame, before RecorderFrameEnded has saved
    // a boundary.
    R().lastEnd = engine::Time::SaveClock();
  }
  FrameHooks::InstallWatcher();
}

void FrameHooks::RecorderFrameEnded() {
  RecState& s = R();
  // Saved even when nothing is recorded, since the next reset may start a run in the middle of a
  // frame.
  s.lastEnd = engine::Time::SaveClock();
  ReplayRun* run = s.run.get();
  if (!run) return;
  int64_t frame = engine::Time::frameCount() - s.baseFrame;
  // A reset made late in a frame takes that frame as its frame 0, which has no step of its own to
  // store.
  if (frame < 1) return;
  // The end of frame 3 must find two steps stored. This keeps element i of both lists belonging to
  // frame i+1, which the player's indexing relies on.
  if (frame != run->frames() + 1 || frame > kMaxRecordedFrames) {
    s.run.reset();  // frames went missing (or too many): this run cannot be played again
    return;
  }
  // The unscaled step is kept because the replay feeds it to the engine, where the time scale
  // applies again.
  run->frameSeconds.push_back(engine::Time::unscaledDeltaTime());
  run->hashes.push_back(RunStateHash());
  if (frame == 1) {
    if (auto* follow = Cinematography::DismountingCamera::instance()) {
      engine::Vec3 p = follow->transform().position();
      run->cameraX = p.x;
      run->cameraY = p.y;
      run->cameraVX = follow->virtualVector.x;
      run->cameraVY = follow->virtualVector.y;
    }
    if (engine::Camera* cam = engine::Camera::main()) run->cameraSize = cam->orthographicSize;
  }
}

void FrameHooks::Reset() { R() = RecState{}; }

void Recorder::RunReset() {
  RecState& s = R();
  // Dropped before any return below, so an unfinished run is lost at the next reset and a replay's
  // own reset leaves no recording open.
  s.run.reset();
  s.stopPressed = false;
  // Paint's ragged edges are not recorded: every run draws them from its own random state at the reset,
  // which a replay puts back before the same reset, so watching paints the same holes.
  engine::Random::Cosmetic::Seed(engine::Random::State());
  auto* m = Game::DismountManager::instance();
  if (!s.installed || !m || m->homeDemo || Player::active()) return;
  auto run = std::make_unique<ReplayRun>();
  run->build = BuildId();
  run->seed = engine::Engine::Get().options().seed;
  run->randomState = engine::Random::State();
  run->resetPhase = PhaseNow();
  run->frameSeconds.reserve(kReservedFrames);
  run->hashes.reserve(kReservedFrames);
  run->inputs.reserve(kReservedInputs);
  if (run->resetPhase == Phase::After) {
    run->clock = engine::Time::SaveClock();
  } else {
    // Inside a frame the clock has already moved on, so the last boundary is used. It must be
    // exactly one frame back: a reset at count 812 needs a boundary at 811.
    run->clock = s.lastEnd;
    if (run->clock.frameCount != engine::Time::frameCount() - 1) return;  // the frame's start is not known
  }
  s.baseFrame = run->clock.frameCount;
  // From here on the values are read as ResetDismount finds them, before it changes any. DoReset
  // puts back the same set.
  run->resetTimeScale = engine::Time::timeScale();
  run->resetFixedDeltaTime = engine::Time::fixedDeltaTime();
  Cinematography::TimeVarianceAgency::Memory slow = Cinematography::TimeVarianceAgency::Remember();
  run->slowLastEnd = slow.lastEnd;
  run->slowBreaks.assign(slow.breaks.begin(), slow.breaks.end());
  run->memory = engine::ProcessState::SaveRunMemory();
  run->map = OrActive(m->demoMap, Environment::MapManager::itemListReader());
  run->vehicle = OrActive(m->demoVehicle, Character::VehicleManager::itemListReader());
  run->skin = OrActive(m->demoSkin, Character::BodyModule::SkinManager::itemListReader());
  auto* kits = UI::PopupKitSelect::instance();
  run->poseKit = kits ? kits->selectedKit : std::string();
  // A demo kit wins for the run itself, while poseKit stays the player's selection, so the two can
  // differ.
  run->kit = !Vorlo::Supporter::IsStrNull(m->demoKit) ? m->demoKit : run->poseKit;
  if (auto* bg = Environment::BackGroundFollow::instance()) run->scenery = bg->currenEnviromentIndex;
  // Stored last, so the early return above leaves no half-filled recording.
  s.run = std::move(run);
}

void Recorder::RunEnded() {
  RecState& s = R();
  // Taken out of the state first: the returns below then discard the run, and the end of the
  // present frame adds nothing more to it.
  std::unique_ptr<ReplayRun> run = std::move(s.run);
  if (!run) return;
  int64_t frame = engine::Time::frameCount() - s.baseFrame;
  // Both ways leave N steps and N-1 hashes. A run ending inside frame 300 has 299 of each and
  // gains a step. One ending after frame 300 has 300 of each and loses the last hash.
  if (PhaseNow() != Phase::After) {
    // Inside the frame that ends it: that frame's step is known already, its end is never drawn.
    if (frame != run->frames() + 1) return;
    run->frameSeconds.push_back(engine::Time::unscaledDeltaTime());
  } else {
    if (frame != run->frames() || frame < 1) return;
    run->hashes.pop_back();
  }
  run->endFrame = static_cast<int>(frame);
  // With one frame there would be no frame to show before the end, and Player::Begin refuses such
  // a run.
  if (run->endFrame < 2) return;
  run->stopped = s.stopPressed;
  if (auto* m = Game::DismountManager::instance())
    if (auto* stats = m->characterStatistics()) run->totalScore = stats->totalScore();
  // Set before storing, so lastRun() has the run even if writing it fails.
  s.last = std::shared_ptr<const ReplayRun>(std::move(run));
  ReplayStore::Keep(*s.last);
}

void Recorder::StopPressed() { R().stopPressed = true; }
void Recorder::Pushed(float force) { Add(ReplayInput::Kind::Push, force); }
// The flag travels in x, where Apply tests x > 0 to choose between the HUD and the direct call.
void Recorder::Ejected(bool byHud) { Add(ReplayInput::Kind::Eject, byHud ? 1.0f : 0.0f); }
void Recorder::KitUsed(bool byHud) { Add(ReplayInput::Kind::UseKit, byHud ? 1.0f : 0.0f); }
void Recorder::PoseSwitched(bool next) { Add(ReplayInput::Kind::Pose, next ? 1.0f : -1.0f); }
void Recorder::PropPlaced(const std::string& id, engine::Vec2 at) { Add(ReplayInput::Kind::PlaceProp, at.x, at.y, id); }
void Recorder::PropFlipped(int index) { Add(ReplayInput::Kind::FlipProp, 0, 0, {}, index); }
void Recorder::PropsCleared() { Add(ReplayInput::Kind::ClearProps); }
void Recorder::CameraMoved(engine::Vec2 at) { Add(ReplayInput::Kind::CameraMove, at.x, at.y); }
void Recorder::CameraZoomed(float size) { Add(ReplayInput::Kind::CameraZoom, size); }
void Recorder::CameraPressed() { Add(ReplayInput::Kind::CameraPress); }
bool Recorder::recording() { return R().run != nullptr; }
std::shared_ptr<const ReplayRun> Recorder::lastRun() { return R().last; }

void FlipPlacedProp(int index) {
  auto* registry = Game::PropsInMapManager::instance();
  // An index outside the placed props is ignored and not recorded either.
  if (!registry || index < 0 || index >= registry->transform().childCount()) return;
  engine::GameObject* prop = registry->transform().GetChild(index)->gameObject();
  // A gun turns by its own method; any other prop is mirrored by a fixed x scale of -1, so
  // flipping it again leaves it facing left.
  if (auto* gun = prop->GetComponent<Environment::Obstacles::WeaponAutoAtk>()) gun->FaceLeft();
  else prop->transform().SetLocalScale({-1, 1, 1});
  Recorder::PropFlipped(index);
}

}  // namespace Wreckfall::Replay
