// Device services: focus notifications, never-sleep, opening a web page, the UTC clock, the platform log.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/signal.h"

namespace engine::Device {
// Raised in the input phase when the window gains (true) or loses (false) focus.
Signal<bool>& focusChanged();
bool hasFocus();
// Keeps the screen from dimming or locking while on.
void SetNeverSleep(bool on);
bool neverSleep();
// Opens an http:// or https:// URL in the system browser; anything else (or a URL with spaces or control
// characters) is refused with a warning. Headless runs record the URL instead of opening it.
bool OpenURL(std::string_view url);
std::string lastOpenedURL();
// Milliseconds since 1970-01-01 UTC. Tests may pin it.
int64_t UtcNowMillis();
void SetUtcOverride(std::optional<int64_t> millis);
// Android or iOS: never on this build.
bool isMobile();
// "Linux", "Windows", "Mac OS X", ...
std::string platformName();
// The platform log (engine::Log underneath).
void Log(LogLevel level, std::string_view message);
// For tests: a focus change delivered in the next input phase exactly like the window's.
void InjectFocusChange(bool gained);
}  // namespace engine::Device
