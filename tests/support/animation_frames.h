// Reads a clip back the way a viewer shows it: every frame composed onto the picture left by the ones
// before, with its delay. GIF with giflib (transparent pixels keep what was there), WebP with libwebp's
// animation decoder.
#pragma once
#include <gif_lib.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace wftest {

// frames and delays grow together, so entry i of one belongs to entry i of the other. A set error
// does not mean frames is empty: ReadWebp keeps what it decoded before a failure.
struct AnimationFrames {
  int width = 0, height = 0;
  bool loopsForever = false;
  std::vector<std::vector<engine::Color32>> frames;  // width × height, rows top first
  std::vector<int> delays;                           // centiseconds
  std::string error;                                 // set when the file could not be read
};

namespace animation_frames_detail {
// Borrows the bytes, which must outlive the decoder; at is the read position and stays within
// their size.
struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};
// The giflib read callback. Near the end it hands over what is left, so a request for 255 bytes
// with 10 remaining returns 10, and giflib sees the short read.
inline int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* m = static_cast<Memory*>(gif->UserData);
  size_t left = m->bytes->size() - m->at, take = std::min(left, static_cast<size_t>(n));
  std::memcpy(out, m->bytes->data() + m->at, take);
  m->at += take;
  return static_cast<int>(take);
}
// Takes over the handle and closes it on every path where it is not null.
inline AnimationFrames Compose(GifFileType* gif, int openError) {
  AnimationFrames out;
  if (!gif) {
    out.error = GifErrorString(openError);
    return out;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    // The error is read before closing, because closing frees the handle.
    out.error = GifErrorString(gif->Error);
    int e = 0;
    DGifCloseFile(gif, &e);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  // Starts fully transparent, so pixels that no frame has painted keep alpha 0.
  std::vector<engine::Color32> canvas(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), {0, 0, 0, 0});
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = image.ExtensionBlocks[e];
      // The loop count sits in the sub-block after the name, as an id byte and then a low and a
      // high byte: 1, 0, 0 means forever, 1, 3, 0 does not. The e + 1 test keeps that look-ahead
      // inside the array.
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 && std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 &&
          e + 1 < image.ExtensionBlockCount && image.ExtensionBlocks[e + 1].ByteCount == 3)
        out.loopsForever = image.ExtensionBlocks[e + 1].Bytes[1] == 0 && image.ExtensionBlocks[e + 1].Bytes[2] == 0;
    }
    GraphicsControlBlock control{};
    // This value is -1, which no raster byte can equal, so without a transparent index every pixel
    // is opaque.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, f, &control);
    // A frame's own palette wins over the shared one; with neither, the pixel loop paints nothing.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int k = image.RasterBits[y * d.Width + x];
        const int cx = d.Left + x, cy = d.Top + y;
        // Parts of a frame beyond the right or bottom edge are dropped: on a canvas 100 wide, a
        // frame with Left 90 and Width 20 paints only its first 10 columns.
        if (k == control.TransparentColor || !map || k >= map->ColorCount || cx >= out.width || cy >= out.height) continue;
        const GifColorType c = map->Colors[k];
        const size_t at = static_cast<size_t>(cy) * static_cast<size_t>(out.width) + static_cast<size_t>(cx);
        canvas[at] = {c.Red, c.Green, c.Blue, 255};
      }
    // Stores a copy, so later frames can go on painting the same canvas.
    out.frames.push_back(canvas);
    out.delays.push_back(control.DelayTime);
  }
  int e = 0;
  DGifCloseFile(gif, &e);
  return out;
}
}  // namespace animation_frames_detail

// The reader lives on this stack frame, which is enough because Compose finishes reading and
// closes the handle before returning.
inline AnimationFrames ReadGif(const std::vector<uint8_t>& bytes) {
  animation_frames_detail::Memory m{&bytes};
  int error = 0;
  return animation_frames_detail::Compose(DGifOpen(&m, animation_frames_detail::ReadMemory, &error), error);
}
inline AnimationFrames ReadGif(const std::filesystem::path& file) {
  int error = 0;
  return animation_frames_detail::Compose(DGifOpenFileName(file.string().c_str(), &error), error);
}

// Delays in centiseconds, from the frames' timestamps (milliseconds).
inline AnimationFrames ReadWebp(const std::vector<uint8_t>& bytes) {
  AnimationFrames out;
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  // Fails when the header and the linked library have incompatible versions.
  if (!WebPAnimDecoderOptionsInit(&options)) {
    out.error = "libwebp version";
    return out;
  }
  // Four bytes per pixel in red, green, blue, alpha order, which the memcpy into Color32 below
  // relies on.
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder, &info)) {
    out.error = "not an animated WebP";
    if (decoder) WebPAnimDecoderDelete(decoder);
    return out;
  }
  out.width = static_cast<int>(info.canvas_width);
  out.height = static_cast<int>(info.canvas_height);
  // In WebP a loop count of 0 means endless.
  out.loopsForever = info.loop_count == 0;
  int before = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    uint8_t* rgba = nullptr;
    int timestamp = 0;  // when this frame ends
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
      out.error = "a frame could not be decoded";
      // Leaves the loop instead of returning, so the decoder is still deleted.
      break;
    }
    std::vector<engine::Color32> frame(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // The pixels belong to the decoder and last only until its next call, so they are copied.
    std::memcpy(frame.data(), rgba, frame.size() * 4);
    out.frames.push_back(std::move(frame));
    // Timestamps are running totals: frames ending at 100 and 250 ms get delays of 10 and 15.
    // Fractions of a centisecond are cut off.
    out.delays.push_back((timestamp - before) / 10);
    before = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return out;
}

}  // namespace wftest
