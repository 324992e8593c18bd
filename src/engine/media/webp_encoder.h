// An animated WebP built frame by frame in memory (libwebp's animation encoder): lossy frames, each coded
// as a change to the last where that is smaller, looping forever. Much smaller than a GIF of the same frames
// for a picture that moves everywhere, at the cost of slower coding.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/animation_encoder.h"

namespace engine {

struct WebpOptions {
  float quality = 80;  // 0..100
  int method = 1;      // 0 fast .. 6 small
};

class WebpEncoder final : public AnimationEncoder {
 public:
  WebpEncoder(int width, int height, WebpOptions options = {});
  ~WebpEncoder() override;
  WebpEncoder(const WebpEncoder&) = delete;
  WebpEncoder& operator=(const WebpEncoder&) = delete;

  bool AddFrame(const Color32* pixels, int delayCentiseconds, std::string* error) override;
  bool Finish(std::string* error) override;

 private:
  struct Coder;

  int width_, height_;
  WebpOptions options_;
  std::unique_ptr<Coder> coder_;
  long long timeMs_ = 0;  // where the next frame starts
};

}  // namespace engine
