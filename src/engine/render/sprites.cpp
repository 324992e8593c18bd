#include "engine/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>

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

namespace engine {

namespace fs = std::filesystem;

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
  std::unordered_map<std::string, std::shared_ptr<SpriteFile>> files;  // by resource path
  std::unordered_map<uint64_t, std::weak_ptr<Sprite>> runtime;
  std::unordered_map<const Sprite*, uint64_t> runtimeIds;
  uint64_t nextRuntimeId = 1;
};
Cache& TheCache() {
  static Cache c;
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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto tex = Texture::Create(rgba->w, rgba->h, name);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4, tex->rawData() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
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
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Sprite sidecar is not valid JSON: " + path);
    return sc;
  }
  if (!j.contains("pixelsPerUnit") && !j.contains("pivot") && !j.contains("rects") && !j.contains("filter")) return sc;
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    float v = it->is_number() ? it->get<float>() : -1;
    if (v > 0 && std::isfinite(v) && v <= 10000) sc.ppu = v;
    else Log::Warning("Sprite sidecar pixelsPerUnit must be a positive number: " + path);
  }
  if (auto it = j.find("pivot"); it != j.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      sc.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else Log::Warning("Sprite sidecar pivot must be [x, y]: " + path);
  }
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
      if (ok && v[2] > 0 && v[3] > 0 && name.find('#') == std::string::npos) sc.rects[name] = v;
      else Log::Warning("Sprite sidecar rect \"" + name + "\" must be [x, y, w, h] with a positive size: " + path);
    }
  }
  return sc;
}

// The size a picture rasterises at by itself, read from its root element when that gives plain pixel
// numbers; anything else (units, percentages, no size) answers nothing and the picture is rasterised to learn it.
std::optional<std::pair<int, int>> NaturalSvgSize(const std::string& bytes) {
  size_t open = bytes.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  size_t close = bytes.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  std::string_view tag(bytes.data() + open, close - open);
  auto attr = [&](std::string_view name) -> std::optional<int> {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
      char before = tag[at - 1];
      if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
      size_t q = at + name.size();
      if (q + 1 >= tag.size() || tag[q] != '=' || (tag[q + 1] != '"' && tag[q + 1] != '\'')) return std::nullopt;
      size_t end = tag.find(tag[q + 1], q + 2);
      if (end == std::string_view::npos) return std::nullopt;
      std::string v(tag.substr(q + 2, end - q - 2));
      if (v.size() > 2 && v.ends_with("px")) v.resize(v.size() - 2);
      if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789.") != std::string::npos ||
          std::count(v.begin(), v.end(), '.') > 1 || v.front() == '.' || v.back() == '.')
        return std::nullopt;
      double d = std::strtod(v.c_str(), nullptr);
      if (!(d > 0) || d > kMaxTextureSide * 64.0) return std::nullopt;
      return static_cast<int>(std::ceil(static_cast<float>(d)));
    }
    return std::nullopt;
  };
  auto w = attr("width"), h = attr("height");
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

SDL_Surface* Rasterise(const std::string& bytes, bool svg, float scale, const std::string& path) {
  const bool resized = svg && std::fabs(scale - 1.0f) >= 1e-4f;
  auto natural = resized ? NaturalSvgSize(bytes) : std::nullopt;
  SDL_RWops* rw = nullptr;
  int sw = 0, sh = 0;
  if (natural) {
    sw = natural->first;
    sh = natural->second;
  } else {
    rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = svg ? IMG_LoadSVG_RW(rw) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!s || !resized) return s;
    sw = s->w;
    sh = s->h;
    SDL_FreeSurface(s);
  }
  double w = std::round(sw * static_cast<double>(scale)), h = std::round(sh * static_cast<double>(scale));
  if (w > kMaxTextureSide || h > kMaxTextureSide) {
    Log::Warning("Sprite too large at its pixels per unit, drawn smaller: " + path);
    double k = kMaxTextureSide / std::max(w, h);
    w = std::floor(w * k);
    h = std::floor(h * k);
  }
  rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
  SDL_RWclose(rw);
  return s;
}

