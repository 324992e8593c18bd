/*
 * Builds materials from JSON resources and shares them through a cache keyed by resource path.
 * Load returns the cached object if there is one; otherwise it parses the text, fills in the
 * optional colour and texture, and stores the result.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprites.h"

namespace engine {

MaterialPtr Material::Create(Color color, TexturePtr texture) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

namespace Materials {
namespace {
// The first use also registers ClearCache with the process reset, so cached materials do not
// outlive it.
std::unordered_map<std::string, MaterialPtr>& Cache() {
  static std::unordered_map<std::string, MaterialPtr> c;
  static bool registered = [] {
    ProcessState::RegisterReset([] { Materials::ClearCache(); });
    return true;
  }();
  (void)registered;
  return c;
}
}  // namespace

MaterialPtr Load(std::string_view resourcePath) {
  std::string path(resourcePath);
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Warning("Material not found: " + path);
    return nullptr;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Material is not a JSON object: " + path);
    return nullptr;
  }
  auto m = Material::Create();
  m->resourcePath = path;
  // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
  // the name.
  m->name = path.substr(path.find_last_of('/') + 1);
  if (auto c = j.find("color"); c != j.end()) {
    if (c->is_array() && (c->size() == 3 || c->size() == 4) &&
        std::all_of(c->begin(), c->end(), [](auto& v) { return v.is_number(); })) {
      m->color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                  c->size() == 4 ? (*c)[3].get<float>() : 1.0f};
    } else {
      Log::Warning("Material color must be [r, g, b(, a)]: " + path);
    }
  }
  if (auto t = j.find("texture"); t != j.end() && t->is_string()) m->mainTexture = Sprites::LoadTexture(t->get<std::string>());
  // Only successes are stored, so a missing or malformed file is read again, with its warning, on
  // the next Load.
  cache[path] = m;
  return m;
}

void ClearCache() { Cache().clear(); }
}  // namespace Materials
}  // namespace engine
