#include "clips/replay_clip.h"

#include "clips/clip_capture.h"
#include "engine/core/time.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"

namespace Wreckfall::Clips {

ReplayClipResult SaveReplayClip(const std::string& replayFile, const std::filesystem::path& out,
                                const ClipSettings& settings) {
  ReplayClipResult result;
  // A file that cannot be played is refused before anything is filmed.
  if (!Replay::ReadReplay(replayFile, result.error)) return result;
  ClipCapture clip(settings);
  std::string playError;
  // Filmed on the player's clock (the recorded frame steps), not the run's scaled one: slow motion stays slow.
  const bool exact = Replay::PlayReplayFile(
      replayFile, [&clip](float) { clip.OnFrame(engine::Time::unscaledTime()); }, playError);
  if (!exact && clip.frames() == 0) {
    result.error = playError;
    return result;
  }
  if (!exact) result.warning = playError;
  result.frames = clip.frames();
  result.written = clip.Finish(out, &result.error);
  return result;
}

}  // namespace Wreckfall::Clips
