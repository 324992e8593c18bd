// Process-wide physics settings (gravity, the layer collision matrix, query options) and world queries.
// Queries look at the worlds of the active and the persistent scene. Layer masks have bit n for layer n;
// -1 is every layer. By default queries hit triggers and a ray starting inside a collider hits it at
// distance 0 with the normal against the ray (both switchable).
#pragma once
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point, normal;
  float distance = 0;  // from the origin
  float fraction = 0;  // of the ray's length
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
constexpr int kLayerCount = 32;
constexpr int kAllLayers = -1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Rays longer than this are cut to it.
constexpr float kMaxRayLength = 1e5f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

Vec2 gravity();
void SetGravity(Vec2 g);  // default (0, −9.81)

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Bit n set: the layer collides with layer n.
int GetLayerCollisionMask(int layer);
void SetLayerCollisionMask(int layer, int mask);
inline int LayerBit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);
bool queriesStartInColliders();
void SetQueriesStartInColliders(bool on);

// First hit along the ray (empty when none).
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = kAllLayers);
// Every collider along the ray, nearest first, one hit per collider.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     int layerMask = kAllLayers);
RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kAllLayers);

Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
// Every other collider overlapping this one now (by geometry, not by last step's contacts).
std::vector<Collider2D*> OverlapCollider(const Collider2D* collider, int layerMask = kAllLayers);

// Touching by the contacts of the last step.
bool IsTouching(const Collider2D* a, const Collider2D* b);
bool IsTouchingLayers(const Collider2D* collider, int layerMask = kAllLayers);

// Steps the worlds of the loaded scenes once, as the engine loop does each physics step.
void Simulate(float dt);
// At their next step the worlds of the loaded scenes are made anew from what is in them then (every body
// keeps its pose, velocities and sleep), so what follows depends only on the scenes' content, not on the
// worlds' history: a run started this way plays out the same whatever ran before it. Meant for moments of
// rest (a run's reset, just before its push): contacts and joints lose their warm starts, so bodies in full
// flight would not carry on exactly as they were.
void RebuildWorldsAtNextStep();
// The same at once, for a moment when everything in the scenes is made (during a step: at the next one).
void RebuildWorldsNow();
}  // namespace Physics2D

}  // namespace engine
