/*
 * Both components switch the sprite renderer on in Awake through one shared helper, which does
 * nothing on an object without that renderer.
 */
#include "environment/effects/awake_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Wreckfall::Environment {
namespace {
void EnableSprite(engine::GameObject* g) {
  if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(true);
}
}  // namespace

void ActiceAwakeSprite::Awake() { EnableSprite(gameObject()); }
void AwakeActiveSprite::Awake() { EnableSprite(gameObject()); }

WF_REGISTER_COMPONENT(ActiceAwakeSprite);
WF_REGISTER_COMPONENT(AwakeActiveSprite);

}  // namespace Wreckfall::Environment