std::shared_ptr<SpriteFile> LoadFile(const std::string& path) {
  auto& cache = TheCache();
  if (auto it = cache.files.find(path); it != cache.files.end()) return it->second;
  auto file = Resources::Resolve(path, {".svg", ".png"});
  if (!file) {
    Log::Warning("Sprite not found: " + path);
    return nullptr;
  }
  auto bytes = ReadFile(*file);
  if (!bytes || bytes->size() > (64u << 20)) {
    Log::Warning("Sprite file unreadable: " + path);
    return nullptr;
  }
  bool svg = file->extension() == ".svg";
  Sidecar sc = ReadSidecar(*file, path);
  float scale = svg ? sc.ppu / 100.0f : 1.0f;
  SDL_Surface* surf = Rasterise(*bytes, svg, scale, path);
  if (!surf) {
    Log::Warning("Sprite could not be decoded: " + path + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  if (surf->w > kMaxTextureSide || surf->h > kMaxTextureSide) {
    SDL_FreeSurface(surf);
    Log::Warning("Sprite larger than " + std::to_string(kMaxTextureSide) + " pixels refused: " + path);
    return nullptr;
  }
  std::string stem = file->stem().string();
  auto tex = SurfaceToTexture(surf, stem);
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  tex->SetFilterMode(sc.filter);

  auto sf = std::make_shared<SpriteFile>();
  sf->texture = tex;
  const float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  if (sc.rects.empty()) {
    auto s = Sprite::Create(tex, sc.pivot, sc.ppu);
    s->SetName(stem);
    SpriteLoader::SetPath(*s, path);
    sf->sprites.push_back(s);
  } else {
    for (auto& [name, r] : sc.rects) {
      Rect px{std::round(r[0] * scale), 0, std::round(r[2] * scale), std::round(r[3] * scale)};
      px.y = H - std::round(r[1] * scale) - px.height;  // drawn top-down, stored bottom-up
      if (px.x < 0 || px.y < 0 || px.x + px.width > W || px.y + px.height > H)
        Log::Warning("Sprite rect \"" + name + "\" reaches outside " + path + "; clipped");
      auto s = Sprite::Create(tex, px, sc.pivot, sc.ppu);
      s->SetName(name);
      SpriteLoader::SetPath(*s, path + "#" + name);
      sf->sprites.push_back(s);
    }
  }
  cache.files[path] = sf;
  return sf;
}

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
  if (resourcePath.starts_with(kRuntimePrefix)) return FindRuntime(resourcePath);
  std::string_view filePart = resourcePath, rectName;
  if (auto hash = resourcePath.find('#'); hash != std::string_view::npos) {
    filePart = resourcePath.substr(0, hash);
    rectName = resourcePath.substr(hash + 1);
  }
  auto sf = LoadFile(std::string(filePart));
  if (!sf || sf->sprites.empty()) return nullptr;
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
    std::string path = folder.empty() ? file.stem().string() : folder + "/" + file.stem().string();
    if (auto sf = LoadFile(path)) out.insert(out.end(), sf->sprites.begin(), sf->sprites.end());
  }
  return out;
}

TexturePtr LoadTexture(std::string_view resourcePath) {
  std::string_view filePart = resourcePath.substr(0, resourcePath.find('#'));
  auto sf = LoadFile(std::string(filePart));
  return sf ? sf->texture : nullptr;
}

std::string PathOf(const SpritePtr& sprite) {
  if (!sprite) return {};
  if (!sprite->resourcePath().empty()) return sprite->resourcePath();
  auto& cache = TheCache();
  if (auto it = cache.runtimeIds.find(sprite.get()); it != cache.runtimeIds.end()) {
    auto r = cache.runtime.find(it->second);
    if (r != cache.runtime.end() && r->second.lock() == sprite) return kRuntimePrefix + std::to_string(it->second);
  }
  if (cache.runtime.size() > 1024) {  // forget sprites that are gone
    std::erase_if(cache.runtime, [](auto& kv) { return kv.second.expired(); });
    std::erase_if(cache.runtimeIds, [&](auto& kv) { return !cache.runtime.contains(kv.second); });
  }
  uint64_t id = cache.nextRuntimeId++;
  cache.runtime[id] = sprite;
  cache.runtimeIds[sprite.get()] = id;
  return kRuntimePrefix + std::to_string(id);
}

void ClearCache() {
  auto& c = TheCache();
  c.files.clear();
  c.runtime.clear();
  c.runtimeIds.clear();
}

}  // namespace Sprites
}  // namespace engine
