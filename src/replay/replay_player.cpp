/*
 * Puts a recorded run back into the playing scene and steps the engine through it. Begin checks
 * the run, saves what playing will alter and calls Rewind. Step then runs one engine frame with
 * its recorded clock step, while inputs arrive in order from PlayerFrameBegan, the feeder's Update
 * and the Feed call after the frame. PlayerFrameEnded compares the state hash with the recording.
 * They share the one PlayState behind P(), whose frame number must agree with the engine's clock.
 * Begin has to come before stepping or seeking, and End puts the saved state back.
 */
#include "replay/replay_player.h"

#include <algorithm>

#include "camera/dismounting_camera.h"
#include "camera/time_variance_agency.h"
#include "camera/vexo_camera_zoom.h"
#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "environment/background/background_follow.h"
#include "environment/map_manager.h"
#include "framework/pools/object_pooler.h"
#include "framework/catalogue/item_list_reader.h"
#include "props/pool_manager.h"
#include "props/prop_base.h"
#include "replay/frame_hooks.h"
#include "replay/replay_recorder.h"
#include "replay/run_hash.h"
#include "run/dismount_lab.h"
#include "run/dismount_manager.h"
#include "run/pose_ejector.h"
#include "run/props_in_map_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/selection_popups.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::Replay {
namespace {

using Game::DismountManager;

// Feeds the inputs a player made during a frame's updates (keys, taps on the map, camera drags).
class ReplayInputFeeder : public engine::Component {
 public:
  WF_COMPONENT_NAME(ReplayInputFeeder)
  void Update() override;
};

// The whole state of a playback. The upper part follows the run as it plays; the lower part is the
// caller's scene, which must be saved before Begin changes it.
struct PlayState {
  bool active = false;
  ReplayRun run;
  // Frames stepped since the run's frame 0. Step raises it before the engine runs the frame, so
  // the hooks inside that frame already see the new number.
  int frame = 0;
  // The first frame whose hash differed, 0 for none. Rewind leaves it alone, so seeking back does
  // not forget it.
  int diverged = 0;
  // The last frame whose end was handled, so a second call for the same frame does nothing. Rewind
  // clears it, since the same frames then come again.
  int checked = 0;
  int first = 0;  // where watching starts: the frame before the push
  bool freeCamera = false;
  // Index of the first input not fed yet. It only moves forward until Rewind sets it back to 0.
  size_t next = 0;
  engine::Weak<engine::GameObject> feeder;
  // What Begin found, put back by End.
  engine::Time::Clock clock;
  uint64_t random = 0;
  Cinematography::TimeVarianceAgency::Memory slow;
  std::vector<std::pair<std::string, float>> memory;
  std::string demoSkin, demoMap, demoVehicle, demoKit, selectedKit;
  std::vector<UI::PopupPropSelect::propInfor> propInMap;
  bool canControlCamera = false;
  engine::Vec3 cameraPos{};
  float cameraSize = 7;
  int scenery = -1;
  bool resultsShown = false;
};
PlayState& P() {
  static PlayState s;
  // Registered once, at the first call, so a process reset also drops a playback that was not
  // ended.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = PlayState{}; }), true);
  (void)registered;
  return s;
}

// Frames passed since the run's saved clock. With a clock saved at frame count 500, a count of 503
// gives 3. It matches the run's own numbering because Rewind restores that clock.
int FrameNow() { return static_cast<int>(engine::Time::frameCount() - P().run.clock.frameCount); }

bool Listed(Vorlo::ItemListReader& reader, const std::string& id) {
  auto ids = reader.GetIDList();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Ids from the file are joined into resource paths, so besides being a safe path an id must be a
// single name without a slash.
bool SafeId(const std::string& id) {
  return !id.empty() && engine::Resources::IsSafePath(id) && id.find('/') == std::string::npos;
}

// Returns an empty string when everything the run names can be used, otherwise the message for the
// player. It changes nothing, so Begin can refuse a run with the scene untouched.
std::string CheckIds(const ReplayRun& run) {
  // Any map this content has: scripts may run (and record) maps outside the player's catalogue.
  if (!SafeId(run.map) || !engine::Resources::Resolve("Environment/Maps/" + run.map, {".json"}))
    return "this replay's map is not in this game";
  if (!SafeId(run.vehicle) || !Listed(Character::VehicleManager::itemListReader(), run.vehicle) ||
      !engine::Resources::Resolve("Characters/Vehicles/" + run.vehicle, {".json"}))
    return "this replay's vehicle is not in this game";
  if (!SafeId(run.skin) || !Listed(Character::BodyModule::SkinManager::itemListReader(), run.skin))
    return "this replay's skin is not in this game";
  // Unlike the map, vehicle and skin, either kit may be empty: a run can be played without one.
  for (const std::string* kit : {&run.kit, &run.poseKit})
    if (!kit->empty() && (!SafeId(*kit) || !Listed(Character::KitManager::itemListReader(), *kit)))
      return "this replay's kit is not in this game";
  for (const ReplayInput& in : run.inputs)
    if (in.kind == ReplayInput::Kind::PlaceProp) {
      // An unsafe id becomes -1 without being looked up. A missing popup refuses the run too,
      // since Apply places props through it.
      int index = SafeId(in.id) ? UI::PopupPropSelect::IndexOf(in.id) : -1;
      auto* popup = UI::PopupPropSelect::instance();
      if (index < 0 || !popup || !popup->CanPick(index)) return "this replay's props are not all in this game";
    }
  return {};
}

// Clears the run standing now; its objects go at the end of a frame that passes no game time (unseen when
// a seek goes on from it).
void ClearRun(bool seen = true) {
  Environment::Obstacles::PropBase::StopProps();
  if (auto* registry = Game::PropsInMapManager::instance()) registry->ClearPropInMap();
  Game::DismountLab::ClearDismountLab();
  PoolManager::RemoveAllPoolobj();
  if (auto* popup = UI::PopupPropSelect::instance()) popup->propInMap.clear();
  if (seen) engine::Engine::Get().RunFrameOf(0);
  else engine::Engine::Get().RunUnseenFrameOf(0);
  // Comes after the frame above, because the cleared objects are gone only once that frame has
  // ended.
  Vorlo::ObjectPooler::ForgetDeadPools();
}

// Repeats the run's reset from the values that RunReset noted at the same point. All of them must
// be in place before ResetDismount, which builds the run from them; a random state set later would
// give another run.
void DoReset() {
  const ReplayRun& r = P().run;
  engine::Time::SetTimeScale(r.resetTimeScale);
  engine::Time::SetFixedDeltaTime(r.resetFixedDeltaTime);
  engine::Random::SetState(r.randomState);
  Cinematography::TimeVarianceAgency::Memory slow;
  slow.lastEnd = r.slowLastEnd;
  // The count of breaks comes from the file, so the copy stops at the shorter of the two lists.
  for (size_t i = 0; i < slow.breaks.size() && i < r.slowBreaks.size(); ++i) slow.breaks[i] = r.slowBreaks[i];
  Cinematography::TimeVarianceAgency::Restore(slow);
  engine::ProcessState::RestoreRunMemory(r.memory);
  if (auto* m = DismountManager::instance()) m->ResetDismount();
}

// Hands one input to the game. The entry points report to the Recorder again here, but the
// replayed reset left it without a recording, so Add drops those reports.
void Apply(const ReplayInput& in) {
  using Kind = ReplayInput::Kind;
  auto* hud = UI::UIGamePlayManager::instance();
  auto* m = DismountManager::instance();
  engine::Camera* cam = engine::Camera::main();
  switch (in.kind) {
    case Kind::Push:
      // With a HUD the push goes through it. Without one the steps below release the camera, reset
      // the zoom, take camera control away and start the props along with the push.
      if (hud) {
        hud->PushWith(in.x);
      } else if (m) {
        m->Push(in.x);
        if (auto* follow = Cinematography::DismountingCamera::instance()) follow->ReleaseCamera();
        if (auto* zoom = Cinematography::VexoCameraZoom::instance()) zoom->ResetZoom();
        Cinematography::VexoCameraZoom::SetCanControlCamera(false);
        Environment::Obstacles::PropBase::ActiveProp();
      }
      break;
    case Kind::Eject:
      // x is 1 when the HUD's button was used and 0 when the vehicle was called directly. A HUD
      // press falls back to the vehicle when there is no HUD now. UseKit below works the same way.
      if (hud && in.x > 0) hud->Eject();
      else if (Character::Vehicle* v = Character::VehicleManager::currentVechicle(); v && v->currentPoseEjector())
        v->currentPoseEjector()->Eject();
      break;
    case Kind::UseKit:
      if (hud && in.x > 0) hud->UseKit();
      else if (Character::Kit* k = Character::KitManager::currentKit()) k->UseKit();
      break;
    case Kind::Pose:
      if (hud) hud->SwitchPose(in.x > 0);
      break;
    case Kind::PlaceProp:
      if (auto* popup = UI::PopupPropSelect::instance()) popup->PlaceProp(in.id, {in.x, in.y});
      break;
    case Kind::FlipProp:
      // The index counts props in placing order, so it finds the right one only if the earlier
      // placements and clearings were fed first.
      FlipPlacedProp(in.index);
      break;
    case Kind::ClearProps:
      if (auto* registry = Game::PropsInMapManager::instance()) registry->ClearPropInMap();
      break;
    case Kind::CameraMove:
      // A free camera skips the move, but Feed has already passed the input, so it is not applied
      // late when free camera is switched off. The camera keeps its own z, as only x and y are
      // recorded.
      if (cam && !P().freeCamera) {
        engine::Vec3 p = cam->transform().position();
        cam->transform().SetPosition({in.x, in.y, p.z});
      }
      break;
    case Kind::CameraZoom:
      if (cam && !P().freeCamera) cam->orthographicSize = in.x;
      break;
    case Kind::CameraPress:
      if (auto* follow = Cinematography::DismountingCamera::instance(); follow && !P().freeCamera)
        follow->BlockCameraFollow();
      break;
  }
}

// Every input due by this place of this frame.
void Feed(int frame, Phase phase) {
  PlayState& s = P();
  while (s.next < s.run.inputs.size()) {
    const ReplayInput& in = s.run.inputs[s.next];
    // Relies on the inputs being in recorded order and on Begin < Update < After. Feed(5, Update)
    // applies what came in frame 5's Begin and Update and stops at an input of frame 5's After,
    // which waits for the call after the frame.
    if (in.frame > frame || (in.frame == frame && in.phase > phase)) break;
    // Moved on before Apply, so an input cannot be fed twice if applying it leads back here.
    ++s.next;
    Apply(in);
  }
}

// The run's frame 0: the clock and random state of its reset, and the reset itself when it came between
// frames.
void Rewind(bool seen) {
  PlayState& s = P();
  ClearRun(seen);
  // Must follow ClearRun, which runs an engine frame of its own: that frame would otherwise count
  // against the restored clock and FrameNow would be one ahead.
  engine::Time::RestoreClock(s.run.clock);
  s.frame = 0;
  s.next = 0;
  s.checked = 0;
  // A reset that came inside frame 1 is left to PlayerFrameBegan or to the feeder, whichever fits
  // its phase.
  if (s.run.resetPhase == Phase::After) DoReset();
  // Inputs made between the reset and frame 1, such as props placed by a script, carry frame 0 and
  // phase After.
  Feed(0, Phase::After);
}

void ReplayInputFeeder::Update() {
  PlayState& s = P();
  // Frame 0 means no recorded frame is running, as in the clearing frame that Begin causes.
  if (!s.active || s.frame < 1) return;
  // The reset goes before the inputs, which belong to the run it builds.
  if (s.frame == 1 && s.run.resetPhase == Phase::Update) DoReset();
  Feed(s.frame, Phase::Update);
}

}  // namespace

void FrameHooks::PlayerFrameBegan() {
  PlayState& s = P();
  // The clock check leaves out engine frames that Step did not start, such as the one ClearRun
  // runs: the engine's count is then ahead of the player's.
  if (!s.active || s.frame < 1 || FrameNow() != s.frame) return;
  if (s.frame == 1 && s.run.resetPhase == Phase::Begin) DoReset();
  Feed(s.frame, Phase::Begin);
}

void FrameHooks::PlayerFrameEnded() {
  PlayState& s = P();
  if (!s.active || s.frame < 1 || s.frame == s.checked || FrameNow() != s.frame) return;
  s.checked = s.frame;
  // The list starts with frame 1, so frame 5 is compared with hashes[4]. Once a frame differs the
  // comparing stops, which keeps the first such frame in diverged.
  if (s.frame <= static_cast<int>(s.run.hashes.size()) && s.diverged == 0 &&
      RunStateHash() != s.run.hashes[static_cast<size_t>(s.frame - 1)])
    s.diverged = s.frame;
  // The camera is set from the recording once, at the end of frame 1, where the recorder read it.
  // Like there, it comes after the hash. Later camera moves come from the inputs and the game's
  // own following.
  if (s.frame == 1 && !s.freeCamera) {
    if (auto* follow = Cinematography::DismountingCamera::instance()) {
      engine::Vec3 p = follow->transform().position();
      follow->transform().SetPosition({s.run.cameraX, s.run.cameraY, p.z});
      follow->virtualVector = {s.run.cameraVX, s.run.cameraVY, 0};
    }
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = s.run.cameraSize;
  }
}

bool Player::active() { return P().active; }

// Sets up the playback in a fixed order: every check, then saving the caller's scene, then
// swapping in the run's items, then Rewind. A new check belongs before the first change, or a
// refused run would leave the scene altered.
bool Player::Begin(const ReplayRun& run, std::string& error) {
  PlayState& s = P();
  if (s.active) {
    error = "a replay is playing already";
    return false;
  }
  auto* m = DismountManager::instance();
  if (!m || m->homeDemo) {
    error = "replays play in the playing scene";
    return false;
  }
  if (run.build != BuildId()) {
    error = "this replay was recorded by another build of the game";
    return false;
  }
  // A run of N frames needs N clock steps and N-1 hashes, as its last frame has none: 300 frames
  // go with 300 steps and 299 hashes. Fewer than two frames would leave nothing to show.
  if (run.endFrame < 2 || run.frames() != run.endFrame || static_cast<int>(run.hashes.size()) != run.endFrame - 1) {
    error = "this replay file is damaged";
    return false;
  }
  if (std::string bad = CheckIds(run); !bad.empty()) {
    error = bad;
    return false;
  }
  // Also puts in the frame watcher, even if the recorder was installed earlier.
  Recorder::Install();
  // Starts from defaults, so the divergence, free camera and input position of an earlier playback
  // do not carry over.
  s = PlayState{};
  s.run = run;
  s.clock = engine::Time::SaveClock();
  s.random = engine::Random::State();
  s.slow = Cinematography::TimeVarianceAgency::Remember();
  s.memory = engine::ProcessState::SaveRunMemory();
  s.demoSkin = m->demoSkin;
  s.demoMap = m->demoMap;
  s.demoVehicle = m->demoVehicle;
  s.demoKit = m->demoKit;
  auto* kits = UI::PopupKitSelect::instance();
  if (kits) s.selectedKit = kits->selectedKit;
  if (auto* popup = UI::PopupPropSelect::instance()) s.propInMap = popup->propInMap;
  s.canControlCamera = Cinematography::VexoCameraZoom::canControlCamera();
  if (engine::Camera* cam = engine::Camera::main()) {
    s.cameraPos = cam->transform().position();
    s.cameraSize = cam->orthographicSize;
  }
  auto* bg = Environment::BackGroundFollow::instance();
  if (bg) s.scenery = bg->currenEnviromentIndex;
  // The run was played with the results screen put away; its effects would draw on the same random source.
  if (auto* done = UI::UIComplete::instance()) {
    s.resultsShown = done->gameObject()->activeSelf();
    done->gameObject()->SetActive(false);
  }
  // Set before the code below needs it: lastFrame() gives 0 while inactive, which would clamp the
  // first frame to 0, and the reset in Rewind would start a recording if the Player did not count
  // as active.
  s.active = true;
  // Read once: the view asks for it every frame.
  for (const ReplayInput& in : run.inputs)
    if (in.kind == ReplayInput::Kind::Push) {
      // A first push in frame 241 gives 240. A push made before frame 1 would give -1, so it is
      // clamped to 0.
      s.first = std::clamp(in.frame - 1, 0, lastFrame());
      break;
    }

  // The run's own items, for this run only (the player's choices stay as they are).
  m->demoMap = run.map;
  m->demoVehicle = run.vehicle;
  m->demoSkin = run.skin;
  m->demoKit = run.kit;
  if (kits) kits->selectedKit = run.poseKit;
  if (bg && run.scenery >= 0 && run.scenery != bg->currenEnviromentIndex) bg->ChangerBG(run.scenery);
  // Made before Rewind so that it is there for frame 1. It stays idle during the clearing frame
  // because frame is still 0.
  engine::GameObject* feeder = engine::GameObject::Create("ReplayFeeder", nullptr);
  feeder->AddComponent<ReplayInputFeeder>();
  s.feeder = feeder;
  Rewind(true);
  return true;
}

namespace {
bool Step(bool seen) {
  PlayState& s = P();
  if (!s.active || s.frame >= Player::lastFrame()) return false;
  // Read before the increment: at frame 0 this is element 0, the step of frame 1. The last step in
  // the list is not reached, since playing stops one frame before the run's end.
  float seconds = s.run.frameSeconds[static_cast<size_t>(s.frame)];
  ++s.frame;
  if (seen) engine::Engine::Get().RunFrameOf(seconds);
  else engine::Engine::Get().RunUnseenFrameOf(seconds);
  Feed(s.frame, Phase::After);
  return true;
}
}  // namespace

bool Player::StepFrame() { return Step(true); }

// Going forward continues from the present frame; going back starts over. From frame 100, a seek
// to 130 runs 30 frames, while a seek to 40 rewinds and runs 40.
void Player::Seek(int target) {
  PlayState& s = P();
  if (!s.active) return;
  target = std::clamp(target, 0, lastFrame());
  if (target < s.frame) Rewind(false);
  // The frames passed over are neither drawn nor heard, nor paced by the real clock.
  while (s.frame < target && Step(false)) {}
}

void Player::End() {
  PlayState& s = P();
  if (!s.active) return;
  // Comes first, as it empties the popup's prop list and runs a frame that moves the clock; both
  // are put back below.
  ClearRun();
  if (engine::GameObject* g = s.feeder.get()) engine::Destroy(g);
  if (auto* m = DismountManager::instance()) {
    m->demoSkin = s.demoSkin;
    m->demoMap = s.demoMap;
    m->demoVehicle = s.demoVehicle;
    m->demoKit = s.demoKit;
  }
  if (auto* kits = UI::PopupKitSelect::instance()) kits->selectedKit = s.selectedKit;
  if (auto* popup = UI::PopupPropSelect::instance()) popup->propInMap = s.propInMap;
  Cinematography::VexoCameraZoom::SetCanControlCamera(s.canControlCamera);
  if (auto* bg = Environment::BackGroundFollow::instance(); bg && s.scenery >= 0 && s.scenery != bg->currenEnviromentIndex)
    bg->ChangerBG(s.scenery);
  if (auto* done = UI::UIComplete::instance(); done && s.resultsShown) done->gameObject()->SetActive(true);
  // The clock and the random state are restored after the objects, items and scenery, so nothing
  // done above can move them on.
  engine::Time::RestoreClock(s.clock);
  engine::Random::SetState(s.random);
  Cinematography::TimeVarianceAgency::Restore(s.slow);
  engine::ProcessState::RestoreRunMemory(s.memory);
  if (engine::Camera* cam = engine::Camera::main()) {
    cam->transform().SetPosition(s.cameraPos);
    cam->orthographicSize = s.cameraSize;
  }
  // Only the flag is cleared. The frame number and divergence can still be read until the next
  // Begin.
  s.active = false;
}

int Player::frame() { return P().frame; }
int Player::lastFrame() { return P().active ? P().run.endFrame - 1 : 0; }
int Player::firstFrame() { return P().active ? P().first : 0; }
// Points into the player's own state, so it must not be kept past End or a new Begin.
const ReplayRun* Player::run() { return P().active ? &P().run : nullptr; }
int Player::divergedAt() { return P().diverged; }
void Player::SetFreeCamera(bool on) { P().freeCamera = on; }
bool Player::freeCamera() { return P().freeCamera; }

bool PlayReplayFile(const std::string& file, const std::function<void(float)>& onFrame, std::string& error) {
  std::optional<ReplayRun> run = ReadReplay(file, error);
  if (!run) return false;
  if (!DismountManager::instance()) {
    engine::SceneManager::LoadScene("PlayingScene");
    // Begin refuses without a DismountManager, so the newly loaded scene gets a few frames first.
    engine::Engine::Get().RunFrames(3);
  }
  if (!Player::Begin(*run, error)) return false;
  while (Player::StepFrame())
    if (onFrame) onFrame(engine::Time::time());
  // Read after the last frame, so a run that diverges is still played through and onFrame gets all
  // its frames. The failure is reported once End has put the scene back.
  const int diverged = Player::divergedAt();
  Player::End();
  if (diverged) {
    error = "the replay left its recording at frame " + std::to_string(diverged);
    return false;
  }
  return true;
}

WF_REGISTER_COMPONENT(ReplayInputFeeder);

}  // namespace Wreckfall::Replay
