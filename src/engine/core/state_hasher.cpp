#include "engine/core/state_hasher.h"

#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

namespace {
constexpr uint64_t kPrime = 1099511628211ull;

// Names go in eight bytes at a time, into a local: this runs for every object of every recorded frame.
uint64_t MixName(uint64_t h, std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ w) * kPrime;
  }
  if (i < s.size()) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ w) * kPrime;
  }
  return (h ^ s.size()) * kPrime;
}
}  // namespace

void StateHasher::MixObject(const GameObject& g) {
  h_ = MixName(h_, g.name());
  Vec3 p = g.transform().position();
  MixFloat(p.x);
  MixFloat(p.y);
  MixFloat(p.z);
  MixFloat(g.transform().rotation());
  Mix(g.activeInHierarchy());
}

void StateHasher::MixObjectLocal(const GameObject& g) {
  uint64_t h = MixName(h_, g.name());
  const Transform& t = g.transform();
  Vec3 p = t.localPosition(), s = t.localScale();
  for (float f : {p.x, p.y, p.z, t.localRotation(), s.x, s.y, s.z}) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    h = (h ^ b) * kPrime;
  }
  h_ = (h ^ static_cast<uint64_t>(g.activeInHierarchy())) * kPrime;
}

}  // namespace engine
