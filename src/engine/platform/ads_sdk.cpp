/*
 * Plays the part of an ad network inside the process. The public calls change one shared State and
 * owe their callers events; AdSystem::OnFrameBegin pays these at the start of a frame: first the
 * queue filled by Later, then the answers to loads that are due, then the reward and pointer input
 * of the full-screen card. Drawing is separate: Draw runs in the screen pass and reads the same
 * state. Install hooks both into the engine, and as InitializeSdk and Load each call it, either
 * may come first. A unit moves from Idle to Loading to Ready, and falls back to Idle on a failed
 * load or a full-screen show.
 */
#include "engine/platform/ads_sdk.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/ads_card.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"

namespace engine::AdSdk {

const char* ToString(Format format) {
  switch (format) {
    case Format::Interstitial: return "INTER";
    case Format::Rewarded: return "REWARDED";
    case Format::Banner: return "BANNER";
    case Format::AppOpen: return "APPOPEN";
  }
  return "UNKNOWN";
}

namespace {

constexpr const char* kNetworkName = "Wreckfall House Ads";

enum class UnitState { Idle, Loading, Ready };
struct Unit {
  UnitState state = UnitState::Idle;
  // Real time on the Now() clock from which AnswerLoads settles the load; it has meaning only
  // while the state is Loading.
  double answerAt = 0;
};
struct BannerSlot {
  BannerPosition position = BannerPosition::BottomCenter;
  Color background;
  bool visible = false;
  size_t creative = 0;
};
struct OnScreen {
  Format format;
  std::string unit;
  size_t creative = 0;
  double shownAt = 0;
  bool rewardGranted = false;
  // Built once in Show, so the click, reward and hidden events report the same creative and
  // revenue even if Configure runs meanwhile.
  AdInfo info;
};

struct State {
  Settings settings;
  uint64_t rng = 1;
  std::string sdkKey;
  bool started = false, ready = false;
  int initializations = 0;
  // Keyed by format and unit name, so the same name used for two formats gives two independent
  // units.
  std::map<std::pair<int, std::string>, Unit, std::less<>> units;
  std::map<std::string, BannerSlot, std::less<>> banners;
  std::vector<std::function<void()>> pending;  // delivered at the next frame start
  std::optional<OnScreen> onScreen;
  // Saved by UpdateCard when it switches the UI off; stale while coverUI is still set.
  bool eventSystemWasOn = true;
  bool coverUI = false;  // the UI goes under the card at the next frame start
  std::vector<AdCard::Creative> creatives;
  bool creativesRead = false;
  bool installed = false;
};
State& S() {
  static State s;
  return s;
}
std::array<Events, 4>& AllEvents() {
  static std::array<Events, 4> e;
  return e;
}
Signal<>& InitializedSignal() {
  static Signal<> s;
  return s;
}
// The UI is handed back before the state is wiped, but only if the card really took it: with
// coverUI still set the event system was not switched off yet.
[[maybe_unused]] const bool kResetRegistered = (ProcessState::RegisterReset([] {
  if (S().onScreen && !S().coverUI) EventSystem::SetEnabled(S().eventSystemWasOn);
  S() = State{};
  for (Events& e : AllEvents()) e = Events{};
  InitializedSignal().Clear();
}), true);

double Now() { return Time::realtimeSinceStartup(); }

// splitmix64: a private stream, so the ads never move the game's own random numbers.
double NextUnit() {
  uint64_t z = (S().rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a fill rate
  // of 1 fills every load and a rate of 0 fills none.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

const std::vector<AdCard::Creative>& Creatives() {
  State& s = S();
  if (!s.creativesRead) {
    // Set before the read, so a missing or broken file is not tried again on every call. Entries
    // read before an error are kept.
    s.creativesRead = true;
    try {
      if (auto text = Resources::LoadText("UI/Ads/creatives")) {
        auto j = nlohmann::json::parse(*text);
        for (auto& c : j.at("creatives"))
          s.creatives.push_back({c.value("id", ""), c.value("title", ""), c.value("line", ""), c.value("art", ""),
                                 c.value("call", "PLAY")});
      }
    } catch (const std::exception& e) {
      Log::Warning(std::string("Ad creatives unreadable: ") + e.what());
    }
    // Keeps the list from being empty, which PickCreative (n - 1) and the index 0 in AnswerLoads
    // rely on.
    if (s.creatives.empty()) s.creatives.push_back({"wreckfall", "WRECKFALL", "Crash harder.", "", "PLAY"});
  }
  return s.creatives;
}
size_t PickCreative() {
  size_t n = Creatives().size();
  // With 3 creatives a draw of 0.7 gives 2.1 and so index 2; the min guards against the product
  // rounding up to n.
  return std::min(n - 1, static_cast<size_t>(NextUnit() * static_cast<double>(n)));
}

AdInfo InfoFor(Format format, std::string_view unit, size_t creative) {
  AdInfo info;
  info.adUnitIdentifier = std::string(unit);
  info.adFormat = ToString(format);
  info.networkName = kNetworkName;
  info.networkPlacement = std::string(unit);
  info.creativeIdentifier = Creatives()[creative].id;
  info.revenue = S().settings.revenuePerImpression;
  return info;
}

void Later(std::function<void()> fn) { S().pending.push_back(std::move(fn)); }

// For a rewarded ad this is the time to the reward, not to the close button, which closeButtonUp
// reports as up from the start.
float CloseDelay(Format format) {
  return format == Format::Rewarded ? S().settings.rewardedDuration : S().settings.interstitialCloseDelay;
}

float SecondsShown() { return S().onScreen ? static_cast<float>(Now() - S().onScreen->shownAt) : 0; }

void CloseCard() {
  State& s = S();
  if (!s.onScreen) return;
  // The card is moved out and cleared before the event is raised, so a hidden listener can show
  // the next ad and the strings passed to it stay alive.
  OnScreen shown = std::move(*s.onScreen);
  s.onScreen.reset();
  if (s.coverUI) s.coverUI = false;
  else EventSystem::SetEnabled(s.eventSystemWasOn);
  events(shown.format).hidden(shown.unit, shown.info);
}

void ClickCard() {
  const OnScreen& shown = *S().onScreen;
  events(shown.format).clicked(shown.unit, shown.info);
  // The ad's page opens outside the game: the app loses focus and gets it back.
  Device::InjectFocusChange(false);
  // Device queues both changes and delivers them in order, so a focused app hears the loss and
  // then the return.
  Device::InjectFocusChange(true);
}

// A pointer lifted this frame, if any.
std::optional<Vec2> Release() {
  if (Input::GetMouseButtonUp(0)) return Input::mousePosition();
  // Touches that stem from the mouse are passed over, as the button test above has already covered
  // them.
  for (const Touch& t : Input::touches())
    if (!t.fromMouse && t.phase == TouchPhase::Ended) return t.position;
  return std::nullopt;
}

void AnswerLoads() {
  State& s = S();
  double now = Now();
  for (auto& [key, unit] : s.units) {
    // The small tolerance stops floating-point rounding from pushing an answer that is due now
    // into the next frame.
    if (unit.state != UnitState::Loading || now + 1e-9 < unit.answerAt) continue;
    Format format = static_cast<Format>(key.first);
    const std::string& id = key.second;
    // The state changes before the event is raised, so a loadFailed listener can call Load at once
    // and find the unit Idle. That retry is answered in a later frame at the earliest.
    if (NextUnit() < s.settings.fillRate) {
      unit.state = UnitState::Ready;
      // The creative is picked when the ad is shown, so until then the info names the first one.
      events(format).loaded(id, InfoFor(format, id, 0));
    } else {
      unit.state = UnitState::Idle;
      events(format).loadFailed(id, {204, "NoFill", "No ad to show for this unit right now"});
    }
  }
}

void UpdateCard() {
  State& s = S();
  if (!s.onScreen) return;
  if (s.coverUI) {
    s.coverUI = false;
    s.eventSystemWasOn = EventSystem::enabled();
    EventSystem::SetEnabled(false);
  }
  OnScreen& shown = *s.onScreen;
  // Tested before the pointer, so closing the ad in the very frame the countdown ends still pays
  // the reward. The flag is set before the event, which keeps it to one grant per card.
  if (shown.format == Format::Rewarded && !shown.rewardGranted && SecondsShown() >= s.settings.rewardedDuration) {
    shown.rewardGranted = true;
    events(Format::Rewarded).rewardReceived(shown.unit, Reward{}, shown.info);
    // The listener may have cleared the card, and the reference would then dangle.
    if (!s.onScreen) return;
  }
  auto at = Release();
  if (!at) return;
  // The close button's area is tested first and swallows a release even while the button is not
  // up, so an early press there does not count as a click on the ad.
  if (closeButtonRect().Contains(*at)) {
    if (closeButtonUp()) CloseCard();
  } else if (cardRect().Contains(*at)) {
    ClickCard();
  }
}

void Draw() {
  State& s = S();
  // The screen pass stays registered after a shutdown or reset; this flag is what stops the
  // drawing.
  if (!s.installed) return;
  int w = Screen::width(), h = Screen::height();
  for (auto& [unit, banner] : s.banners)
    if (banner.visible) AdCard::DrawBanner(Creatives()[banner.creative], banner.background, banner.position, w, h);
  if (s.onScreen) {
    AdCard::CardView v;
    v.format = s.onScreen->format;
    v.creative = &Creatives()[s.onScreen->creative];
    v.countdownTotal = CloseDelay(v.format);
    v.countdownLeft = countdownLeft();
    v.closeUp = closeButtonUp();
    v.rewardGranted = s.onScreen->rewardGranted;
    AdCard::DrawFullScreen(v, w, h);
  }
}

class AdSystem final : public System {
 public:
  void OnFrameBegin() override {
    // Taken out before running, because a callback may call Later; what it adds waits for the next
    // frame.
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (auto& fn : pending) fn();
    AnswerLoads();
    UpdateCard();
  }
  void OnShutdown() override { S().installed = false; }
};
AdSystem g_system;
// Kept outside State so that a reset does not lose it: Install needs it to remove the earlier
// pass, or the ads would be drawn twice. Zero means no pass yet.
int g_screenPass = 0;

void Install() {
  if (S().installed) return;
  S().installed = true;
  Engine::Get().AddSystem(&g_system);
  if (g_screenPass) ScreenPass().Remove(g_screenPass);
  g_screenPass = ScreenPass().Add(Draw);
}

}  // namespace

void Configure(const Settings& settings) {
  S().settings = settings;
  S().settings.fillRate = std::clamp(settings.fillRate, 0.0, 1.0);
  // An infinite or NaN latency would leave units Loading for good; as 0, the load is answered at
  // the next check.
  if (!std::isfinite(S().settings.loadLatency) || S().settings.loadLatency < 0) S().settings.loadLatency = 0;
  // Fills and creative picks draw from this one stream, so an added or dropped show shifts the
  // fills that follow.
  S().rng = settings.seed;
}
const Settings& settings() { return S().settings; }

Events& events(Format format) { return AllEvents()[static_cast<size_t>(format)]; }
Signal<>& initialized() { return InitializedSignal(); }

void SetSdkKey(std::string_view key) { S().sdkKey = std::string(key); }

void InitializeSdk() {
  State& s = S();
  // Runs before the started test, so a repeated call after a shutdown hooks the system in again.
  Install();
  if (s.started) return;
  s.started = true;
  ++s.initializations;
  Later([] {
    S().ready = true;
    InitializedSignal()();
  });
}
bool IsInitialized() { return S().ready; }
int initializationCount() { return S().initializations; }

void Load(Format format, std::string_view unit) {
  if (unit.empty()) return;
  Install();
  Unit& u = S().units[{static_cast<int>(format), std::string(unit)}];
  if (u.state != UnitState::Idle) return;
  u.state = UnitState::Loading;
  u.answerAt = Now() + S().settings.loadLatency;
}

bool IsReady(Format format, std::string_view unit) {
  auto it = S().units.find(std::pair<int, std::string>{static_cast<int>(format), std::string(unit)});
  return it != S().units.end() && it->second.state == UnitState::Ready;
}

void Show(Format format, std::string_view unitView) {
  State& s = S();
  std::string unit(unitView);
  // Picked before the checks, so a refused show also uses up a random number.
  size_t creative = PickCreative();
  AdInfo info = InfoFor(format, unit, creative);
  if (!IsReady(format, unit) || s.onScreen) {
    // A card already up outranks a missing fill: an unloaded unit then reports -23, not -24.
    ErrorInfo e = s.onScreen ? ErrorInfo{-23, "FullscreenAdAlreadyShowing", "Another full-screen ad is showing"}
                             : ErrorInfo{-24, "AdNotReady", "The ad is not loaded"};
    Later([format, unit, e, info] { events(format).displayFailed(unit, e, info); });
    return;
  }
  s.units[{static_cast<int>(format), unit}].state = UnitState::Idle;  // an impression uses the fill up
  // Not now: a show asked for from a widget's click runs inside the event system's own pass.
  s.coverUI = true;
  // Set at once, so a second Show in the same frame is refused and the countdown runs from here,
  // though the displayed event waits in the queue.
  s.onScreen = OnScreen{format, unit, creative, Now(), false, info};
  Later([format, unit, info] {
    events(format).displayed(unit, info);
    events(format).revenuePaid(unit, info);
  });
}

void CreateBanner(std::string_view unit, BannerPosition position, Color background) {
  if (unit.empty()) return;
  // Creating a known unit again moves and recolours its banner in place and leaves its visibility
  // alone.
  BannerSlot& b = S().banners[std::string(unit)];
  b.position = position;
  b.background = background;
  Load(Format::Banner, unit);
}

void ShowBanner(std::string_view unitView) {
  std::string unit(unitView);
  auto it = S().banners.find(unit);
  if (it == S().banners.end() || it->second.visible) return;
  if (!IsReady(Format::Banner, unit)) return;  // a banner without a fill stays blank: nothing on screen
  // The unit stays Ready, so hiding and showing again needs no new load, yet picks a new creative
  // and reports revenue again.
  it->second.visible = true;
  it->second.creative = PickCreative();
  AdInfo info = InfoFor(Format::Banner, unit, it->second.creative);
  Later([unit, info] { events(Format::Banner).revenuePaid(unit, info); });
}

void HideBanner(std::string_view unit) {
  auto it = S().banners.find(unit);
  if (it != S().banners.end()) it->second.visible = false;
}

std::string visibleBanner() {
  // With several banners visible, the first in name order is reported.
  for (auto& [unit, b] : S().banners)
    if (b.visible) return unit;
  return {};
}

std::optional<Showing> showing() {
  const auto& on = S().onScreen;
  if (!on) return std::nullopt;
  return Showing{on->format, on->unit, Creatives()[on->creative].id, SecondsShown(), on->rewardGranted};
}
bool fullScreenAdShowing() { return S().onScreen.has_value(); }

Rect closeButtonRect() { return AdCard::FullScreen(Screen::width(), Screen::height()).close; }
Rect cardRect() { return AdCard::FullScreen(Screen::width(), Screen::height()).card; }

bool closeButtonUp() {
  const auto& on = S().onScreen;
  if (!on) return false;
  return on->format == Format::Rewarded || SecondsShown() >= CloseDelay(on->format);
}

float countdownLeft() {
  const auto& on = S().onScreen;
  if (!on || on->rewardGranted) return 0;
  // A rewarded ad of 10 seconds shown for 4 has 6 left; the clamp holds the value at 0 once the
  // delay has passed.
  return std::max(0.0f, CloseDelay(on->format) - SecondsShown());
}

}  // namespace engine::AdSdk
