#include "engine/ui/launch_glyphs.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/launch_list.h"
#include "engine/platform/web_switch.h"

namespace engine::LaunchGlyphs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "wreckfall launch glyphs 1";
// A launch's own first glyphs are a few hundred: anything longer or stranger is not a list.
constexpr size_t kMaxEntries = 4096;
// The home screen's glyphs, listed by a launch of the shipped content.
constexpr const char* kShippedList = "Launch/launch_glyphs";

using Key = std::tuple<int, bool, char32_t>;  // pixel size, bold, character

struct Entry {
  enum State { kQueued, kWorking, kReady, kDone };
  Key key;
  State state = kQueued;
  bool made = false;
  GlyphImage image;
};

struct LoaderState {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, stopping = false, loaderDone = false;
  SDL_Thread* thread = nullptr;
  fs::path folder;
  std::string keptList;
  std::vector<Entry> entries;  // in the order they were noted: one face after another
  std::map<Key, size_t> byKey;
  std::vector<Key> noted;  // this launch's, main thread only
  std::set<Key> notedKeys;
  Stats stats;
};

void Stop();

LoaderState& State() {
  static LoaderState s;
  static bool registered = (ProcessState::RegisterReset([] { Stop(); }), true);
  (void)registered;
  return s;
}

std::string ListText(const std::vector<Key>& list) {
  std::string text = std::string(kHeader) + "\n";
  char line[48];
  for (const Key& k : list) {
    std::snprintf(line, sizeof line, "%d %d %u\n", std::get<0>(k), std::get<1>(k) ? 1 : 0,
                  static_cast<unsigned>(std::get<2>(k)));
    text += line;
  }
  return text;
}

// Lines of "<pixel size> <bold 0|1> <code point>" after the header; a line that is not one is skipped.
std::vector<Key> ParseList(const std::string& text) {
  std::vector<Key> out;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return out;
  while (std::getline(in, line) && out.size() < kMaxEntries) {
    int size = 0, bold = -1;
    unsigned cp = 0;
    char extra = 0;
    if (std::sscanf(line.c_str(), "%d %d %u %c", &size, &bold, &cp, &extra) != 3) continue;
    if (size < 1 || size > 512 || (bold != 0 && bold != 1) || cp == 0 || cp > 0x10FFFF) continue;
    out.emplace_back(size, bold == 1, static_cast<char32_t>(cp));
  }
  return out;
}

// The loader: one face open at a time, in list order; it touches no engine object and tells nothing.
int LoaderLoop(void*) {
  LoaderState& st = State();
  void* face = nullptr;
  std::pair<int, bool> faceKey{0, false};
  for (size_t i = 0;; ++i) {
    Key key;
    {
      std::lock_guard<std::mutex> lock(st.mutex);
      while (i < st.entries.size() && st.entries[i].state != Entry::kQueued) ++i;  // the main thread took it over
      if (st.stopping || i >= st.entries.size()) break;
      st.entries[i].state = Entry::kWorking;
      key = st.entries[i].key;
    }
    const std::pair<int, bool> want{std::get<0>(key), std::get<1>(key)};
    if (!face || want != faceKey) {
      FontFaces::Close(face);
      face = FontFaces::Open(want.first, want.second);
      faceKey = want;
    }
    GlyphImage image;
    const bool made = face != nullptr;
    if (made) FontFaces::Make(face, std::get<2>(key), image);
    {
      std::lock_guard<std::mutex> lock(st.mutex);
      Entry& e = st.entries[i];
      e.state = Entry::kReady;
      e.made = made;
      if (made) {
        e.image = std::move(image);
        ++st.stats.prepared;
      }
    }
    st.changed.notify_all();
  }
  FontFaces::Close(face);
  std::lock_guard<std::mutex> lock(st.mutex);
  st.loaderDone = true;
  st.changed.notify_all();
  return 0;
}

void KeepList(LoaderState& st) {
  if (!st.folder.empty()) LaunchList::Keep(ListFile(st.folder), ListText(st.noted), st.keptList);
}

// Joins the loader and forgets every prepared glyph; the list is not kept.
void Stop() {
  LoaderState& st = State();
  SDL_Thread* thread;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    st.stopping = true;
    thread = st.thread;
    st.thread = nullptr;
  }
  st.changed.notify_all();
  if (thread) SDL_WaitThread(thread, nullptr);
  std::lock_guard<std::mutex> lock(st.mutex);
  st.entries.clear();
  st.byKey.clear();
  st.noted.clear();
  st.notedKeys.clear();
  st.keptList.clear();
  st.folder.clear();
  st.started = false;
  st.stopping = false;
  st.loaderDone = false;
}


}  // namespace

fs::path ListFile(const fs::path& folder) { return folder / "launch_glyphs.txt"; }

void Start(const fs::path& folder) {
  LoaderState& st = State();
  if (WF_WEB || folder.empty() || st.started) return;
  st.started = true;
  st.stats = {};
  st.folder = folder;
  st.keptList = LaunchList::ReadKept(ListFile(folder));
  // A first launch (nothing kept yet) starts from the list shipped with the content.
  for (const Key& k : ParseList(st.keptList.empty() ? LaunchList::ReadShipped(kShippedList) : st.keptList)) {
    if (st.byKey.count(k)) continue;
    st.byKey[k] = st.entries.size();
    Entry e;
    e.key = k;
    st.entries.push_back(std::move(e));
  }
  st.stats.listed = static_cast<int>(st.entries.size());
  // The files are found here: the loader only opens faces. Without a thread (or a font) every glyph is
  // simply rasterised on the main thread.
  if (!st.entries.empty() && FontFaces::PrepareFiles()) st.thread = SDL_CreateThread(LoaderLoop, "glyph loader", nullptr);
  if (!st.thread) {
    st.entries.clear();
    st.byKey.clear();
  }
}

bool Take(int pixelSize, bool bold, char32_t c, GlyphImage& out) {
  LoaderState& st = State();
  if (!st.started) return false;
  std::unique_lock<std::mutex> lock(st.mutex);
  auto it = st.byKey.find(Key{pixelSize, bold, c});
  if (it == st.byKey.end()) return false;
  Entry& e = st.entries[it->second];
  st.changed.wait(lock, [&] { return e.state != Entry::kWorking; });
  const bool made = e.state == Entry::kReady && e.made;
  e.state = Entry::kDone;  // taken, or not reached yet: the caller rasterises it now and the loader skips it
  if (!made) return false;
  out = std::move(e.image);
  e.image = {};
  ++st.stats.taken;
  return true;
}

void Note(int pixelSize, bool bold, char32_t c) {
  LoaderState& st = State();
  if (!st.started || st.noted.size() >= kMaxEntries) return;
  Key k{pixelSize, bold, c};
  if (st.notedKeys.insert(k).second) st.noted.push_back(k);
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
  st.changed.wait(lock, [&] { return !st.thread || st.loaderDone; });
}

Stats stats() {
  LoaderState& st = State();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.stats;
}

}  // namespace engine::LaunchGlyphs
