/*
 * Turns an SDL surface into PNG bytes in memory, then writes them to disk. WritePngFile converts
 * the picture to RGBA32 if needed and calls the Encode chosen at build time: SDL_image in the
 * browser, libpng elsewhere. The file is opened only after encoding has succeeded, so a failed
 * encode leaves an existing file untouched. Both encoders append to the caller's vector and give
 * their reason in a fixed char buffer.
 */
#include "engine/platform/png_file.h"

#include <SDL.h>

#include "engine/platform/web_switch.h"
#if WF_WEB
#include <SDL_image.h>
#else
#include <png.h>
#endif

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {
#if WF_WEB

// The browser build has no libpng: SDL_image encodes into memory through a stream that appends.
size_t AppendToBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), p, p + size * count);
  return count;
}
Sint64 BytesSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int FreeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The stream carries a pointer to the caller's vector in hidden.unknown.data1, which the write and
// size callbacks cast back, so the vector must outlive the stream.
bool Encode(SDL_Surface* s, std::vector<unsigned char>* bytes, char* message, size_t messageSize) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    std::snprintf(message, messageSize, "%s", SDL_GetError());
    return false;
  }
  rw->size = BytesSize;
  rw->seek = NoSeek;
  rw->read = NoRead;
  rw->write = AppendToBytes;
  rw->close = FreeStream;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = bytes;
  // The final 1 hands the stream over to SDL_image, which closes it through FreeStream; freeing rw
  // here as well would free it twice.
  if (IMG_SavePNG_RW(s, rw, 1) != 0) {
    std::snprintf(message, messageSize, "%s", IMG_GetError());
    return false;
  }
  return true;
}
#else

// Screenshots are written often and read rarely: the fastest deflate level with the Sub filter keeps a
// 1280 × 720 frame to a few milliseconds at about the size the default level gives.
constexpr int kCompressionLevel = 1;

struct Sink {
  std::vector<unsigned char>* bytes;
  char message[160];
};

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + size);
  } catch (...) {
    png_error(png, "out of memory");
  }
}
void NoFlush(png_structp) {}
// libpng requires that an error callback does not return. The message is copied into the Sink
// before the jump, and control resumes at the setjmp in Encode.
void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "?");
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Encodes RGBA32 rows into bytes. Only plain data lives in this frame, as libpng leaves it by longjmp.
bool Encode(const SDL_Surface* s, std::vector<unsigned char>* bytes, char* message, size_t messageSize) {
  Sink sink{bytes, {0}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(message, messageSize, "out of memory");
    return false;
  }
  // setjmp gives 0 on the way in and nonzero when OnError jumps back, so it has to come before the
  // libpng calls that can fail. The failure branch then frees both structs.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::snprintf(message, messageSize, "%s", sink.message);
    return false;
  }
  png_set_write_fn(png, &sink, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  const auto* row = static_cast<const unsigned char*>(s->pixels);
  // Rows advance by pitch rather than w * 4, since a surface may pad its rows.
  for (int y = 0; y < s->h; ++y, row += s->pitch) png_write_row(png, const_cast<png_bytep>(row));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

#endif
}  // namespace

bool WritePngFile(SDL_Surface* picture, const std::filesystem::path& file, std::string* error) {
  if (!picture || picture->w <= 0 || picture->h <= 0) {
    *error = "could not encode the picture: it is empty";
    return false;
  }
  SDL_Surface* rgba = picture->format->format == SDL_PIXELFORMAT_RGBA32
                          ? picture
                          : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    *error = std::string("could not encode the picture: ") + SDL_GetError();
    return false;
  }
  std::vector<unsigned char> bytes;
  // One byte per pixel is a quarter of the raw RGBA size: 1280 × 720 reserves 921,600 bytes. A
  // larger result just makes the vector grow.
  bytes.reserve(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  char message[160] = {0};
  bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
  bool encoded = Encode(rgba, &bytes, message, sizeof message);
  if (locked) SDL_UnlockSurface(rgba);
  // Only the converted copy is freed here; the caller keeps ownership of its own picture.
  if (rgba != picture) SDL_FreeSurface(rgba);
  if (!encoded || bytes.empty()) {
    *error = std::string("could not encode the picture: ") + message;
    return false;
  }
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // errno is saved after each step because later calls, fclose included, may overwrite it, and the
  // message should name the first step that failed.
  int writeErrno = errno;
  // The data may sit in the stream's buffer until here: a full disk often shows only at the flush.
  bool flushed = written && std::fflush(f) == 0;
  int flushErrno = errno;
  bool closed = std::fclose(f) == 0;
  if (written && flushed && closed) return true;
  *error = std::strerror(!written ? writeErrno : !flushed ? flushErrno : errno);
  return false;
}

}  // namespace engine
