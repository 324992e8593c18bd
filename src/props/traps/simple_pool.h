// A small pool keyed by object template, for effects that are spawned by template rather than by kind
// (the meteor's explosion). Nothing is made in advance: a spawn reuses an idle copy or instantiates one,
// a despawn deactivates the copy and keeps it for the next spawn.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
}

class SimplePool {
 public:
  static constexpr int kInitialCapacity = 50;

  class Pool {
   public:
    Pool(const engine::Template* prefab, int capacity);
    engine::GameObject* Spawn(engine::Vec3 position, float rotation);
    void Despawn(engine::GameObject* obj);

    int nextId = 1;
    std::vector<engine::Weak<engine::GameObject>> inactive;  // a stack: the back is the top
    engine::Weak<engine::GameObject> lastObjectActive;
    const engine::Template* prefab;
  };

  // On every copy: the pool that made it.
  class PoolMember : public engine::Component {
   public:
    Pool* myPool = nullptr;
  };

  // Places and activates a copy of the template; nullptr for an absent template.
  static engine::GameObject* Spawn(const engine::Template* prefab, engine::Vec3 position, float rotation);
  // A copy goes back to its pool when it is active (or forced); an object no pool made is destroyed.
  static void Despawn(engine::GameObject* obj, bool _forceDespawn = false);
  // The pool of a template, or nullptr before its first spawn.
  static Pool* PoolOf(const engine::Template* prefab);
};
