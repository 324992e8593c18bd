/*
 * Walks a loose grid and puts a sprite object on a random share of its points, each with its own
 * size and opacity. Start does all of this once, so the texture has to be set before then.
 */
#include "environment/effects/map_decorater.h"

#include "engine/core/component_contract.h"
#include <string>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"

namespace Wreckfall::Environment {

void MapDecorater::Start() {
  for (float x = -kExtent; x < kExtent; x += engine::Random::Range(13.0f, 20.0f)) {
    // Steps are drawn afresh in every column, so rows do not line up: one column might hold y =
    // -100, -76 and -51.
    for (float y = -kExtent; y < kExtent; y += engine::Random::Range(20.0f, 30.0f)) {
      if (engine::Random::value() >= kChance) continue;
      engine::GameObject* g = engine::GameObject::Create("Decoration", &transform());
      g->transform().SetPosition(engine::Vec3(x, y, 1));
      g->transform().SetLocalRotation(0);
      float s = engine::Random::Range(0.5f, 2.5f);
      g->transform().SetLocalScale({s, s, s});
      auto* sr = g->AddComponent<engine::SpriteRenderer>();
      sr->sprite = texture;
      sr->sortingOrder = kSortingOrder;
      sr->color = {1, 1, 1, engine::Random::Range(0.2f, 1.0f)};
    }
  }
}

void MapDecorater::Serialize(engine::Archive& a) {
  // The archive holds a path, not the sprite. Writing stores the current sprite's path, reading
  // loads it again, and an empty path means no sprite.
  std::string path = texture ? engine::Sprites::PathOf(texture) : std::string();
  a.Field("texture", path);
  if (a.reading()) texture = path.empty() ? nullptr : engine::Sprites::Load(path);
}

void ElementGenerator::Start() {
  engine::Device::Log(engine::LogLevel::Info, "Elemen generator: " + std::to_string(engine::Time::time()));
}

WF_REGISTER_COMPONENT(MapDecorater);
WF_COMPONENT_RESOURCE(MapDecorater, texture, Sprite);
WF_REGISTER_COMPONENT(ElementGenerator);

}  // namespace Wreckfall::Environment
