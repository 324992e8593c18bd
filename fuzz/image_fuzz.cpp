// Fuzzes the picture loaders through the game's own path: the input is written as a sprite file (SVG or
// PNG, picked by the first byte) in a scratch content folder and loaded by resource path, as content is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image_decode.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("wf-image-fuzz-" + std::to_string(getpid()));
    fs::create_directories(p);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetRoots({p});
    return p;
  }();
  if (size == 0) return 0;
  const bool svg = data[0] & 1;
  std::error_code ec;
  fs::remove(root / "picture.svg", ec);
  fs::remove(root / "picture.png", ec);
  std::ofstream(root / (svg ? "picture.svg" : "picture.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  engine::Sprites::ClearCache();
  engine::Resources::ClearCache();
  if (auto tex = engine::Sprites::LoadTexture("picture")) {
    if (tex->width() <= 0 || tex->height() <= 0 || tex->width() > engine::ImageDecode::kMaxSide ||
        tex->height() > engine::ImageDecode::kMaxSide)
      std::abort();
  }
  return 0;
}
