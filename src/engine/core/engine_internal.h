// Engine-private state shared by the core's .cpp files. Not part of any contract.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;
struct RoutineTask;

GameObject* FindObjectById(uint64_t id);

struct TimeState {
  double clockNow = 0;          // seconds of the engine clock since start
  float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
  float fixedTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
  int64_t frameCount = 0;
  int targetFrameRate = 90;
  bool inFixedStep = false;
  float maximumDeltaTime = 1.0f / 3.0f;
};
TimeState& TimeStateRef();

struct SceneState {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::string pendingLoad;      // scene to switch to at the end of the frame
  bool hasPendingLoad = false;
  std::vector<std::weak_ptr<struct AsyncOperation>> pendingOps;
};
SceneState& SceneStateRef();
// Builds the scene from its file and makes it active (the old one is unloaded first).
void SwitchToScene(const std::string& name);
void DestroyAllScenes();
class Template;
// Instantiates every root of a scene template into the active scene.
void InstantiateSceneRoots(const Template& t);

// Routine scheduler, run by the engine loop.
namespace Routines {
enum Phase { kAfterUpdate, kEndOfFrame };
void Resume(Phase phase);
void StopAllOf(const void* owner);
void StopEverything();
int activeCount();
}  // namespace Routines

}  // namespace engine
