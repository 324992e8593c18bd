#include "engine/render/launch_pictures.h"

#include <SDL.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/launch_list.h"
#include "engine/platform/web_switch.h"
#include "engine/render/image_decode.h"
#include "engine/render/image_library.h"
#include "engine/render/raster_cache.h"

namespace engine::LaunchPictures {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "wreckfall launch pictures 1";
// A list is only ever a launch's own pictures: anything longer or stranger is not one.
constexpr size_t kMaxEntries = 512;
constexpr size_t kMaxPathLength = 512;
constexpr size_t kMaxFileBytes = 64u << 20;  // as the sprite loader
constexpr int kLoaders = 2;
// The home screen's pictures, listed by a launch of the shipped content.
constexpr const char* kShippedList = "Launch/launch_pictures";

struct Entry {
  enum State { kQueued, kWorking, kReady, kDone };
  std::string path;
  float scale = 1;
  State state = kQueued;
  // Once ready: what it was made from, and the picture (empty when the loader could not make it).
  std::string bytes;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct Noted {
  std::string path;
  float scale;
};

struct LoaderState {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, stopping = false;
  int loadersDone = 0;
  std::vector<SDL_Thread*> threads;
  fs::path folder;
  std::string keptList;  // the list as read, so an unchanged one is not written again
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> byPath;
  std::vector<Noted> noted;  // this launch's, main thread only
  std::unordered_set<std::string> notedPaths;
  Stats stats;
};

void Stop();

LoaderState& State() {
  static LoaderState s;
  static bool registered = (ProcessState::RegisterReset([] { Stop(); }), true);
  (void)registered;
  return s;
}

std::string ListText(const std::vector<Noted>& list) {
  std::string text = std::string(kHeader) + "\n";
  char scale[32];
  for (const Noted& n : list) {
    std::snprintf(scale, sizeof scale, "%.9g", static_cast<double>(n.scale));
    text += scale;
    text += ' ';
    text += n.path;
    text += '\n';
  }
  return text;
}

// Lines of "<scale> <resource path>" after the header; a line that is not one is skipped.
std::vector<Noted> ParseList(const std::string& text) {
  std::vector<Noted> out;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return out;
  while (std::getline(in, line) && out.size() < kMaxEntries) {
    size_t space = line.find(' ');
    if (space == std::string::npos || space == 0 || space > 20) continue;
    std::string number = line.substr(0, space), path = line.substr(space + 1);
    char* end = nullptr;
    double scale = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(scale) || scale <= 0 || scale > 100) continue;
    if (path.empty() || path.size() > kMaxPathLength || !Resources::IsSafePath(path)) continue;
    out.push_back({path, static_cast<float>(scale)});
  }
  return out;
}

// Runs on the loader thread: reads and decodes, touching no engine object and telling nothing. False when
// the picture cannot be made here (the main thread then does it, and tells why).
bool Prepare(Entry& e) {
  auto file = Resources::ResolveSilently(e.path, {".svg", ".png"});
  if (!file) return false;
  auto bytes = Resources::ReadBytes(*file);
  if (!bytes || bytes->size() > kMaxFileBytes) return false;
  const bool svg = file->extension() == ".svg";
  auto size = ImageDecode::RasterSize(*bytes, svg, e.scale);
  if (!size) return false;
  // A kept raster is read straight into the buffer the texture takes over: no surface, no copy.
  if (svg && RasterCache::FindPixels(*bytes, size->width, size->height, e.rgba)) {
    e.width = size->width;
    e.height = size->height;
    e.bytes = std::move(*bytes);
    return true;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* s = svg ? ImageLibrary::LoadSizedSvg(rw, size->width, size->height) : ImageLibrary::LoadPng(rw);
  SDL_RWclose(rw);
  if (s && svg) RasterCache::Store(*bytes, s);
  if (!s) return false;
  bool ok = s->w == size->width && s->h == size->height;
  SDL_Surface* rgba = !ok || s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (ok && rgba) {
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    e.rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(e.rgba.data() + row * static_cast<size_t>(y),
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    SDL_UnlockSurface(rgba);
    e.width = size->width;
    e.height = size->height;
    e.bytes = std::move(*bytes);
  }
  ok = ok && rgba;
  if (rgba && rgba != s) SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return ok;
}

int LoaderLoop(void*) {
  LoaderState& st = State();
  for (size_t i = 0;; ++i) {
    Entry work;
    {
      std::lock_guard<std::mutex> lock(st.mutex);
      while (i < st.entries.size() && st.entries[i].state != Entry::kQueued) ++i;  // the main thread took it over
      if (st.stopping || i >= st.entries.size()) {
        ++st.loadersDone;
        st.changed.notify_all();
        return 0;
      }
      st.entries[i].state = Entry::kWorking;
      work.path = st.entries[i].path;
      work.scale = st.entries[i].scale;
    }
    const bool made = Prepare(work);
    {
      std::lock_guard<std::mutex> lock(st.mutex);
      Entry& e = st.entries[i];
      e.state = Entry::kReady;
      if (made) {
        e.bytes = std::move(work.bytes);
        e.width = work.width;
        e.height = work.height;
        e.rgba = std::move(work.rgba);
        ++st.stats.prepared;
      }
    }
    st.changed.notify_all();
  }
}

void KeepList(LoaderState& st) {
  if (!st.folder.empty()) LaunchList::Keep(ListFile(st.folder), ListText(st.noted), st.keptList);
}

// Joins the loader and forgets every prepared picture; the list is not kept.
void Stop() {
  LoaderState& st = State();
  std::vector<SDL_Thread*> threads;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    st.stopping = true;
    threads.swap(st.threads);
  }
  st.changed.notify_all();
  for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
  std::lock_guard<std::mutex> lock(st.mutex);
  st.entries.clear();
  st.byPath.clear();
  st.noted.clear();
  st.notedPaths.clear();
  st.keptList.clear();
  st.folder.clear();
  st.started = false;
  st.stopping = false;
  st.loadersDone = 0;
}


}  // namespace

fs::path ListFile(const fs::path& folder) { return folder / "launch_pictures.txt"; }

void Start(const fs::path& folder) {
  LoaderState& st = State();
  if (WF_WEB || folder.empty() || st.started) return;
  st.started = true;
  st.stats = {};
  st.folder = folder;
  st.keptList = LaunchList::ReadKept(ListFile(folder));
  // A first launch (nothing kept yet) starts from the list shipped with the content.
  const std::string list = st.keptList.empty() ? LaunchList::ReadShipped(kShippedList) : st.keptList;
  for (Noted& n : ParseList(list)) {
    if (st.byPath.count(n.path)) continue;
    st.byPath[n.path] = st.entries.size();
    Entry e;
    e.path = std::move(n.path);
    e.scale = n.scale;
    st.entries.push_back(std::move(e));
  }
  st.stats.listed = static_cast<int>(st.entries.size());
  if (st.entries.empty()) return;
  // Without a thread every picture is simply decoded on the main thread.
  // Two loaders, each taking the next entry nobody has taken: a first launch rasterises most of its
  // pictures here while the window is made.
  for (int i = 0; i < kLoaders; ++i)
    if (SDL_Thread* t = SDL_CreateThread(LoaderLoop, "picture loader", nullptr)) st.threads.push_back(t);
  if (st.threads.empty()) {
    st.entries.clear();
    st.byPath.clear();
  }
}

TexturePtr Take(const std::string& path, std::string_view bytes, int width, int height) {
  LoaderState& st = State();
  if (!st.started) return nullptr;
  std::unique_lock<std::mutex> lock(st.mutex);
  auto it = st.byPath.find(path);
  if (it == st.byPath.end()) return nullptr;
  Entry& e = st.entries[it->second];
  st.changed.wait(lock, [&] { return e.state != Entry::kWorking; });
  if (e.state != Entry::kReady) {
    e.state = Entry::kDone;  // not reached yet: the caller decodes it now, the loader skips it
    return nullptr;
  }
  e.state = Entry::kDone;
  std::vector<uint8_t> rgba = std::move(e.rgba);
  const bool same = !rgba.empty() && e.width == width && e.height == height && e.bytes == bytes;
  e.bytes = {};
  if (!same) return nullptr;
  ++st.stats.taken;
  lock.unlock();
  return Texture::FromPixels(width, height, std::move(rgba));
}

void Note(const std::string& path, float scale) {
  LoaderState& st = State();
  if (!st.started || st.noted.size() >= kMaxEntries || path.size() > kMaxPathLength) return;
  if (path.find('\n') != std::string::npos || !st.notedPaths.insert(path).second) return;
  st.noted.push_back({path, scale});
}

void Finish() {
  LoaderState& st = State();
  if (!st.started) return;
  KeepList(st);
  Stop();
}

void WaitForLoader() {
  LoaderState& st = State();
  std::unique_lock<std::mutex> lock(st.mutex);
  st.changed.wait(lock, [&] { return st.loadersDone == static_cast<int>(st.threads.size()); });
}

Stats stats() {
  LoaderState& st = State();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.stats;
}

}  // namespace engine::LaunchPictures
