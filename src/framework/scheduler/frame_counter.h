// A frame index that an always-alive routine raises by one every frame, across scene changes.
#pragma once
#include <cstdint>

namespace Vorlo {

class FrameCounter {
 public:
  static int32_t frameIndex();
  // Run once at game start; later calls do nothing.
  static void StartFrameCounter();
};

}  // namespace Vorlo
