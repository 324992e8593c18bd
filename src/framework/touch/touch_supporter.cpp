/*
 * Watches the screen and calls back when touches fall in a registered zone. RecognizeTap and
 * RecognizeSwipe build a handler, which AddHandler files under a random key in the local or global
 * map. One shared routine polls each frame, passes the running handlers the touches inside their
 * zones, and ends when both maps are empty; the next registration starts it again. Stopping only
 * clears a handler's running flag, and the poll removes the entry. Local handlers are also dropped
 * when a scene unloads.
 */
#include "framework/touch/touch_supporter.h"

#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/scheduler/scheduled_routines.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

using Handler = std::shared_ptr<TouchSupporter::TouchHandler>;
using HandlerMap = std::map<std::string, Handler, std::less<>>;

// The two lengths have to differ, because StopHandler picks the map from the key's length alone.
constexpr size_t kLocalKeyLength = 16;
constexpr size_t kGlobalKeyLength = 17;
constexpr int kKeyDraws = 3;

struct State {
  bool initialized = false;
  int unloadListener = 0;
  HandlerMap global_handlers;
  HandlerMap local_handlers;
  RoutineRef polling;
  bool startingPoll = false;  // the first poll runs inside the call that starts the routine
};
State& S() {
  static State s;
  return s;
}

// The routine is not stopped here; its next poll ends it if both maps are empty by then.
void OnSceneUnloaded(const std::string&) {
  State& s = S();
  size_t cleared = s.local_handlers.size();
  s.local_handlers = HandlerMap{};
  Contemplator::W("TouchSupporter reset. All " + std::to_string(cleared) + " local handlers were cleared. All " +
                  std::to_string(s.global_handlers.size()) + " global handlers were untouched.");
}

// Unsubscribes before the state is replaced, since the listener's id is lost with it. The fresh
// state lets Ready subscribe again.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] {
                                                 if (S().unloadListener)
                                                   engine::SceneManager::sceneUnloaded().Remove(S().unloadListener);
                                                 S() = State{};
                                               }),
                                               true);

State& Ready() {
  State& s = S();
  if (!s.initialized) {
    s.initialized = true;
    s.unloadListener = engine::SceneManager::sceneUnloaded().Add(&OnSceneUnloaded);
  }
  return s;
}

// While the routine is being started its handle is not stored yet, so the flag has to answer for
// it.
bool PollingNow(const State& s) { return s.startingPoll || (s.polling && s.polling->running()); }

// One poll; false once no handler is left, which ends the routine.
bool Poll() {
  State& s = S();
  std::vector<engine::Vec2> positions = TouchSupporter::GetTouchPositionList();
  // Callbacks may register or stop handlers: walk a snapshot.
  std::vector<Handler> handlers;
  // Shared pointers keep a handler alive through this poll even if a callback leads to its removal
  // from the map. One added by a callback gets its first touches in the next poll.
  for (auto& [key, h] : s.local_handlers) handlers.push_back(h);
  for (auto& [key, h] : s.global_handlers) handlers.push_back(h);
  for (auto& h : handlers) h->curFrameCalls = 0;
  std::vector<engine::Vec2> inZone;
  for (auto& h : handlers) {
    // Checked at each turn because an earlier callback in this poll may have stopped this handler.
    if (!h->running) continue;
    inZone.clear();
    for (engine::Vec2 p : positions)
      if (h->handleZone.Contains(p)) inZone.push_back(p);
    // Called with an empty list too; a swipe handler learns from it that the fingers are gone.
    h->ProcessTouches(inZone);
  }
  std::erase_if(s.local_handlers, [](auto& e) { return !e.second->running; });
  std::erase_if(s.global_handlers, [](auto& e) { return !e.second->running; });
  return !(s.local_handlers.empty() && s.global_handlers.empty());
}

engine::Routine PollEveryFrame() {
  while (Poll()) co_await engine::NextFrame{};
}

// The flag keeps a callback in the first poll from starting a second routine when it registers
// another handler. That poll may also end the routine at once; PollingNow asks the stored handle
// whether it is running, so the next registration can start anew.
void EnsurePolling(State& s) {
  if (PollingNow(s)) return;
  s.startingPoll = true;
  RoutineRef handle = GWatcher::StartAlwaysAliveCoroutine(PollEveryFrame());
  s.startingPoll = false;
  s.polling = handle;
}

