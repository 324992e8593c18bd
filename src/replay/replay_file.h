// One recorded run: everything needed to simulate it again exactly, and its JSON file.
//
// A run starts at the reset that built it. Frame i is the i-th frame after the clock saved there. An input
// keeps its frame and where in the frame it came: at the frame's start (a tap on a button), in its updates
// (a key, a tap on the map) or after it (a script step); playing it again feeds it at the same place. Every
// frame's clock step is kept too, since a window's frames are uneven.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"

namespace Wreckfall::Replay {

// Bumped whenever the file's meaning changes; other versions are refused.
constexpr int kReplayVersion = 1;
// A replay file is a few tens of kB; anything far larger is not one.
constexpr size_t kMaxReplayBytes = 16u << 20;

// Floating point differs between platforms and code between builds, so a run simulates the same only on its own
// build: the version, the platform and the program's own build note.
std::string BuildId();

// Where in its frame an input (or the reset) came.
enum class Phase { Begin, Update, After };

struct ReplayInput {
  enum class Kind { Push, Eject, UseKit, Pose, PlaceProp, FlipProp, ClearProps, CameraMove, CameraZoom, CameraPress };
  Kind kind = Kind::Push;
  int frame = 0;
  Phase phase = Phase::Begin;
  float x = 0, y = 0;    // push: force in x; prop and camera: position; zoom: size in x; pose: next when x > 0
  std::string id;        // prop id
  int index = 0;         // flip: which placed prop (in placing order)
};

struct ReplayRun {
  std::string build;
  uint64_t seed = 1;
  uint64_t randomState = 0;   // the random source at the reset
  engine::Time::Clock clock;  // the clock at the frame boundary before the reset
  Phase resetPhase = Phase::Begin;  // After: before frame 1, else inside frame 1
  float resetTimeScale = 1, resetFixedDeltaTime = 0.02f;  // as the reset found them
  float slowLastEnd = 0;                                   // slow motion's memory at the reset
  std::vector<float> slowBreaks;
  std::vector<std::pair<std::string, float>> memory;      // the game's throttle clocks at the reset
  std::string map, vehicle, skin, kit, poseKit;  // poseKit: the kit a pose switch reloads
  int scenery = -1;
  // The camera as the first frame left it: position, size and the following's velocity.
  float cameraX = 0, cameraY = 0, cameraSize = 7, cameraVX = 0, cameraVY = 0;
  std::vector<float> frameSeconds;  // clock step of frames 1..N (unscaled)
  std::vector<ReplayInput> inputs;  // in the order they were made
  int endFrame = 0;                 // the frame in which the run completed (N)
  bool stopped = false;             // by the stop button rather than the body coming to rest
  std::vector<uint64_t> hashes;     // RunStateHash after frames 1..N-1
  int totalScore = 0;

  int frames() const { return static_cast<int>(frameSeconds.size()); }
};

// The file as text (JSON).
std::string ToText(const ReplayRun& run);
// A replay from its text; on a file that is not one of this build and version, nothing and a message for
// the player in error.
std::optional<ReplayRun> FromText(const std::string& text, std::string& error);

// Written whole to a temporary file and moved over the old one, so a failed write never leaves half a file.
bool WriteReplay(const ReplayRun& run, const std::filesystem::path& file, std::string& error);
std::optional<ReplayRun> ReadReplay(const std::filesystem::path& file, std::string& error);

}  // namespace Wreckfall::Replay
