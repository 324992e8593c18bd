/*
 * Films a run by turning the caller's clock into a count of frames due, drawing the view once per
 * call when at least one is due, and feeding it to a GIF or WebP encoder. The state moves one way,
 * from waiting to recording to complete, and a recorder that is complete takes no more frames.
 * Finish closes the encoder and writes its bytes, unless an earlier failure was kept, which it
 * reports instead.
 */
#include "clips/clip_capture.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/media/gif_encoder.h"
#include "engine/media/webp_encoder.h"
#include "engine/media/whole_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/view_capture.h"
#include "run/dismount_manager.h"

namespace Wreckfall::Clips {

namespace {
bool RunUnderWay() {
  auto* manager = Game::DismountManager::instance();
  return manager && !manager->homeDemo && manager->dismountPhase == Game::DismountManager::DismountPhase::PLAYING &&
         !manager->runCompleted();
}
}  // namespace

ClipCapture::ClipCapture(ClipSettings settings) : settings_(settings) {
  settings_.width = std::clamp(settings_.width, 16, 4096);
  settings_.framesPerSecond = std::clamp(settings_.framesPerSecond, 1, 100);
  // A negative length counts as zero, and at least one frame is allowed. Ten seconds at 30 frames
  // a second give 300.
  maxFrames_ = std::max(1, static_cast<int>(std::lround(std::max(settings_.maxSeconds, 0.0f) * settings_.framesPerSecond)));
}

ClipCapture::~ClipCapture() = default;

// Rounds the frame boundaries, not the delays, so rounding errors never add up. At 30 frames a
// second the boundaries 0, 3, 7, 10 give delays of 3, 4, 3, and thirty frames sum to exactly 100.
int ClipCapture::DelayOfFrame(int index) const {
  const int fps = settings_.framesPerSecond;
  auto at = [fps](int k) { return (k * 100 + fps / 2) / fps; };  // centiseconds, rounded
  return std::max(1, at(index + 1) - at(index));
}

// Keeps the first reason only. A failure also makes Finish refuse the frames already coded.
void ClipCapture::Stop(const std::string& failure) {
  state_ = State::Complete;
  if (failure_.empty()) failure_ = failure;
}

void ClipCapture::OnFrame(double gameTime) {
  if (state_ == State::Complete) return;
  const bool underWay = RunUnderWay();
  if (state_ == State::Waiting) {
    if (!underWay) return;
    width_ = settings_.width;
    const int sw = std::max(engine::Screen::width(), 1), sh = std::max(engine::Screen::height(), 1);
    // The height keeps the screen's shape: 480 wide on a 1920 by 1080 screen gives 270. Both sizes
    // are fixed here for the whole clip.
    height_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(width_) * sh / sw)));
    if (settings_.format == ClipFormat::Webp) {
      engine::WebpOptions options;
      options.quality = settings_.webpQuality;
      encoder_ = std::make_unique<engine::WebpEncoder>(width_, height_, options);
    } else {
      engine::GifOptions options;
      options.tolerance = settings_.colourTolerance;
      encoder_ = std::make_unique<engine::GifEncoder>(width_, height_, options);
    }
    start_ = gameTime;
    state_ = State::Recording;
  } else if (!underWay) {
    state_ = State::Complete;  // the results are up: the scene no longer shows the crash
    return;
  }

  // Frames due by now; a little slack keeps float clocks from taking a frame one engine frame late.
  const double elapsed = std::max(0.0, gameTime - start_) * settings_.framesPerSecond;
  // The added 1 makes the first frame due at time zero. At 0.099 s and 30 frames a second, 2.97
  // plus the slack floors to 3, so four frames are due.
  const int due = std::min(maxFrames_, static_cast<int>(std::floor(elapsed + 0.05)) + 1);
  if (due <= frames_) return;
  std::string error;
  engine::FrameCapture picture = engine::CaptureView(width_, height_, &error);
  if (picture.empty()) return Stop("The clip's picture could not be drawn: " + error);
  // One picture fills all the frames owed: with 2 taken and 5 due it is coded three times, each
  // with its own delay, so the clip keeps time.
  while (frames_ < due) {
    if (!encoder_->AddFrame(picture.pixels.data(), DelayOfFrame(frames_), &error))
      return Stop("The clip could not be coded: " + error);
    ++frames_;
  }
  if (frames_ >= maxFrames_) state_ = State::Complete;
}

bool ClipCapture::Finish(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  state_ = State::Complete;
  if (!failure_.empty()) return fail(failure_);
  if (!encoder_ || frames_ == 0) return fail("No clip: the run was not pushed while it was recording");
  std::string why;
  // The encoder is closed only once; a later call skips this and writes the same bytes to another
  // file.
  if (!encoder_->finished() && !encoder_->Finish(&why)) return fail("The clip could not be coded: " + why);
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("Could not make the folder " + file.parent_path().string() + ": " + ec.message());
  }
  return engine::WriteWholeFile(file, encoder_->bytes(), error);
}

size_t ClipCapture::byteSize() const { return encoder_ ? encoder_->bytes().size() : 0; }

}  // namespace Wreckfall::Clips
