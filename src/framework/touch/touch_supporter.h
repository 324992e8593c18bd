// Tap and swipe recognition in screen zones. A caller registers a handler with a callback and two call
// limits (per frame and in all) and gets a key to stop it with. While any handler exists one always-alive
// routine polls the touches every frame (the first poll runs inside the registration that starts it) and
// hands each handler the touch positions inside its zone. Local handlers (16-character keys) are cleared
// whenever a scene is unloaded; global ones (17 characters) live until stopped. A callback that throws is
// logged and its handler stopped.
//
// Positions are screen pixels, origin at the lower-left corner. A NaN bound means the screen edge; with
// `proportions` the bounds (and a swipe's min_distance, as a share of the screen diagonal) are fractions of
// the screen.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Vorlo {

class TouchSupporter {
 public:
  struct TouchResultInfo {
    TouchResultInfo(engine::Vec3 start, engine::Vec3 end, float startTime, float endTime)
        : startPoint(start.x, start.y), endPoint(end.x, end.y), startTime(startTime), endTime(endTime) {}
    const engine::Vec2 startPoint, endPoint;
    const float startTime, endTime;
    float duration() const { return endTime - startTime; }
    engine::Vec2 direction() const { return (endPoint - startPoint).Normalized(); }
    // Zero for a result without duration (a tap).
    engine::Vec2 velocity() const;
  };

  // Inclusive on all edges; each pair is swapped so that min <= max.
  struct Rect2D {
    Rect2D(float minX, float maxX, float minY, float maxY);
    bool Contains(engine::Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    float minX, maxX, minY, maxY;
  };

  using Act = std::function<void(const TouchResultInfo&)>;

  class TouchHandler {
   public:
    TouchHandler(Rect2D zone, int maxFrameCalls, int maxTotalCalls, Act act);
    virtual ~TouchHandler() = default;
    // The positions of this frame that lie in the zone (possibly none).
    virtual void ProcessTouches(const std::vector<engine::Vec2>& positions) = 0;

    const Rect2D handleZone;
    const int maxFrameCalls, maxTotalCalls;
    int curFrameCalls = 0;
    int totalCalls = 0;
    bool running;

   protected:
    void InvokeAct(const TouchResultInfo& result);

   private:
    Act act_;
  };

  // Every touch in the zone, every frame it is down, within the call limits.
  class TapHandler : public TouchHandler {
   public:
    using TouchHandler::TouchHandler;
    void ProcessTouches(const std::vector<engine::Vec2>& positions) override;
  };

  // One result per gesture: once the centroid of the touches has moved min_distance from where it began,
  // or max_time has passed; then nothing until every finger has left the zone.
  class SwipeHandler : public TouchHandler {
   public:
    SwipeHandler(Rect2D zone, int maxFrameCalls, int maxTotalCalls, Act act, float minDistance, float maxTime);
    void ProcessTouches(const std::vector<engine::Vec2>& positions) override;

    bool touching = false;
    bool waitingForFingerLift = false;
    engine::Vec2 firstTouch;
    float startTime = 0;
    const float min_distance, max_time;
  };

  static constexpr float kDefaultMinDistance = 100;  // pixels
  static constexpr float kDefaultMaxTime = 0.5f;     // seconds

  // The handler's key, or nothing (no callback, or no free key).
  static std::optional<std::string> RecognizeTap(Act act, int maxFrameCalls, int maxTotalCalls, bool proportions,
                                                 float minX, float maxX, float minY, float maxY,
                                                 bool listenGlobally);
  static std::optional<std::string> RecognizeSwipe(Act act, int maxFrameCalls, int maxTotalCalls, bool proportions,
                                                   float min_distance, float max_time, float minX, float maxX,
                                                   float minY, float maxY, bool listenGlobally);
  // Stops the handler; it is removed at the end of the next poll. Unknown keys are ignored.
  static void StopHandler(std::string_view key);
  // The touch positions of this frame: every touch, else the mouse while its primary button is held.
  static std::vector<engine::Vec2> GetTouchPositionList();

  // For inspection.
  static bool IsPolling();
  static int LocalHandlerCount();
  static int GlobalHandlerCount();
  static std::shared_ptr<TouchHandler> FindHandler(std::string_view key);
};

}  // namespace Vorlo
