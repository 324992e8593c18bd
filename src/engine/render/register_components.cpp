// The render components register here, in one file the presentation refers to, so a static link keeps them
// all even when no code names a type (templates do, by string).
#include "engine/render/register_components.h"

#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

WF_REGISTER_COMPONENT(SpriteRenderer);
WF_REGISTER_COMPONENT(MeshRenderer);
WF_REGISTER_COMPONENT(LineRenderer);
WF_REGISTER_COMPONENT(TrailRenderer);
WF_REGISTER_COMPONENT(ParticleSystem);
WF_REGISTER_COMPONENT(Animator);
WF_REGISTER_COMPONENT(Camera);
WF_COMPONENT_RESOURCE(SpriteRenderer, sprite, Sprite);
WF_COMPONENT_RESOURCE(ParticleSystem, sprite, Sprite);
WF_COMPONENT_RESOURCE(Animator, controller, Text);
WF_COMPONENT_RESOURCE(MeshRenderer, material, Text);

bool RenderComponentsRegistered() {
  return wf_registered_SpriteRenderer && wf_registered_MeshRenderer && wf_registered_LineRenderer &&
         wf_registered_TrailRenderer && wf_registered_ParticleSystem && wf_registered_Animator &&
         wf_registered_Camera;
}

}  // namespace engine
