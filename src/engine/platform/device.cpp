/*
 * Keeps the app's focus, sleep setting, last opened address and clock override in one DeviceState
 * reached through D(). Focus changes are queued, and both hasFocus and the listeners see them when
 * DeliverFocusChanges runs; the other calls act at once through SDL or the system clock.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/platform_state.h"

namespace engine {

namespace {
struct DeviceState {
  bool focus = true;
  bool neverSleep = false;
  std::string lastURL;
  std::optional<int64_t> utcOverride;
  std::vector<bool> pendingFocus;
};
DeviceState& D() {
  static DeviceState d;
  static bool registered = [] {
    // Listeners go too: one left from a finished session (a test's) would be called on the next change.
    ProcessState::RegisterReset([] {
      D() = DeviceState{};
      Device::focusChanged().Clear();
    });
    return true;
  }();
  (void)registered;
  return d;
}

// The prefix must be given in lower case, as only the text's side is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

namespace DeviceInternal {
void QueueFocusChange(bool gained) { D().pendingFocus.push_back(gained); }
void DeliverFocusChanges() {
  // Taken out first, so a change queued by a listener waits for the next delivery.
  auto pending = std::move(D().pendingFocus);
  D().pendingFocus.clear();
  for (bool gained : pending) {
    // Repeats are dropped: with focus held, a queue of false, false, true raises two events.
    if (gained == D().focus) continue;
    D().focus = gained;
    Device::focusChanged()(gained);
  }
}
void ApplyNeverSleep() {
  // Before video is up only the flag is kept, so this has to run again afterwards for it to take
  // effect.
  if (!Platform().videoInitialised) return;
  if (D().neverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}
}  // namespace DeviceInternal

namespace Device {
Signal<bool>& focusChanged() {
  static Signal<bool> s;
  return s;
}
bool hasFocus() { return D().focus; }
void InjectFocusChange(bool gained) { DeviceInternal::QueueFocusChange(gained); }

void SetNeverSleep(bool on) {
  D().neverSleep = on;
  DeviceInternal::ApplyNeverSleep();
}
bool neverSleep() { return D().neverSleep; }

bool OpenURL(std::string_view url) {
  bool schemeOk = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
  size_t hostStart = schemeOk ? url.find("//") + 2 : 0;
  bool charsOk = url.size() < 4096;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) charsOk = false;
  bool hostOk = schemeOk && hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' &&
                url[hostStart] != '#';
  if (!schemeOk || !charsOk || !hostOk) {
    engine::Log::Warning("OpenURL refused: only plain http:// and https:// addresses are opened");
    return false;
  }
  // Recorded before the attempt, so it stays even if SDL fails to open it; a refused address
  // leaves the earlier one.
  D().lastURL = std::string(url);
  if (!Platform().window) return true;  // headless: recorded, not opened
  return SDL_OpenURL(D().lastURL.c_str()) == 0;
}
std::string lastOpenedURL() { return D().lastURL; }

int64_t UtcNowMillis() {
  // The override is a fixed time and does not advance by itself.
  if (D().utcOverride) return *D().utcOverride;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
void SetUtcOverride(std::optional<int64_t> millis) { D().utcOverride = millis; }

bool isMobile() { return false; }
std::string platformName() { return SDL_GetPlatform(); }
void Log(LogLevel level, std::string_view message) { engine::Log::Write(level, message); }
}  // namespace Device

}  // namespace engine
