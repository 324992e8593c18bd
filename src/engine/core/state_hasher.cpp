#include "engine/core/state_hasher.h"

#include "engine/core/game_object.h"

namespace engine {

void StateHasher::MixObject(const GameObject& g) {
  for (char ch : g.name()) Mix(static_cast<uint64_t>(ch));
  Vec3 p = g.transform().position();
  MixFloat(p.x);
  MixFloat(p.y);
  MixFloat(p.z);
  MixFloat(g.transform().rotation());
  Mix(g.activeInHierarchy());
}

}  // namespace engine
