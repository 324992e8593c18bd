// The running hash behind state hashes (FNV-1a over 64 bits): what a frame of play leaves behind, mixed so
// that two runs agree bit for bit exactly when their objects, clock and random state do.
#pragma once
#include <cstdint>
#include <cstring>

namespace engine {

class GameObject;

class StateHasher {
 public:
  void Mix(uint64_t v) {
    h_ ^= v;
    h_ *= 1099511628211ull;
  }
  void MixFloat(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    Mix(b);
  }
  // An object's name, position, rotation and whether it is active in the hierarchy.
  void MixObject(const GameObject& g);
  // The same with the pose relative to the parent (scale included): for hashing whole trees, where the
  // parents' poses are mixed already and no world pose need be worked out.
  void MixObjectLocal(const GameObject& g);
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
