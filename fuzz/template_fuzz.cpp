// Fuzzes object templates through the game's own path: the reader, then instantiation with every
// component type of the game registered, a frame, and destruction. Only crashes and sanitizer reports count.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/bootstrap.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool booted = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    wreckfall::app::BootOptions options;
    wreckfall::app::BootGame(options);
    return true;
  }();
  (void)booted;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto t = engine::Templates::Parse(text, "fuzz");
  if (!t) return 0;
  if (engine::GameObject* g = engine::Instantiate(*t)) {
    engine::Engine::Get().RunFrame();
    engine::DestroyImmediate(g);
  }
  return 0;
}
