/*
 * Turns a run of equally sized pictures into an animated GIF, with giflib writing through a
 * callback into bytes_. The constructor writes the header and loop block, AddFrame codes the
 * rectangle that changed, and Finish closes the stream. Frames build on one another: shown_ holds
 * the palette colours a viewer sees and previous_ the last picture given, and both decide what the
 * next frame must code. A giflib failure sets failed_, and later calls return the same reason. In
 * the browser build both calls just fail.
 */
#include "engine/media/gif_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/media/median_cut.h"
#include "engine/platform/web_switch.h"

#if !WF_WEB
#include <gif_lib.h>
#endif

namespace engine {

#if WF_WEB

// The browser build has no giflib: it makes no clips.
struct GifEncoder::Writer {};
GifEncoder::GifEncoder(int width, int height, GifOptions options)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), options_(options) {}
GifEncoder::~GifEncoder() = default;
bool GifEncoder::AddFrame(const Color32*, int, std::string* error) {
  return Fail("clips are not made in the browser", error);
}
bool GifEncoder::Finish(std::string* error) { return Fail("clips are not made in the browser", error); }

#else

struct GifEncoder::Writer {
  GifFileType* gif = nullptr;
  MedianCut quantiser;

  std::string LastError() const { return gif ? GifErrorString(gif->Error) : "the file is closed"; }
};

namespace {
int MaxChannelDifference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
bool SameColour(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// UserData is the bytes_ vector given to EGifOpen. An exception must not travel through giflib's C
// code, so it ends here as a short count.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (...) {
    return 0;  // giflib reports a failed write
  }
  return length;
}

// A giflib colour map must have a power of two entries, and two is the smallest used here: 6 gives
// 8, 256 stays 256.
int PowerOfTwoAtLeast(int n) {
  int size = 2;
  while (size < n) size *= 2;
  return size;
}
}  // namespace

