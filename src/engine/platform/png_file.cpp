#include "engine/platform/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// An SDL stream that appends to a byte buffer: the encoder writes into memory, and the file is then
// written in one checked go.
struct Buffer {
  std::vector<unsigned char> bytes;
};
size_t WriteToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(data);
  b->bytes.insert(b->bytes.end(), p, p + size * count);
  return count;
}
Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Buffer*>(rw->hidden.unknown.data1)->bytes.size()); }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseBuffer(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool WritePngFile(SDL_Surface* picture, const std::filesystem::path& file, std::string* error) {
  Buffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    *error = SDL_GetError();
    return false;
  }
  rw->size = BufferSize;
  rw->seek = NoSeek;
  rw->read = NoRead;
  rw->write = WriteToBuffer;
  rw->close = CloseBuffer;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  if (IMG_SavePNG_RW(picture, rw, 1) != 0 || buffer.bytes.empty()) {
    *error = std::string("could not encode the picture: ") + IMG_GetError();
    return false;
  }
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(buffer.bytes.data(), 1, buffer.bytes.size(), f) == buffer.bytes.size();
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
