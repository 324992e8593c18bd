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
    uint64_t w = 0;  // the tail byte by byte: a memcpy of a varying size is a library call
    for (int k = 0; i < s.size(); ++i, k += 8) w |= static_cast<uint64_t>(static_cast<unsigned char>(s[i])) << k;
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
  const Transform& t = g.transform();
  Vec3 p = t.localPosition(), s = t.localScale();
  const float r = t.localRotation();
  uint32_t b[8];
  std::memcpy(&b[0], &p, 12);
  std::memcpy(&b[3], &r, 4);
  std::memcpy(&b[4], &s, 12);
  b[7] = g.activeInHierarchy() ? 1u : 0u;
  // Four independent multiplies, folded: the pose's words do not wait on each other.
  auto word = [&](int i) { return static_cast<uint64_t>(b[2 * i]) | static_cast<uint64_t>(b[2 * i + 1]) << 32; };
  const uint64_t m0 = (word(0) ^ 0x9e3779b97f4a7c15ull) * 0xbf58476d1ce4e5b9ull;
  const uint64_t m1 = (word(1) ^ 0xc2b2ae3d27d4eb4full) * 0x94d049bb133111ebull;
  const uint64_t m2 = (word(2) ^ 0x165667b19e3779f9ull) * 0xd6e8feb86659fd93ull;
  const uint64_t m3 = (word(3) ^ 0x27d4eb2f165667c5ull) * 0xff51afd7ed558ccdull;
  auto rot = [](uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
  const uint64_t pose = m0 ^ rot(m1, 16) ^ rot(m2, 32) ^ rot(m3, 48);
  h_ = (MixName(h_, g.name()) ^ pose) * kPrime;
}

}  // namespace engine
