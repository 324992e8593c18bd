#include "engine/render/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include "engine/platform/web_switch.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/program_build.h"

namespace engine::RasterCache {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'W', 'F', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t kFormat = 1;

fs::path& Folder() {
  static fs::path f;
  static bool registered = [] {
    ProcessState::RegisterReset([] { f.clear(); });  // a fresh process keeps no cache until told
    return true;
  }();
  (void)registered;
  return f;
}
bool& Tidied() {
  static bool t = false;
  return t;
}
Stats& Counts() {
  static Stats s;
  return s;
}
// The launch's picture loader reads and writes entries beside the main thread.
std::mutex& CountsLock() {
  static std::mutex m;
  return m;
}
void Count(int Stats::*which) {
  std::lock_guard<std::mutex> lock(CountsLock());
  ++(Counts().*which);
}

// Eight bytes at a time: the pixel checksum runs over megabytes on every hit.
uint64_t Hash(const void* data, size_t n, uint64_t h = 0x243F6A8885A308D3ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  auto mix = [&h](uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    mix(w);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p + i, n - i);
  mix(tail ^ (static_cast<uint64_t>(n) << 56));
  return h;
}

// What made the raster: this program's build and the version of the rasteriser it was built against (read
// from its header: asking the library would open it on launches that need nothing from it).
const std::string& BuildId() {
  static const std::string id = [] {
    return std::string(WF_VERSION) + "/" + std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." +
           std::to_string(SDL_IMAGE_MINOR_VERSION) + "." + std::to_string(SDL_IMAGE_PATCHLEVEL) + "/" + ProgramBuildNote();
  }();
  return id;
}

struct Key {
  std::string file;   // name within the folder
  std::string head;   // everything before the pixel checksum
};

void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, uint64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }

Key MakeKey(std::string_view svg, int w, int h) {
  Key k;
  const std::string& build = BuildId();
  k.head.reserve(40 + build.size() + svg.size());
  k.head.append(kMagic, 8);
  Put32(k.head, kFormat);
  Put32(k.head, static_cast<uint32_t>(build.size()));
  k.head += build;
  Put64(k.head, svg.size());
  k.head.append(svg);
  Put32(k.head, static_cast<uint32_t>(w));
  Put32(k.head, static_cast<uint32_t>(h));
  static const char* kHex = "0123456789abcdef";
  uint64_t name = Hash(k.head.data(), k.head.size());
  for (int i = 60; i >= 0; i -= 4) k.file += kHex[(name >> i) & 15];
  k.file += ".raster";
  return k;
}

size_t PixelBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// Entries another build wrote can never be used again: the first write of a process clears them (and
// temporary files a stopped writer left), so the folder holds one build's pictures, not every build's.
void DropOtherBuilds() {
  std::string prefix(kMagic, 8);
  Put32(prefix, kFormat);
  Put32(prefix, static_cast<uint32_t>(BuildId().size()));
  prefix += BuildId();
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> drop;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    // Only names this cache makes: sixteen hex digits, ".raster", maybe a temporary suffix.
    if (name.size() < 23 || name.find_first_not_of("0123456789abcdef") != 16 || name.compare(16, 7, ".raster") != 0)
      continue;
    if (name.size() > 23) {
      if (name.compare(23, 4, ".tmp") == 0 && now - fs::last_write_time(p, ec) > std::chrono::minutes(10))
        drop.push_back(p);
    } else {
      std::string head(prefix.size(), '\0');
      std::ifstream in(p, std::ios::binary);
      if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != prefix) drop.push_back(p);
    }
  }
  for (const fs::path& p : drop) fs::remove(p, ec);
}

}  // namespace

void SetFolder(fs::path folder) {
  Folder() = std::move(folder);
  Tidied() = false;
}
const fs::path& folder() { return Folder(); }

fs::path DefaultFolder() {
  if (WF_WEB) return {};  // the browser's files live in memory: nothing to keep
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "wreckfall";
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return fs::path(home) / ".cache" / "wreckfall";
  return {};
}

namespace {
// Reads the entry of `svg` at w × h into `pixels` (room for w × h × 4 bytes); false when there is no
// sound one. Counted either way.
bool ReadEntry(std::string_view svg, int w, int h, void* pixels) {
  Key k = MakeKey(svg, w, h);
  const size_t want = k.head.size() + 8 + PixelBytes(w, h);
  std::error_code ec;
  const fs::path file = Folder() / k.file;
  auto size = fs::file_size(file, ec);
  if (ec) {
    Count(&Stats::misses);
    return false;
  }
  bool sound = false;
  if (size == want) {
    std::ifstream in(file, std::ios::binary);
    std::string head(k.head.size(), '\0');
    uint64_t sum = 0;
    sound = in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == k.head &&
            in.read(reinterpret_cast<char*>(&sum), 8) &&
            in.read(static_cast<char*>(pixels), static_cast<std::streamsize>(PixelBytes(w, h))) &&
            Hash(pixels, PixelBytes(w, h)) == sum;
  }
  Count(sound ? &Stats::hits : &Stats::rejected);  // damaged or foreign: the caller rasterises and Store replaces it
  return sound;
}
}  // namespace

SDL_Surface* Find(std::string_view svg, int w, int h) {
  if (Folder().empty() || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s && (s->pitch != w * 4 || !ReadEntry(svg, w, h, s->pixels))) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

bool FindPixels(std::string_view svg, int w, int h, std::vector<uint8_t>& rgba) {
  if (Folder().empty() || w <= 0 || h <= 0) return false;
  rgba.resize(PixelBytes(w, h));
  if (ReadEntry(svg, w, h, rgba.data())) return true;
  rgba.clear();
  return false;
}

void Store(std::string_view svg, SDL_Surface* raster) {
  if (Folder().empty() || !raster || raster->w <= 0 || raster->h <= 0) return;
  // The rasteriser hands back tightly packed RGBA32, written as it is; anything else is converted first.
  const bool packed = raster->format->format == SDL_PIXELFORMAT_RGBA32 && raster->pitch == raster->w * 4;
  SDL_Surface* rgba = packed ? raster : SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  struct Release {
    SDL_Surface* s;
    bool own;
    ~Release() {
      if (own) SDL_FreeSurface(s);
    }
  } release{rgba, !packed};
  const int w = rgba->w, h = rgba->h;
  if (rgba->pitch != w * 4) return;
  SDL_LockSurface(rgba);
  const char* pixels = static_cast<const char*>(rgba->pixels);
  const size_t bytes = PixelBytes(w, h);

  Key k = MakeKey(svg, w, h);
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  {
    std::lock_guard<std::mutex> lock(CountsLock());
    if (!Tidied()) {
      Tidied() = true;
      DropOtherBuilds();
    }
  }
  static std::atomic<unsigned> serial{0};
  const fs::path final = Folder() / k.file;
  const fs::path temp = Folder() / (k.file + ".tmp" + std::to_string(getpid()) + "." + std::to_string(serial++));
  bool ok;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const uint64_t sum = Hash(pixels, bytes);
    out.write(k.head.data(), static_cast<std::streamsize>(k.head.size()));
    out.write(reinterpret_cast<const char*>(&sum), 8);
    out.write(pixels, static_cast<std::streamsize>(bytes));
    out.close();
    ok = !out.fail();
  }
  SDL_UnlockSurface(rgba);
  if (ok) fs::rename(temp, final, ec);
  if (!ok || ec) fs::remove(temp, ec);
  else Count(&Stats::stored);
}

Stats stats() {
  std::lock_guard<std::mutex> lock(CountsLock());
  return Counts();
}

}  // namespace engine::RasterCache
