// Bows, sprayers and beams on the real playing scene: the props fixture plus a run under way (pushed with
// the weakest force, so the figure stays near the vehicle and the damage score counts), and pooled
// projectiles thrown by hand at a limb.
#pragma once
#include <vector>

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/physics/rigidbody2d.h"
#include "props_fixture.h"
#include "run/character_statistics.h"

namespace wftest {

class BeamsTest : public PropsTest {
 protected:
  using BodyPart = Wreckfall::Character::BodyModule::BodyPart;
  using PartsInABodyManager = Wreckfall::Character::BodyModule::PartsInABodyManager;

  int partCount() { return static_cast<int>(figure().childrenBodyPart.size()); }

  // A pooled projectile of that kind, woken at `from` and flying to `to` at `speed`.
  engine::GameObject* Throw(PoolManager::PrefabName kind, engine::Vec2 from, engine::Vec2 to, float speed = 20) {
    engine::GameObject* g = PoolManager::Spawn(Pooled(kind));
    EXPECT_TRUE(g);
    if (!g) return nullptr;
    engine::Vec2 d = (to - from).Normalized();
    g->transform().SetPositionAndRotation(engine::Vec3(from, 0), engine::Vec2::SignedAngle({1, 0}, d));
    g->SetActive(true);
    g->GetComponent<engine::Rigidbody2D>()->SetVelocity(d * speed);
    return g;
  }
  engine::Vec2 At(BodyPart* p) { return p->transform().position().xy(); }

  // The game times at which the damage score rose, and by how much, over `seconds`.
  struct Rise {
    float time, amount;
  };
  std::vector<Rise> Rises(double seconds) {
    std::vector<Rise> out;
    float last = damageScore();
    double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      float now = damageScore();
      if (now != last) out.push_back({engine::Time::time(), now - last});
      last = now;
    }
    return out;
  }
};

}  // namespace wftest
