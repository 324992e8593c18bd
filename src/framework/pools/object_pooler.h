// Named pools of inactive copies, made in advance so that effects and projectiles are reused rather than
// created during play. A pool lives under an always-alive holder ("The Pooler", survives scene changes),
// under a holder of the current scene (also "The Pooler", gone with the scene), or under a transform the
// caller names. Pools are addressed by a key, given or drawn at random.
//
// Handing out is a plain rotation: the next copy in the queue is returned and moved to the back, whatever
// its state; the caller positions and activates it. Pooling again under a key destroys the old copies.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/pools/pool_template.h"

namespace Vorlo {

class ObjectPooler {
 public:
  // Always alive.
  static void PoolAlwaysAlive(const PoolTemplate& t, std::string_view key, int count);
  static void PoolAlwaysAlive(const std::vector<PoolTemplate>& templates, const std::vector<std::string>& keys,
                              int count);
  // These return the drawn key, or "" when none could be drawn (nothing is pooled then).
  static std::string PoolAlwaysAlive(const PoolTemplate& t, int count);
  static std::vector<std::string> PoolAlwaysAlive(const std::vector<PoolTemplate>& templates, int count);

  // Within the current scene.
  static void PoolWithinScene(const PoolTemplate& t, std::string_view key, int count);
  static void PoolWithinScene(const std::vector<PoolTemplate>& templates, const std::vector<std::string>& keys,
                              int count);
  static std::string PoolWithinScene(const PoolTemplate& t, int count);
  static std::vector<std::string> PoolWithinScene(const std::vector<PoolTemplate>& templates, int count);

  // Under a given transform (a null one warns and pools at the scene root).
  static void PoolUnderCustomTransform(const PoolTemplate& t, std::string_view key, engine::Transform* parent,
                                       int count);
  static void PoolUnderCustomTransform(const std::vector<PoolTemplate>& templates,
                                       const std::vector<std::string>& keys, engine::Transform* parent, int count);
  static std::string PoolUnderCustomTransform(const PoolTemplate& t, engine::Transform* parent, int count);
  static std::vector<std::string> PoolUnderCustomTransform(const std::vector<PoolTemplate>& templates,
                                                           engine::Transform* parent, int count);

  // The next copy of the pool, or nullptr (blank or unknown key: warning; empty pool: silent). Copies that
  // were destroyed with their holder are dropped from the rotation.
  static engine::GameObject* GetNextGameObject(std::string_view key);
  // Deactivates every copy of the pool(s), keeping the rotation order.
  static void DisableAll(std::string_view key);
  static void DisableAll(const std::vector<std::string>& keys);

  // 16 characters of A-Z, a-z, 0-9 and "_" not yet used as a key; "" after 8 collisions.
  static std::string RandomPoolingKey();

  // For inspection: whether a key is known, and how many live copies its pool holds.
  static bool HasPool(std::string_view key);
  // Drops every pool none of whose objects is left (their holder went with a run or a scene). A run played
  // again draws its pooling keys from the same random state as before and must find them free.
  static void ForgetDeadPools();
  static int PoolSize(std::string_view key);
  // The holders, created on demand.
  static engine::Transform* AlwaysAliveHolder();
  static engine::Transform* WithinSceneHolder();
};

}  // namespace Vorlo
