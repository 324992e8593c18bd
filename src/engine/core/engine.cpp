/*
 * Runs the frame loop, calls component hooks in order and carries out deferred destruction and
 * scene switches. A component is awakened, enabled, entered in the per-frame lists and queued for
 * Start, which comes before its first per-frame hook. A full frame advances the clocks, steps
 * physics, runs Update, routines, tweens and LateUpdate, renders, and then empties the destroy
 * queues and switches scenes. Hooks may create, disable or destroy objects meanwhile, so loops go
 * by index, lists get null holes and life tokens are checked again after callbacks.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <exception>
#include <thread>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/engine_internal.h"
#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/state_hasher.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/platform/web_switch.h"

namespace engine {

namespace {
// Built on first call, so a static initialiser in another file can register before this file's own
// statics are set up.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
std::unordered_map<uint64_t, GameObject*>& ObjectsById() {
  static std::unordered_map<uint64_t, GameObject*> m;
  return m;
}
bool g_running = false;
std::chrono::steady_clock::time_point g_realStart;

// Hook calls are wrapped one by one and report here, so a std::exception from one component does
// not keep the others from running.
void LogHookFailure(const char* hook, Component* c, const char* what) {
  Log::Error(std::string(hook) + " of " + (c->gameObject() ? c->gameObject()->name() : std::string("?")) +
             " failed: " + what);
}
}  // namespace

void ProcessState::RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
// The registrations stay in the list, so each Shutdown runs them again.
void ProcessState::ResetAll() {
  for (auto& r : Resets()) r();
}

namespace {
std::vector<std::pair<std::string, float*>>& RunMemory() {
  static std::vector<std::pair<std::string, float*>> m;
  return m;
}
}  // namespace
void ProcessState::RegisterRunMemory(std::string name, float* value) { RunMemory().emplace_back(std::move(name), value); }
std::vector<std::pair<std::string, float>> ProcessState::SaveRunMemory() {
  std::vector<std::pair<std::string, float>> out;
  for (auto& [name, value] : RunMemory()) out.emplace_back(name, *value);
  return out;
}
// Values are matched by name: a saved name that is no longer registered is ignored, and a
// registered one without a saved value keeps what it has.
void ProcessState::RestoreRunMemory(const std::vector<std::pair<std::string, float>>& values) {
  for (auto& [name, value] : values)
    for (auto& [known, at] : RunMemory())
      if (known == name) *at = value;
}

GameObject* FindObjectById(uint64_t id) {
  auto& m = ObjectsById();
  auto it = m.find(id);
  return it == m.end() ? nullptr : it->second;
}

Engine& Engine::Get() {
  static Engine e;
  return e;
}
bool Engine::IsRunning() { return g_running; }

void Engine::Init(const EngineOptions& options) {
  // A second Init starts from nothing: the earlier session's scenes, systems and caches are torn
  // down first.
  if (initialised_) Shutdown();
  options_ = options;
  initialised_ = true;
  g_running = true;
  quitRequested_ = false;
  TimeStateRef() = TimeState{};
  g_realStart = std::chrono::steady_clock::now();
  Random::Seed(options.seed);
  if (options.contentRoots.empty()) Resources::SetRoots({WF_DEFAULT_CONTENT_DIR});
  else Resources::SetRoots(options.contentRoots);
  if (options.inMemoryStore || options.dataDir.empty()) KeyValueStore::OpenInMemory();
  else KeyValueStore::Open(options.dataDir);
  auto& ss = SceneStateRef();
  ss.active = std::make_unique<Scene>("Untitled");
  ss.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  // Room for a busy frame's destructions (a crash breaking many joints at once) from the start.
  destroyQueue_.reserve(64);
  componentDestroyQueue_.reserve(64);
}

// Systems hear of the shutdown while the scenes still exist. Routines and tweens stop before the
// objects are destroyed, and the lists and queues are cleared after that, since the OnDestroy
// hooks can still add to them.
void Engine::Shutdown() {
  if (!initialised_) return;
  // Loops over a copy, so a system may remove itself from the list inside OnShutdown.
  for (System* s : std::vector<System*>(systems_)) s->OnShutdown();
  Routines::StopEverything();
  Tweens::KillAll(false);
  DestroyAllScenes();
  systems_.clear();
  for (auto& l : hookLists_) l.clear();
  pendingStart_.clear();
  delayedDestroy_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  ProcessState::ResetAll();
  SceneManager::activeSceneChanged().Clear();
  SceneManager::sceneUnloaded().Clear();
  Templates::ClearCache();
  Resources::ClearCache();
  KeyValueStore::Close();
  initialised_ = false;
  g_running = false;
}

// The frame's loops index the list, so a system added from inside a hook (the first layout of a scene
// made during a physics callback) is safe and runs from that pass on.
void Engine::AddSystem(System* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(System* system) { std::erase(systems_, system); }
const std::vector<System*>& Engine::systems() const { return systems_; }

void Engine::RegisterObject(GameObject* obj) {
  ObjectsById()[obj->instanceId()] = obj;
  ++objectCount_;
}
void Engine::UnregisterObject(GameObject* obj) {
  ObjectsById().erase(obj->instanceId());
  --objectCount_;
}

// ---- lifecycle -------------------------------------------------------------------------------------

static constexpr uint32_t kListHooks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};

void Engine::EnterHookLists(Component* c) {
  for (int i = 0; i < 3; ++i) {
    // A slot of -1 means not in that list; the test keeps a component from being entered twice.
    if ((c->hooks_ & kListHooks[i]) && c->slot_[i] < 0) {
      c->slot_[i] = static_cast<int>(hookLists_[i].size());
      hookLists_[i].push_back(c);
    }
  }
}
void Engine::LeaveHookLists(Component* c) {
  for (int i = 0; i < 3; ++i) {
    if (c->slot_[i] >= 0) {
      // Leaves a hole instead of erasing: the slots of later components stay right, and a
      // RunHookList pass that is under way keeps its place.
      hookLists_[i][static_cast<size_t>(c->slot_[i])] = nullptr;
      c->slot_[i] = -1;
      hookListDirty_[i] = true;
    }
  }
}
// Closes the holes and keeps the order: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
// It runs after a pass, because moving entries during one would make the loop skip some.
void Engine::CompactHookList(int list) {
  if (!hookListDirty_[list]) return;
  auto& v = hookLists_[list];
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    if (!v[r]) continue;
    v[r]->slot_[list] = static_cast<int>(w);
    v[w++] = v[r];
  }
  v.resize(w);
  hookListDirty_[list] = false;
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void Engine::AwakenComponent(Component* c) {
  // The token is shared and outlives the component, so it can still be read when Awake has
  // destroyed its own object; c must not be touched once it reads false.
  auto token = c->lifeToken();
  if (!c->awakened_) {
    // Set before the hook runs, so enabling the component from inside Awake does not call Awake
    // again.
    c->awakened_ = true;
    if (c->hooks_ & kHookAwake) {
      try { c->Awake(); } catch (const std::exception& e) { LogHookFailure("Awake", c, e.what()); }
      if (!*token) return;
    }
  }
  if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->destroyRequested()) EnableComponent(c);
}

void Engine::EnableComponent(Component* c) {
  if (c->enabledCalled_) return;
  if (!c->awakened_) { AwakenComponent(c); return; }
  // Set before OnEnable, so a component that disables itself there gets its OnDisable and leaves
  // the lists. The check after the hook then keeps it out of the Start queue.
  c->enabledCalled_ = true;
  EnterHookLists(c);
  auto token = c->lifeToken();
  if (c->hooks_ & kHookOnEnable) {
    try { c->OnEnable(); } catch (const std::exception& e) { LogHookFailure("OnEnable", c, e.what()); }
    if (!*token) return;
  }
  if (!c->started_ && c->enabledCalled_) QueueStart(c);
}

void Engine::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared first, so a nested disable from inside OnDisable returns at once.
  c->enabledCalled_ = false;
  LeaveHookLists(c);
  if (c->hooks_ & kHookOnDisable) {
    try { c->OnDisable(); } catch (const std::exception& e) { LogHookFailure("OnDisable", c, e.what()); }
  }
}

// Disabling alone leaves the component's routines running; only this path, and destruction, stop
// them as well.
void Engine::DeactivateComponent(Component* c) {
  DisableComponent(c);
  Routines::StopAllOf(c);
}

void Engine::RunPendingStarts() {
  // The queue trades storage with a kept list (a fresh one if this runs inside itself), so starting
  // allocates nothing once both have grown.
  static std::vector<Weak<Component>> kept;
  static bool keptInUse = false;
  std::vector<Weak<Component>> own;
  const bool useKept = !keptInUse;
  auto& batch = useKept ? kept : own;
  struct Release {
    bool on;
    std::vector<Weak<Component>>& list;
    ~Release() {
      list.clear();
      if (on) keptInUse = false;
    }
  } release{useKept, batch};
  keptInUse = true;
  // Goes on until the queue stays empty, so components created inside a Start are started in this
  // same call.
  while (!pendingStart_.empty()) {
    batch.clear();
    batch.swap(pendingStart_);
    for (auto& w : batch) {
      Component* c = w.get();
      if (!c) continue;
      // Cleared before the checks: a component that is disabled now is dropped from the queue, and
      // enabling it later can queue it again.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
      // Set before Start, so a Start that throws is not tried again and the component still gets
      // its per-frame hooks.
      c->started_ = true;
      if (c->hooks_ & kHookStart) {
        try { c->Start(); } catch (const std::exception& e) { LogHookFailure("Start", c, e.what()); }
      }
    }
  }
}

void Engine::RunHookList(int list) {
  auto& v = hookLists_[list];
  const size_t n = v.size();  // components added during the pass join the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    // Skips holes left by components disabled during the pass, and those whose Start has not run
    // yet.
    if (!c || !c->started_) continue;
    try {
      switch (list) {
        case 0: c->FixedUpdate(); break;
        case 1: c->Update(); break;
        default: c->LateUpdate(); break;
      }
    } catch (const std::exception& e) {
      LogHookFailure(list == 0 ? "FixedUpdate" : list == 1 ? "Update" : "LateUpdate", c, e.what());
    }
  }
  CompactHookList(list);
}

// ---- destruction -----------------------------------------------------------------------------------

static void MarkDestroyRequested(GameObject* obj) {
  obj->MarkDestroyRequestedRecursive();
}

void Engine::QueueDestroy(GameObject* obj, float delay) {
  if (obj->destroyRequested()) return;
  // A delayed object is not marked, so it lives on normally until its time. The delay counts
  // scaled time: asked for at 10 with a delay of 2, it is due at 12, and with a time scale of 0 it
  // does not come due.
  if (delay > 0) {
    delayedDestroy_.push_back({obj->lifeToken(), obj, TimeStateRef().time + delay});
    return;
  }
  MarkDestroyRequested(obj);
  destroyQueue_.emplace_back(obj->lifeToken(), obj);
}
void Engine::QueueDestroy(Component* c) {
  if (c->destroyRequested()) return;
  c->destroyRequested_ = true;
  if (c->gameObject()) c->gameObject()->BumpComponentsVersion();
  componentDestroyQueue_.emplace_back(c->lifeToken(), c);
}

// OnDisable comes before OnDestroy, and a component that was never awakened gets no OnDestroy.
static void TearDownComponent(Engine& e, Component* c) {
  e.DisableComponent(c);
  Routines::StopAllOf(c);
  if (c->awakenedFlag() && (c->hooks() & kHookOnDestroy)) {
    try { c->OnDestroy(); } catch (const std::exception& ex) { Log::Error(std::string("OnDestroy failed: ") + ex.what()); }
  }
}

// Destroys at once, descendants first. Hooks on the way may destroy this same object in a nested
// call, so the token is read again after each round of them.
void Engine::DestroyNow(GameObject* obj) {
  auto token = obj->lifeToken();
  if (!*token) return;
  obj->MarkDestroyRequestedRecursive();
  // Children first.
  auto kids = obj->transform().children();
  // kids is a copy, because each child detaches itself from this parent as it goes.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow((*it)->gameObject());
  if (!*token) return;
  // The size is read on each turn, so a component added by an OnDestroy hook is torn down too.
  for (size_t i = 0; i < obj->components_.size(); ++i) TearDownComponent(*this, obj->components_[i].get());
  if (!*token) return;
  for (auto& c : obj->components_) c->MarkDead();
  obj->BumpComponentsVersion();
  obj->transform_.DetachFromParent();
  for (Transform* k : obj->transform_.children_) k->parent_ = nullptr;  // already gone, defensive
  UnregisterObject(obj);
  obj->MarkDead();
  delete obj;
}

// Components go before objects, and each loop repeats until its queue stays empty. A component
// queued while the objects are being destroyed waits for the next call.
void Engine::ProcessDestroyQueue() {
  auto& ts = TimeStateRef();
  if (!delayedDestroy_.empty()) {
    for (auto& d : delayedDestroy_)
      if (*d.alive && ts.time >= d.at) QueueDestroy(d.obj, 0);
    // The token is tested first, since d.obj may already be deleted. Entries that just came due
    // are marked by now and are dropped here as well.
    std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) { return !*d.alive || d.obj->destroyRequested(); });
  }
  // The queues trade storage with kept lists instead of giving it away, so destroying allocates nothing
  // once both have grown (fresh lists if this runs inside itself).
  static std::vector<std::pair<std::shared_ptr<bool>, Component*>> keptComponents;
  static std::vector<std::pair<std::shared_ptr<bool>, GameObject*>> keptObjects;
  static bool keptInUse = false;
  std::vector<std::pair<std::shared_ptr<bool>, Component*>> ownComponents;
  std::vector<std::pair<std::shared_ptr<bool>, GameObject*>> ownObjects;
  const bool useKept = !keptInUse;
  auto& components = useKept ? keptComponents : ownComponents;
  auto& objects = useKept ? keptObjects : ownObjects;
  struct Release {
    bool on;
    decltype(components) c;
    decltype(objects) o;
    ~Release() {
      c.clear();
      o.clear();
      if (on) keptInUse = false;
    }
  } release{useKept, components, objects};
  keptInUse = true;
  components.reserve(64);
  objects.reserve(64);
  while (!componentDestroyQueue_.empty()) {
    auto& q = components;
    q.clear();
    q.swap(componentDestroyQueue_);
    for (auto& [alive, c] : q) {
      if (!*alive) continue;
      GameObject* g = c->gameObject();
      TearDownComponent(*this, c);
      if (!*alive) continue;
      c->MarkDead();
      auto& v = g->components_;
      auto it = std::find_if(v.begin(), v.end(), [c = c](auto& p) { return p.get() == c; });
      if (it != v.end()) v.erase(it);
      g->BumpComponentsVersion();
      // Rebuilt from the remaining components: another one may have the same hook, so the removed
      // one's bits cannot simply be cleared.
      g->hookUnion_ = 0;
      for (auto& p : v) g->hookUnion_ |= p->hooks_;
    }
  }
  while (!destroyQueue_.empty()) {
    auto& q = objects;
    q.clear();
    q.swap(destroyQueue_);
    for (auto& [alive, obj] : q)
      if (*alive) DestroyNow(obj);
  }
}

// ---- the frame -------------------------------------------------------------------------------------

// Seconds since the last frame on the engine's clock, after waiting for the frame's turn on a real one.
double Engine::PaceClock(bool wait) {
  auto& ts = TimeStateRef();
  if (options_.virtualClock) return options_.virtualFrameSeconds;
  // In the browser the page's timer paces frames; sleeping would block it.
  if (wait && !WF_WEB && ts.targetFrameRate > 0 && ts.frameCount > 0) {
    // The wake time counts from the last frame's clock: at clockNow 2.0 and 50 frames a second it
    // sleeps until 2.02 seconds after the start.
    auto next = g_realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(ts.clockNow + 1.0 / ts.targetFrameRate));
    std::this_thread::sleep_until(next);
  }
  double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_realStart).count();
  return now - ts.clockNow;
}

void Engine::RunFrame() {
  double dtReal = PaceClock();
  TimeStateRef().clockNow += dtReal;
  RunFrameBody(dtReal);
}

// Game time moves by the given seconds while the engine clock still follows the real or virtual
// pace.
void Engine::RunFrameOf(double seconds) {
  TimeStateRef().clockNow += PaceClock();
  RunFrameBody(seconds);
}

void Engine::RunUnseenFrameOf(double seconds) {
  TimeStateRef().clockNow += PaceClock(false);
  frameSeen_ = false;
  RunFrameBody(seconds);
  frameSeen_ = true;
}

// Draws without advancing game time, the frame count, physics or hook lists. The clock still
// moves, so the next RunFrame does not take this time as part of its own step.
void Engine::RunViewFrame() {
  TimeStateRef().clockNow += PaceClock();
  phase_ = FramePhase::Begin;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
  phase_ = FramePhase::Render;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
  phase_ = FramePhase::Between;
}

void Engine::RunFrameBody(double dtReal) {
  auto& ts = TimeStateRef();
  // A long stall is cut to the maximum: with a limit of 0.1, a 0.5 second frame advances the game
  // by 0.1 and the rest is not made up later.
  float unscaled = static_cast<float>(std::min<double>(dtReal, ts.maximumDeltaTime));
  ts.unscaledDeltaTime = unscaled;
  ts.unscaledTime += unscaled;
  ts.deltaTime = unscaled * ts.timeScale;
  ts.time += ts.deltaTime;
  ++ts.frameCount;
  phase_ = FramePhase::Begin;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();

  // Physics steps catch the fixed clock up with scaled time.
  RunPendingStarts();
  // With a step of 0.02, time at 0.05 and fixedTime at 0, two steps run and 0.01 is left for later
  // frames. The small margin accepts a step that float rounding left just short; a step of zero
  // would never end the loop.
  while (ts.fixedDeltaTime > 0 && ts.fixedTime + ts.fixedDeltaTime <= ts.time + 1e-6f) {
    phase_ = FramePhase::Physics;
    ts.fixedTime += ts.fixedDeltaTime;
    ts.inFixedStep = true;
    RunHookList(0);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(ts.fixedDeltaTime);
    ts.inFixedStep = false;
    // Lets components created in this step start in time for the next step's FixedUpdate.
    RunPendingStarts();
  }

  phase_ = FramePhase::Update;
  RunHookList(1);
  Routines::Resume(Routines::kAfterUpdate);
  Tweens::Advance(ts.deltaTime, ts.unscaledDeltaTime);
  // Components made by Update, routines or tweens start here, so they get LateUpdate in this same
  // frame.
  RunPendingStarts();
  RunHookList(2);
  phase_ = FramePhase::Render;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
  Routines::Resume(Routines::kEndOfFrame);
  // Comes after rendering and end-of-frame routines, so objects queued during the frame still
  // exist for both.
  ProcessDestroyQueue();
  SwitchSceneIfRequested();
  phase_ = FramePhase::Between;
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && !quitRequested_; ++i) RunFrame();
}
void Engine::RunSeconds(double seconds) {
  // The margin absorbs rounding: ten additions of 0.1 come to slightly under 1, which would
  // otherwise cost an extra frame.
  double end = TimeStateRef().clockNow + seconds - 1e-9;
  while (TimeStateRef().clockNow < end && !quitRequested_) RunFrame();
}

// Each call adds 0.3 to an operation's progress, up to 0.9, so one starting at 0 is ready on the
// third call. A load without operations switches at the first frame end.
void Engine::SwitchSceneIfRequested() {
  auto& ss = SceneStateRef();
  for (auto& w : ss.pendingOps)
    if (auto op = w.lock()) if (!op->isDone && op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
  if (!ss.hasPendingLoad) return;
  // An asynchronous load activates once it has shown its progress and is allowed to.
  for (auto& w : ss.pendingOps)
    if (auto op = w.lock()) if (op->progress < 0.9f || !op->allowSceneActivation) return;
  // The request is cleared and copied before the switch, so a load asked for by a hook during it
  // stays pending for a later frame.
  ss.hasPendingLoad = false;
  std::string name = ss.pendingLoad;
  // Moved aside for the same reason: operations added during the switch are not marked done with
  // these.
  auto ops = std::move(ss.pendingOps);
  ss.pendingOps.clear();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(*ss.active);
  SwitchToScene(name);
  for (auto& w : ops)
    if (auto op = w.lock()) { op->progress = 1; op->isDone = true; }
}

// Covers both scenes' objects, scaled time, the frame count and the random state. The real clock
// is left out, so pacing alone does not change the hash.
uint64_t Engine::StateHash() const {
  StateHasher h;
  auto& ss = SceneStateRef();
  for (Scene* s : {ss.active.get(), ss.persistent.get()}) {
    if (!s) continue;
    s->VisitAll(true, [&](GameObject* g) {
      h.MixObject(*g);
      return false;
    });
  }
  h.MixFloat(TimeStateRef().time);
  h.Mix(static_cast<uint64_t>(TimeStateRef().frameCount));
  h.Mix(Random::State());
  return h.value();
}

}  // namespace engine
