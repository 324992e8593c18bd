// A clip made from a replay file: the run is played again headless and its crash filmed as it goes at 30
// frames a second of the time the player saw (slow motion is slow in the clip), from the push to the end.
// A run longer than the clip's cap keeps its push and the first ten seconds after it.
#pragma once
#include <filesystem>
#include <string>

#include "clips/clip_settings.h"

namespace Wreckfall::Clips {

struct ReplayClipResult {
  bool written = false;
  std::string error;     // why nothing was written (a refused replay, no frames, a full disk, ...)
  std::string warning;   // written, but the replay left its recording (the clip shows the run as re-simulated)
  int frames = 0;
};

// The game is booted; the playing scene is loaded when it is not open.
ReplayClipResult SaveReplayClip(const std::string& replayFile, const std::filesystem::path& out,
                                const ClipSettings& settings = {});

}  // namespace Wreckfall::Clips
