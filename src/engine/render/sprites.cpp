/*
 * Turns resource paths into shared sprites and sprites back into paths. LoadFile does the main
 * work: it resolves the file, reads its sidecar, obtains the pixels, cuts the sprites and caches
 * the result, and Load, LoadAll and LoadTexture all go through it. Sprites made in code have no
 * path, so PathOf numbers them and Load finds them again by that number. Both kinds live in one
 * process-wide Cache that ClearCache empties.
 */
#include "engine/render/sprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image_decode.h"
#include "engine/render/launch_pictures.h"

namespace engine {

namespace fs = std::filesystem;

// Sprite names this struct as a friend, so the loader can set resourcePath_ without a public
// setter.
struct SpriteLoader {
  static void SetPath(Sprite& s, std::string p) { s.resourcePath_ = std::move(p); }
};

namespace {

constexpr int kMaxTextureSide = 8192;
constexpr const char* kRuntimePrefix = "@sprite:";

struct SpriteFile {
  TexturePtr texture;
  std::vector<SpritePtr> sprites;  // by name
};

struct Cache {
  // Holds its files strongly, so a loaded texture stays in memory until ClearCache even when no
  // one uses it.
  std::unordered_map<std::string, std::shared_ptr<SpriteFile>> files;  // by resource path
  // Weak, so numbering a sprite made in code does not keep it alive.
  std::unordered_map<uint64_t, std::weak_ptr<Sprite>> runtime;
  std::unordered_map<const Sprite*, uint64_t> runtimeIds;
  uint64_t nextRuntimeId = 1;
};
Cache& TheCache() {
  static Cache c;
  // A static initialiser runs once, so the reset hook is registered on first use and not again on
  // later calls.
  static bool registered = [] {
    ProcessState::RegisterReset([] { Sprites::ClearCache(); });
    return true;
  }();
  (void)registered;
  return c;
}

// Mounted content (a folder or a zip pack), never the host file system.
std::optional<std::string> ReadFile(const fs::path& p) { return Resources::ReadBytes(p); }

TexturePtr SurfaceToTexture(SDL_Surface* surf, const std::string& name) {
  // Cached pictures come back as RGBA32 already: no copy for those.
  const bool converted = surf->format->format != SDL_PIXELFORMAT_RGBA32;
  SDL_Surface* rgba = converted ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0) : surf;
  if (!rgba) return nullptr;
  auto tex = Texture::Create(rgba->w, rgba->h, name);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may include padding, while the texture's rows are
  // packed at width × 4 bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4, tex->rawData() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  if (converted) SDL_FreeSurface(rgba);
  tex->Apply();
  return tex;
}

struct Sidecar {
  float ppu = 100;
  Vec2 pivot{0.5f, 0.5f};
  FilterMode filter = FilterMode::Bilinear;
  std::map<std::string, std::array<float, 4>> rects;
};

// A sidecar sits next to the picture with the same stem. A JSON file there that is not a sidecar (an object
// template of the same name) is left alone.
Sidecar ReadSidecar(const fs::path& picture, const std::string& path) {
  Sidecar sc;
  fs::path side = picture;
  side.replace_extension(".json");
  if (!Resources::IsFile(side)) return sc;
  auto text = ReadFile(side);
  if (!text) return sc;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Sprite sidecar is not valid JSON: " + path);
    return sc;
  }
  if (!j.contains("pixelsPerUnit") && !j.contains("pivot") && !j.contains("rects") && !j.contains("filter")) return sc;
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    // A value that is not a number becomes -1 and so ends in the same warning as zero, negative or
    // above 10000; the default of 100 then stays.
    float v = it->is_number() ? it->get<float>() : -1;
    if (v > 0 && std::isfinite(v) && v <= 10000) sc.ppu = v;
    else Log::Warning("Sprite sidecar pixelsPerUnit must be a positive number: " + path);
  }
  if (auto it = j.find("pivot"); it != j.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      sc.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else Log::Warning("Sprite sidecar pivot must be [x, y]: " + path);
  }
  // Any string other than "point" means bilinear; a value that is not a string is ignored without
  // a warning.
  if (auto it = j.find("filter"); it != j.end() && it->is_string())
    sc.filter = it->get<std::string>() == "point" ? FilterMode::Point : FilterMode::Bilinear;
  if (auto it = j.find("rects"); it != j.end() && it->is_object()) {
    for (auto& [name, r] : it->items()) {
      bool ok = r.is_array() && r.size() == 4;
      std::array<float, 4> v{};
      for (size_t i = 0; ok && i < 4; ++i) {
        ok = r[i].is_number();
        if (ok) v[i] = r[i].get<float>();
        ok = ok && std::isfinite(v[i]);
      }
      // A bad rect is skipped and the others are kept. '#' is refused in names because it
      // separates file from rect in a resource path.
      if (ok && v[2] > 0 && v[3] > 0 && name.find('#') == std::string::npos) sc.rects[name] = v;
      else Log::Warning("Sprite sidecar rect \"" + name + "\" must be [x, y, w, h] with a positive size: " + path);
    }
  }
  return sc;
}

