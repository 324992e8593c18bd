// Records every run of the playing scene as it is played: the game's entry points (the push, eject, kit,
// pose switch, placed props, camera drags and zooms) report here, whoever drove them (a tap, a key or a
// script), and the run's reset and end bracket the recording. A finished run goes to the replay store.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "replay/replay_file.h"

namespace Wreckfall::Replay {

class Recorder {
 public:
  // Keeps frame boundaries from now on; the playing scene's manager calls it when it comes to be.
  static void Install();

  static void RunReset();  // at the start of DismountManager::ResetDismount
  static void RunEnded();  // at the start of a non-demo CompleteDismount
  static void StopPressed();

  static void Pushed(float force);
  // Through the HUD's button (with its sound and button state) or straight to the vehicle or kit.
  static void Ejected(bool byHud);
  static void KitUsed(bool byHud);
  static void PoseSwitched(bool next);
  static void PropPlaced(const std::string& id, engine::Vec2 at);
  static void PropFlipped(int index);
  static void PropsCleared();
  static void CameraMoved(engine::Vec2 at);
  static void CameraZoomed(float size);
  static void CameraPressed();

  static bool recording();
  // The run that completed last, or nothing.
  static std::shared_ptr<const ReplayRun> lastRun();
};

// Flips a placed prop to face left, as a script's "flip" does, and records it.
void FlipPlacedProp(int index);

}  // namespace Wreckfall::Replay