GifEncoder::GifEncoder(int width, int height, GifOptions options)
    : width_(std::clamp(width, 1, 65535)), height_(std::clamp(height, 1, 65535)), options_(options),
      writer_(std::make_unique<Writer>()) {
  // At most 255, so that the transparent entry placed after the colours still fits in a byte
  // index.
  options_.maxColours = std::clamp(options_.maxColours, 1, 255);
  options_.tolerance = std::max(options_.tolerance, 0);
  // Widened before multiplying, since 65535 × 65535 does not fit in an int.
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  shown_.resize(n);
  previous_.resize(n);
  changed_.resize(n);
  indices_.resize(n);

  int code = 0;
  writer_->gif = EGifOpen(&bytes_, AppendBytes, &code);
  if (!writer_->gif) {
    failed_ = true;
    failure_ = GifErrorString(code);
    return;
  }
  // Transparency and extension blocks belong to GIF89a. The version is chosen before the screen
  // descriptor because that call writes the header.
  EGifSetGifVersion(writer_->gif, true);
  // No global palette: every frame brings its own.
  bool ok = EGifPutScreenDesc(writer_->gif, width_, height_, 8, 0, nullptr) != GIF_ERROR;
  // Loop forever (the application block browsers read for it).
  static const char kLoopApp[] = "NETSCAPE2.0";
  static const unsigned char kLoopForever[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(writer_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
       EGifPutExtensionBlock(writer_->gif, 11, kLoopApp) != GIF_ERROR &&
       EGifPutExtensionBlock(writer_->gif, 3, kLoopForever) != GIF_ERROR &&
       EGifPutExtensionTrailer(writer_->gif) != GIF_ERROR;
  if (!ok) {
    failed_ = true;
    failure_ = writer_->LastError();
  }
}

GifEncoder::~GifEncoder() {
  // Still open when Finish was not reached. Closing writes the trailer through AppendBytes, which
  // works because bytes_ belongs to the base class and outlives this body.
  if (writer_ && writer_->gif) {
    int code = 0;
    EGifCloseFile(writer_->gif, &code);
    writer_->gif = nullptr;
  }
}

bool GifEncoder::AddFrame(const Color32* pixels, int delayCentiseconds, std::string* error) {
  if (failed_) return Fail(failure_, error);
  if (finished_) return Fail("the clip is already finished", error);
  // Refused without setting failed_, so the clip can go on with the next picture.
  if (!pixels) return Fail("the frame has no pixels", error);
  const int w = width_, h = height_;

  // The rectangle around the pixels that must change on screen.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      const size_t i = row + static_cast<size_t>(x);
      const Color32 c = pixels[i];
      // A pixel whose source stayed the same is left alone even if its palette colour is further
      // off than the tolerance, so still areas are not coded again. The tolerance is measured from
      // shown_, so slow drift cannot build up: with tolerance 6 and 100 on screen, 104 is kept,
      // then 108 is 8 away and is coded. The first frame codes everything.
      const bool change = frames_ == 0 || (!SameColour(c, previous_[i]) &&
                                           MaxChannelDifference(c, shown_[i]) > options_.tolerance);
      changed_[i] = change;
      if (change) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  std::memcpy(previous_.data(), pixels, previous_.size() * sizeof(Color32));

  GifColorType colours[256] = {};
  int transparent = 0, mapSize = 2;
  if (right < 0) {  // nothing changed: one transparent pixel
    left = top = 0;
    right = bottom = 0;
    indices_[0] = 0;
  } else {
    MedianCut& q = writer_->quantiser;
    q.Clear();
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (changed_[i]) q.Add(pixels[i]);
      }
    q.Build(options_.maxColours);
    const std::vector<PaletteColor>& palette = q.palette();
    // The entry after the last colour is the transparent one: 5 colours take 0 to 4, transparent
    // is 5 and the map has 8 entries.
    transparent = static_cast<int>(palette.size());
    mapSize = PowerOfTwoAtLeast(transparent + 1);
    for (size_t k = 0; k < palette.size(); ++k) colours[k] = {palette[k].r, palette[k].g, palette[k].b};
    // Packed row after row at the rectangle's width, not the picture's; the EGifPutLine loop below
    // reads it with the same stride.
    uint8_t* out = indices_.data();
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (!changed_[i]) {
          *out++ = static_cast<uint8_t>(transparent);
          continue;
        }
        const uint8_t k = q.IndexOf(pixels[i]);
        *out++ = k;
        // The palette colour, not the source, is what the viewer now sees, so the next tolerance
        // test starts from it.
        shown_[i] = {palette[k].r, palette[k].g, palette[k].b, 255};
      }
  }

  GifFileType* gif = writer_->gif;
  GraphicsControlBlock control{};
  // The picture stays on screen, so the next frame's transparent pixels let it show through.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = std::clamp(delayCentiseconds, 1, 65535);
  control.TransparentColor = transparent;
  GifByteType extension[4];
  const size_t extensionLength = EGifGCBToExtension(&control, extension);
  ColorMapObject* map = GifMakeMapObject(mapSize, colours);
  const int rw = right - left + 1, rh = bottom - top + 1;
  bool ok = map &&
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) != GIF_ERROR &&
            EGifPutImageDesc(gif, left, top, rw, rh, false, map) != GIF_ERROR;
  for (int y = 0; ok && y < rh; ++y)
    ok = EGifPutLine(gif, indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(rw), rw) != GIF_ERROR;
  if (map) GifFreeMapObject(map);
  if (!ok) {
    failed_ = true;
    failure_ = map ? writer_->LastError() : "out of memory";
    return Fail(failure_, error);
  }
  ++frames_;
  return true;
}

bool GifEncoder::Finish(std::string* error) {
  if (finished_) return true;
  if (failed_) return Fail(failure_, error);
  int code = 0;
  const bool closed = EGifCloseFile(writer_->gif, &code) != GIF_ERROR;
  // Dropped whatever the result, so the destructor does not close it a second time.
  writer_->gif = nullptr;
  if (!closed) {
    failed_ = true;
    failure_ = GifErrorString(code);
    return Fail(failure_, error);
  }
  if (frames_ == 0) {
    failed_ = true;
    failure_ = "the clip has no frames";
    return Fail(failure_, error);
  }
  finished_ = true;
  return true;
}

#endif

}  // namespace engine
