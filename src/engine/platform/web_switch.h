// The one switch between the native and the browser build. Everything that differs in the browser
// (the coroutine header, float text conversions, the font files, the main loop) tests WF_WEB.
#pragma once

#if defined(__EMSCRIPTEN__)
#define WF_WEB 1
#else
#define WF_WEB 0
#endif

namespace engine {
// Part of every build id that results and replays carry: floating point differs between the two.
constexpr const char* kPlatformName = WF_WEB ? "wasm32" : "native";
}  // namespace engine