// Returns the cached file or loads it. Failures are not cached, so asking again for a missing or
// refused file searches and warns again.
std::shared_ptr<SpriteFile> LoadFile(const std::string& path) {
  auto& cache = TheCache();
  if (auto it = cache.files.find(path); it != cache.files.end()) return it->second;
  auto file = Resources::Resolve(path, {".svg", ".png"});
  if (!file) {
    Log::Warning("Sprite not found: " + path);
    return nullptr;
  }
  auto bytes = ReadFile(*file);
  // The limit is 64 MB of file data, checked before anything is decoded.
  if (!bytes || bytes->size() > (64u << 20)) {
    Log::Warning("Sprite file unreadable: " + path);
    return nullptr;
  }
  bool svg = file->extension() == ".svg";
  Sidecar sc = ReadSidecar(*file, path);
  // At 200 pixels per unit the scale is 2: an SVG 300 wide becomes 600 pixels, and 600 / 200 is
  // still 3 world units. A PNG is not resampled.
  float scale = svg ? sc.ppu / 100.0f : 1.0f;
  std::string stem = file->stem().string();
  LaunchPictures::Note(path, scale);
  TexturePtr tex;
  // At launch the picture may be waiting, decoded already by the loader thread.
  if (auto size = ImageDecode::RasterSize(*bytes, svg, scale)) tex = LaunchPictures::Take(path, *bytes, size->width, size->height);
  if (tex) {
    tex->SetName(stem);
    tex->Apply();
  } else {
    SDL_Surface* surf = ImageDecode::Decode(*bytes, svg, scale, path);
    if (!surf) return nullptr;
    if (surf->w > kMaxTextureSide || surf->h > kMaxTextureSide) {
      SDL_FreeSurface(surf);
      Log::Warning("Sprite larger than " + std::to_string(kMaxTextureSide) + " pixels refused: " + path);
      return nullptr;
    }
    tex = SurfaceToTexture(surf, stem);
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
  }
  // Set after both ways of getting the texture have met, so the sidecar's filter applies to
  // either.
  tex->SetFilterMode(sc.filter);

  auto sf = std::make_shared<SpriteFile>();
  sf->texture = tex;
  const float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  // This is also the result when every rect in the sidecar was rejected: one sprite over the whole
  // texture.
  if (sc.rects.empty()) {
    auto s = Sprite::Create(tex, sc.pivot, sc.ppu);
    s->SetName(stem);
    SpriteLoader::SetPath(*s, path);
    sf->sprites.push_back(s);
  } else {
    for (auto& [name, r] : sc.rects) {
      Rect px{std::round(r[0] * scale), 0, std::round(r[2] * scale), std::round(r[3] * scale)};
      // With H = 256 and scale 1, the rect [0, 32, 64, 64] gives y = 256 - 32 - 64 = 160.
      px.y = H - std::round(r[1] * scale) - px.height;  // drawn top-down, stored bottom-up
      if (px.x < 0 || px.y < 0 || px.x + px.width > W || px.y + px.height > H)
        Log::Warning("Sprite rect \"" + name + "\" reaches outside " + path + "; clipped");
      auto s = Sprite::Create(tex, px, sc.pivot, sc.ppu);
      s->SetName(name);
      SpriteLoader::SetPath(*s, path + "#" + name);
      sf->sprites.push_back(s);
    }
  }
  // Stored only once complete, so a load that gave up earlier leaves no half-built entry behind.
  cache.files[path] = sf;
  return sf;
}

