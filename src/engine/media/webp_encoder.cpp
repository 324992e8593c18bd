/*
 * Builds an animated WebP by handing each picture to libwebp's animation encoder with its start
 * time. timeMs_ is the running clock that AddFrame advances, and Finish uses its last value as the
 * end of the clip. bytes_ stays empty until Finish has assembled the file. A non-empty failure_
 * marks an encoder that cannot go on, and both calls test it before they use coder_->encoder,
 * which is null after a failed construction. In the browser build both calls just fail.
 */
#include "engine/media/webp_encoder.h"

#include <algorithm>

#include "engine/platform/web_switch.h"

#if !WF_WEB
#include <webp/encode.h>
#include <webp/mux.h>
#endif

namespace engine {

#if WF_WEB

// The browser build has no libwebp: it makes no clips.
struct WebpEncoder::Coder {};
WebpEncoder::WebpEncoder(int width, int height, WebpOptions options)
    : width_(width), height_(height), options_(options) {}
WebpEncoder::~WebpEncoder() = default;
bool WebpEncoder::AddFrame(const Color32*, int, std::string* error) {
  return Fail("clips are not made in the browser", error);
}
bool WebpEncoder::Finish(std::string* error) { return Fail("clips are not made in the browser", error); }

#else

struct WebpEncoder::Coder {
  WebPAnimEncoder* encoder = nullptr;
  WebPConfig config{};
  // Falls back to a fixed text because an empty failure_ would read as no failure.
  std::string LastError() const {
    const char* e = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
    return e && *e ? e : "the encoder failed";
  }
};

WebpEncoder::WebpEncoder(int width, int height, WebpOptions options)
    : width_(std::clamp(width, 1, 16383)), height_(std::clamp(height, 1, 16383)), options_(options),
      coder_(std::make_unique<Coder>()) {
  WebPAnimEncoderOptions anim;
  if (!WebPAnimEncoderOptionsInit(&anim) || !WebPConfigInit(&coder_->config)) {
    failure_ = "libwebp does not match the one the game was built with";
    return;
  }
  anim.anim_params.loop_count = 0;  // forever
  coder_->config.quality = std::clamp(options_.quality, 0.0f, 100.0f);
  coder_->config.method = std::clamp(options_.method, 0, 6);
  if (!WebPValidateConfig(&coder_->config)) {
    failure_ = "the WebP settings are not valid";
    return;
  }
  coder_->encoder = WebPAnimEncoderNew(width_, height_, &anim);
  if (!coder_->encoder) failure_ = "out of memory";
}

WebpEncoder::~WebpEncoder() {
  if (coder_ && coder_->encoder) WebPAnimEncoderDelete(coder_->encoder);
}

bool WebpEncoder::AddFrame(const Color32* pixels, int delayCentiseconds, std::string* error) {
  if (!failure_.empty()) return Fail(failure_, error);
  if (finished_) return Fail("the clip is already finished", error);
  if (!pixels) return Fail("the frame has no pixels", error);
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return Fail("libwebp does not match the one the game was built with", error);
  picture.use_argb = 1;
  picture.width = width_;
  picture.height = height_;
  // The import copies the pixels and skips each fourth byte; the cast needs Color32 to be four
  // bytes in red, green, blue order.
  bool ok = WebPPictureImportRGBX(&picture, reinterpret_cast<const uint8_t*>(pixels), width_ * 4) != 0;
  // The time given is when the picture appears: delays of 5 and 10 centiseconds start the frames
  // at 0 and 50 ms and end the clip at 150.
  ok = ok && WebPAnimEncoderAdd(coder_->encoder, &picture, static_cast<int>(timeMs_), &coder_->config) != 0;
  WebPPictureFree(&picture);
  if (!ok) {
    failure_ = coder_->LastError();
    return Fail(failure_, error);
  }
  timeMs_ += 10LL * std::clamp(delayCentiseconds, 1, 65535);
  ++frames_;
  return true;
}

bool WebpEncoder::Finish(std::string* error) {
  if (finished_) return true;
  if (!failure_.empty()) return Fail(failure_, error);
  if (frames_ == 0) {
    failure_ = "the clip has no frames";
    return Fail(failure_, error);
  }
  WebPData data;
  // Emptied first so that WebPDataClear below is valid even when nothing was assembled.
  WebPDataInit(&data);
  // The end time gives the last frame its length.
  bool ok = WebPAnimEncoderAdd(coder_->encoder, nullptr, static_cast<int>(timeMs_), nullptr) != 0 &&
            WebPAnimEncoderAssemble(coder_->encoder, &data) != 0;
  if (ok) {
    // The assembled buffer is released below, so its bytes are copied out. A failed allocation is
    // caught here so that the release still happens.
    try {
      bytes_.assign(data.bytes, data.bytes + data.size);
    } catch (...) {
      ok = false;
    }
  }
  WebPDataClear(&data);
  if (!ok) {
    failure_ = coder_->LastError();
    return Fail(failure_, error);
  }
  finished_ = true;
  return true;
}

#endif

}  // namespace engine
