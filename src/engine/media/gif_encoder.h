// An animated GIF built frame by frame in memory (giflib for the file format and its LZW coding).
//
// Each frame is coded only where it differs from what a viewer already shows: the rectangle around the
// changed pixels, with unchanged pixels inside it transparent, and a palette of its own made by median cut
// from just those pixels. A still frame costs a few bytes. The animation loops forever.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/animation_encoder.h"

namespace engine {

struct GifOptions {
  // A pixel whose picture changed by at most this much (in any channel) from what is shown stays as shown.
  int tolerance = 6;
  // Palette entries per frame besides the transparent one (1..255).
  int maxColours = 255;
};

class GifEncoder final : public AnimationEncoder {
 public:
  GifEncoder(int width, int height, GifOptions options = {});
  ~GifEncoder() override;
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool AddFrame(const Color32* pixels, int delayCentiseconds, std::string* error) override;
  bool Finish(std::string* error) override;

 private:
  struct Writer;

  int width_, height_;
  GifOptions options_;
  std::unique_ptr<Writer> writer_;
  std::vector<Color32> shown_;     // what a viewer shows after the frames so far
  std::vector<Color32> previous_;  // the last picture given
  std::vector<uint8_t> changed_, indices_;
  bool failed_ = false;
};

}  // namespace engine
