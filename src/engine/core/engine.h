// The engine loop. One instance per process; headless runs use a virtual clock and are repeatable.
//
// Frame order: input → physics steps (each: fixed updates, world step, contact/trigger callbacks, joint
// breaks) → updates → routines after next-frame/timed waits → tweens → late updates → render →
// end-of-frame routines → deferred destruction → scene switch.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene;
class GameObject;
class Component;

// Engine systems (physics, rendering, input, audio) plug into the loop through this interface.
class System {
 public:
  virtual ~System() = default;
  virtual void OnFrameBegin() {}                 // input
  virtual void OnPhysicsStep(float dt) {}       // world step and callbacks, after fixed updates
  virtual void OnRender() {}
  virtual void OnSceneUnloading(Scene& scene) {}
  virtual void OnShutdown() {}
};

struct EngineOptions {
  bool headless = true;
  bool virtualClock = true;
  double virtualFrameSeconds = 1.0 / 90.0;
  uint64_t seed = 1;
  std::vector<std::filesystem::path> contentRoots;  // empty: the built-in content folder
  std::filesystem::path dataDir;                      // empty: in-memory store
  bool inMemoryStore = true;
};

class Engine {
 public:
  static Engine& Get();
  static bool IsRunning();

  void Init(const EngineOptions& options);
  // Destroys every scene and object and resets process-wide state (registered resets run).
  void Shutdown();
  const EngineOptions& options() const { return options_; }

  void RunFrame();
  // One frame whose game clocks advance by exactly these seconds (a recorded frame played again); a real
  // clock still paces it.
  void RunFrameOf(double seconds);
  // The same frame simulated unseen (seeking in a replay): it does not wait for its turn on the real
  // clock, nothing of it is drawn, and the sounds it starts are not heard (loops go on after it).
  void RunUnseenFrameOf(double seconds);
  // False inside a frame run by RunUnseenFrameOf.
  bool frameSeen() const { return frameSeen_; }
  // Input, screens and drawing only: no game time passes and no component hook runs (a paused replay).
  void RunViewFrame();
  void RunFrames(int n);
  // Runs frames until this much clock time (unscaled) has passed.
  void RunSeconds(double seconds);
  // Switches to a scene asked for by LoadScene now, outside a frame, so the first frame already draws it.
  void ActivateRequestedScene() { SwitchSceneIfRequested(); }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void AddSystem(System* system);
  void RemoveSystem(System* system);
  const std::vector<System*>& systems() const;

  // Where the running frame is: input and starts (Begin), physics steps, updates through late updates,
  // drawing and the frame's end (Render); Between outside a frame.
  enum class FramePhase { Between, Begin, Physics, Update, Render };
  FramePhase framePhase() const { return phase_; }

  // Hash of every object's pose, the clock and the random state: equal for equal runs.
  uint64_t StateHash() const;
  int64_t objectCount() const { return objectCount_; }

  // Internal bookkeeping used by GameObject/Component.
  void RegisterObject(GameObject* obj);
  void UnregisterObject(GameObject* obj);
  void EnterHookLists(Component* c);
  void LeaveHookLists(Component* c);
  void QueueStart(Component* c);
  // Lifecycle steps for a component whose object became active / inactive, or that was (dis)abled.
  void AwakenComponent(Component* c);
  void DeactivateComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void QueueDestroy(GameObject* obj, float delay);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* obj);

 private:
  Engine() = default;
  double PaceClock(bool wait = true);
  void RunFrameBody(double dtReal);
  void RunPendingStarts();
  void RunHookList(int list);
  void CompactHookList(int list);
  void ProcessDestroyQueue();
  void SwitchSceneIfRequested();

  EngineOptions options_;
  bool initialised_ = false;
  bool quitRequested_ = false;
  FramePhase phase_ = FramePhase::Between;
  bool frameSeen_ = true;
  std::vector<System*> systems_;
  std::vector<Component*> hookLists_[3];  // fixed, update, late
  bool hookListDirty_[3] = {};
  std::vector<Weak<Component>> pendingStart_;
  struct DelayedDestroy { std::shared_ptr<bool> alive; GameObject* obj; float at; };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::pair<std::shared_ptr<bool>, GameObject*>> destroyQueue_;
  std::vector<std::pair<std::shared_ptr<bool>, Component*>> componentDestroyQueue_;
  int64_t objectCount_ = 0;
  friend struct EngineInternals;
};

// Process-wide state (static managers, caches) registers a reset here; tests and Shutdown run them all.
namespace ProcessState {
void RegisterReset(std::function<void()> reset);
void ResetAll();
// Process-wide clocks one run leaves to the next (throttles, cool-downs), by unique name: a recorded run
// keeps them from its start, and playing it again puts them back. Register at static initialisation, so
// every one is known before the first run.
void RegisterRunMemory(std::string name, float* value);
std::vector<std::pair<std::string, float>> SaveRunMemory();
void RestoreRunMemory(const std::vector<std::pair<std::string, float>>& values);
}  // namespace ProcessState

}  // namespace engine
