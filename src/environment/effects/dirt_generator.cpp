/*
 * Throws recycled dirt clods with random looks. Start has the templates pooled and keeps the
 * returned keys; both generate methods end in Throw, which picks a key at random, takes that
 * pool's next object and restyles it. Until Start has filled the keys, or if no template loads,
 * throwing does nothing.
 */
#include "environment/effects/dirt_generator.h"

#include "engine/core/component_contract.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "run/game_config.h"

namespace Wreckfall::Environment {

void DirtGenerator::Start() {
  engine::Physics2D::IgnoreLayerCollision(Layer_Dirt, LayerManager::Layer_CharacterBody);
  std::vector<Vorlo::PoolTemplate> templates;
  for (const std::string& path : dirtTemplates)
    if (const engine::Template* t = engine::Templates::Load(path)) templates.emplace_back(t);
  if (templates.empty()) return;
  keys = Vorlo::ObjectPooler::PoolUnderCustomTransform(templates, &transform(), kPoolSize);
}

void DirtGenerator::DisableAll() { Vorlo::ObjectPooler::DisableAll(keys); }

void DirtGenerator::GenerateDirt(engine::Vec3 position) {
  // A position of (3, 2) puts the clod somewhere between (2.5, 1.5) and (3.5, 2.5).
  Throw(position.xy() + engine::Vec2(engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.5f)));
}

void DirtGenerator::GeenrateDirt(const std::vector<engine::ContactPoint2D>& contacts) {
  for (const engine::ContactPoint2D& c : contacts) Throw(c.point);
}

void DirtGenerator::Throw(engine::Vec2 at) {
  if (keys.empty()) return;
  // Relies on the integer Range leaving out its upper bound: two keys must give index 0 or 1.
  const std::string& key = keys[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(keys.size())))];
  engine::GameObject* clod = Vorlo::ObjectPooler::GetNextGameObject(key);
  if (!clod) return;
  clod->SetActive(true);
  // A reused clod still has its last look, so opacity, scale, position and gravity are set afresh
  // on each throw.
  if (auto* sr = clod->GetComponent<engine::SpriteRenderer>())
    sr->color = {1, 1, 1, engine::Random::Range(0.3f, 0.7f)};
  float s = engine::Random::Range(0.5f, 1.5f);
  clod->transform().SetLocalScale({s, s, s});
  // The z stays the clod's own, since the target point has just x and y.
  clod->transform().SetPosition(engine::Vec3(at, clod->transform().position().z));
  if (auto* rb = clod->GetComponent<engine::Rigidbody2D>()) {
    rb->AddForce({0, 1});
    rb->SetGravityScale(engine::Random::Range(0.2f, 0.3f));
  }
}

void DirtGenerator::Serialize(engine::Archive& a) { a.Field("dirtTemplates", dirtTemplates); }

WF_REGISTER_COMPONENT(DirtGenerator);
WF_COMPONENT_RESOURCE(DirtGenerator, dirtTemplates, Template);

}  // namespace Wreckfall::Environment