// Reads the decimal number after the prefix and looks it up. Anything but digits gives nullptr, as
// does a sprite that has since been destroyed. A bare prefix reads as 0, which matches nothing
// because ids start at 1.
SpritePtr FindRuntime(std::string_view ref) {
  auto& cache = TheCache();
  uint64_t id = 0;
  for (char c : ref.substr(std::string_view(kRuntimePrefix).size())) {
    if (c < '0' || c > '9') return nullptr;
    id = id * 10 + static_cast<uint64_t>(c - '0');
  }
  auto it = cache.runtime.find(id);
  return it == cache.runtime.end() ? nullptr : it->second.lock();
}

}  // namespace

namespace Sprites {

SpritePtr Load(std::string_view resourcePath) {
  if (resourcePath.empty()) return nullptr;
  // Tested before the split at '#', since such a reference names no file.
  if (resourcePath.starts_with(kRuntimePrefix)) return FindRuntime(resourcePath);
  std::string_view filePart = resourcePath, rectName;
  if (auto hash = resourcePath.find('#'); hash != std::string_view::npos) {
    filePart = resourcePath.substr(0, hash);
    rectName = resourcePath.substr(hash + 1);
  }
  auto sf = LoadFile(std::string(filePart));
  if (!sf || sf->sprites.empty()) return nullptr;
  // Both "sheet" and "sheet#" end here; the rects came from a sorted map, so the front is the
  // first by name.
  if (rectName.empty()) return sf->sprites.front();
  for (auto& s : sf->sprites)
    if (s->name() == rectName) return s;
  Log::Warning("Sprite sheet has no rect \"" + std::string(rectName) + "\": " + std::string(filePart));
  return nullptr;
}

std::vector<SpritePtr> LoadAll(std::string_view folderPath, bool* folderFound) {
  std::vector<SpritePtr> out;
  std::string folder(folderPath);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folderFound) {
    *folderFound = false;
    *folderFound = Resources::IsFolder(folder);
  }
  for (auto& file : Resources::ListFolder(folder, {".svg", ".png"})) {
    // The extension is dropped to match the keys LoadFile caches under, so files loaded earlier by
    // path are shared and not read twice.
    std::string path = folder.empty() ? file.stem().string() : folder + "/" + file.stem().string();
    if (auto sf = LoadFile(path)) out.insert(out.end(), sf->sprites.begin(), sf->sprites.end());
  }
  return out;
}

TexturePtr LoadTexture(std::string_view resourcePath) {
  // Without a '#', find returns npos and substr keeps the whole path.
  std::string_view filePart = resourcePath.substr(0, resourcePath.find('#'));
  auto sf = LoadFile(std::string(filePart));
  return sf ? sf->texture : nullptr;
}

// Gives the resource path if there is one, otherwise a reference such as "@sprite:7", which is
// repeated on later calls for the same sprite until the cache is cleared.
std::string PathOf(const SpritePtr& sprite) {
  if (!sprite) return {};
  if (!sprite->resourcePath().empty()) return sprite->resourcePath();
  auto& cache = TheCache();
  if (auto it = cache.runtimeIds.find(sprite.get()); it != cache.runtimeIds.end()) {
    auto r = cache.runtime.find(it->second);
    // The id was found by bare address, so it counts only if its weak reference still leads to
    // this very sprite.
    if (r != cache.runtime.end() && r->second.lock() == sprite) return kRuntimePrefix + std::to_string(it->second);
  }
  if (cache.runtime.size() > 1024) {  // forget sprites that are gone
    std::erase_if(cache.runtime, [](auto& kv) { return kv.second.expired(); });
    // Must follow the purge above, because it drops the ids whose entry that purge removed. Live
    // sprites keep theirs, so the map can grow past 1024.
    std::erase_if(cache.runtimeIds, [&](auto& kv) { return !cache.runtime.contains(kv.second); });
  }
  uint64_t id = cache.nextRuntimeId++;
  cache.runtime[id] = sprite;
  cache.runtimeIds[sprite.get()] = id;
  return kRuntimePrefix + std::to_string(id);
}

// nextRuntimeId is not reset, so a reference handed out before the clear finds nothing instead of
// a newer sprite. Sprites still held elsewhere live on through their shared pointers.
void ClearCache() {
  auto& c = TheCache();
  c.files.clear();
  c.runtime.clear();
  c.runtimeIds.clear();
}

}  // namespace Sprites
}  // namespace engine
