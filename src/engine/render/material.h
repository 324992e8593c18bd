// Materials: a colour and an optional texture shared by mesh renderers. By resource path a material is a
// JSON file {"color": [r, g, b, a], "texture": "Folder/sprite"}.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  static std::shared_ptr<Material> Create(Color color = Color::White(), TexturePtr texture = nullptr);
  Color color = Color::White();
  TexturePtr mainTexture;
  std::string name;
  std::string resourcePath;  // set when loaded
};
using MaterialPtr = std::shared_ptr<Material>;

namespace Materials {
// Cached (the same object for the same path); nullptr with a warning if missing or malformed.
MaterialPtr Load(std::string_view resourcePath);
void ClearCache();
}  // namespace Materials

}  // namespace engine