std::optional<std::string> AddHandler(Handler handler, bool listenGlobally) {
  State& s = Ready();
  const auto& z = handler->handleZone;
  Contemplator::Verbose({"Adding TouchSupporterHandler with handleZone: minX =", z.minX, "maxX =", z.maxX,
                         "minY =", z.minY, "maxY =", z.maxY});
  HandlerMap& map = listenGlobally ? s.global_handlers : s.local_handlers;
  int length = static_cast<int>(listenGlobally ? kGlobalKeyLength : kLocalKeyLength);
  for (int draw = 0; draw < kKeyDraws; ++draw) {
    std::string key = Supporter::RandomString(length, true, true, true, false, false);
    if (map.contains(key)) continue;
    map.emplace(key, std::move(handler));
    // The act may already run inside this call, before the caller has received the key.
    EnsurePolling(s);
    return key;
  }
  Contemplator::W("Can't find a key for TouchSupporter.AddHandler()");
  return std::nullopt;
}

// NaN marks a side as not given and opens it to the screen edge. On a 1000 x 2000 screen with
// proportions, minX 0.5 and the rest NaN, the zone is x 500 to 1000 and y 0 to 2000. The size is
// read once, so a later resize does not move the zone.
TouchSupporter::Rect2D Zone(bool proportions, float minX, float maxX, float minY, float maxY) {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (std::isnan(minX)) minX = 0;
  if (std::isnan(minY)) minY = 0;
  if (std::isnan(maxX)) maxX = proportions ? 1 : w;
  if (std::isnan(maxY)) maxY = proportions ? 1 : h;
  if (proportions) {
    minX *= w;
    maxX *= w;
    minY *= h;
    maxY *= h;
  }
  return {minX, maxX, minY, maxY};
}

}  // namespace

engine::Vec2 TouchSupporter::TouchResultInfo::velocity() const {
  float d = duration();
  return d > 0 ? (endPoint - startPoint) / d : engine::Vec2{};
}

TouchSupporter::Rect2D::Rect2D(float x0, float x1, float y0, float y1)
    : minX(std::min(x0, x1)), maxX(std::max(x0, x1)), minY(std::min(y0, y1)), maxY(std::max(y0, y1)) {}

TouchSupporter::TouchHandler::TouchHandler(Rect2D zone, int maxFrameCalls, int maxTotalCalls, Act act)
    : handleZone(zone),
      maxFrameCalls(maxFrameCalls),
      maxTotalCalls(maxTotalCalls),
      running(static_cast<bool>(act)),
      act_(std::move(act)) {}

void TouchSupporter::TouchHandler::InvokeAct(const TouchResultInfo& result) {
  if (!running || curFrameCalls >= maxFrameCalls || totalCalls >= maxTotalCalls) return;
  ++curFrameCalls;
  ++totalCalls;
  // Cleared before the call: with maxTotalCalls 1 the handler already counts as stopped while its
  // act runs, and the same poll removes it.
  if (totalCalls >= maxTotalCalls) running = false;
  // Catching here ends only this handler; the polling routine and the others carry on.
  try {
    act_(result);
  } catch (...) {
    std::string failure = ScheduledRoutines::DescribeFailure(std::current_exception());
    // DescribeFailure gives "message. Stack trace: trace"; this warning spells the two parts its own way.
    std::string message = failure, trace = "unavailable";
    if (auto at = failure.rfind(". Stack trace: "); at != std::string::npos) {
      message = failure.substr(0, at);
      trace = failure.substr(at + 15);
    }
    Contemplator::W("Cannot invoke act from TouchSupporter handler. Killing the handler. Verbose message: " +
                    message + ". Stacktrace: " + trace);
    running = false;
  }
}

// Fires for each touch in each poll it stays down, not once per press: a finger held for three
// polls gives three calls unless the call limits stop it.
void TouchSupporter::TapHandler::ProcessTouches(const std::vector<engine::Vec2>& positions) {
  float now = engine::Time::time();
  for (engine::Vec2 p : positions) InvokeAct(TouchResultInfo(p, p, now, now));
}

TouchSupporter::SwipeHandler::SwipeHandler(Rect2D zone, int maxFrameCalls, int maxTotalCalls, Act act,
                                           float minDistance, float maxTime)
    : TouchHandler(zone, maxFrameCalls, maxTotalCalls, std::move(act)), min_distance(minDistance), max_time(maxTime) {}

// Moves from idle to touching to waiting for a lift. Fingers that leave the zone count as lifted,
// which drops an unfinished swipe without a call.
void TouchSupporter::SwipeHandler::ProcessTouches(const std::vector<engine::Vec2>& positions) {
  if (positions.empty()) {
    touching = false;
    waitingForFingerLift = false;
    return;
  }
  if (waitingForFingerLift) return;
  engine::Vec2 centroid;
  for (engine::Vec2 p : positions) centroid += p;
  centroid = centroid / static_cast<float>(positions.size());
  float now = engine::Time::time();
  if (!touching) {
    firstTouch = centroid;
    startTime = now;
    touching = true;
    return;
  }
  // Either limit completes the swipe. A finger that stays still is thus reported once max_time has
  // passed, so act cannot assume that min_distance was covered.
  if (engine::Vec2::Distance(centroid, firstTouch) >= min_distance || now - startTime >= max_time) {
    InvokeAct(TouchResultInfo(firstTouch, centroid, startTime, now));
    touching = false;
    waitingForFingerLift = true;
  }
}

std::optional<std::string> TouchSupporter::RecognizeTap(Act act, int maxFrameCalls, int maxTotalCalls,
                                                        bool proportions, float minX, float maxX, float minY,
                                                        float maxY, bool listenGlobally) {
  Ready();
  if (!act) return std::nullopt;
  auto handler = std::make_shared<TapHandler>(Zone(proportions, minX, maxX, minY, maxY), maxFrameCalls,
                                              maxTotalCalls, std::move(act));
  return AddHandler(std::move(handler), listenGlobally);
}

std::optional<std::string> TouchSupporter::RecognizeSwipe(Act act, int maxFrameCalls, int maxTotalCalls,
                                                          bool proportions, float min_distance, float max_time,
                                                          float minX, float maxX, float minY, float maxY,
                                                          bool listenGlobally) {
  Ready();
  if (!act) return std::nullopt;
  // The default is used unscaled. A given proportion is taken of the screen diagonal: on a 600 x
  // 800 screen 0.1 becomes 0.1 * 1000 = 100.
  if (std::isnan(min_distance)) {
    min_distance = kDefaultMinDistance;
  } else if (proportions) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    min_distance *= std::sqrt(w * w + h * h);
  }
  if (std::isnan(max_time)) max_time = kDefaultMaxTime;
  auto handler = std::make_shared<SwipeHandler>(Zone(proportions, minX, maxX, minY, maxY), maxFrameCalls,
                                                maxTotalCalls, std::move(act), min_distance, max_time);
  return AddHandler(std::move(handler), listenGlobally);
}

void TouchSupporter::StopHandler(std::string_view key) {
  State& s = Ready();
  if (Supporter::IsStrNull(key)) return;
  HandlerMap* map = key.size() == kLocalKeyLength    ? &s.local_handlers
                    : key.size() == kGlobalKeyLength ? &s.global_handlers
                                                     : nullptr;
  if (!map) {
    Contemplator::W("Can't find the suitable handlers that supports the key length " + std::to_string(key.size()) +
                    ". StopHandler aborted");
    return;
  }
  auto it = map->find(key);
  if (it == map->end()) return;
  Contemplator::Verbose({"Stopping TouchSupporterHandler with key:", std::string(key)});
  // The entry stays in its map, and so in the counts and in FindHandler, until a poll sweeps it
  // out.
  it->second->running = false;
}

std::vector<engine::Vec2> TouchSupporter::GetTouchPositionList() {
  std::vector<engine::Vec2> positions;
  for (const engine::Touch& t : engine::Input::touches()) positions.push_back(t.position);
  // A held mouse button 0 counts as one touch, but only when there are no real ones.
  if (positions.empty() && engine::Input::GetMouseButton(0)) positions.push_back(engine::Input::mousePosition());
  return positions;
}

bool TouchSupporter::IsPolling() { return PollingNow(S()); }
int TouchSupporter::LocalHandlerCount() { return static_cast<int>(S().local_handlers.size()); }
int TouchSupporter::GlobalHandlerCount() { return static_cast<int>(S().global_handlers.size()); }

// Searches with the view directly, as the maps' std::less<> allows. The shared pointer stays valid
// after the handler leaves its map.
std::shared_ptr<TouchSupporter::TouchHandler> TouchSupporter::FindHandler(std::string_view key) {
  State& s = S();
  for (HandlerMap* map : {&s.local_handlers, &s.global_handlers})
    if (auto it = map->find(key); it != map->end()) return it->second;
  return nullptr;
}

}  // namespace Vorlo
