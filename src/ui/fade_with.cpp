/*
 * Ties this object's alpha to a sibling label's: Start looks both graphics up once and LateUpdate
 * copies the value every frame.
 */
#include "ui/fade_with.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void FadeWith::Serialize(engine::Archive& a) {
  a.Field("label", label);
  a.Field("share", share);
}

void FadeWith::Start() {
  own_ = gameObject()->GetComponent<engine::Graphic>();
  engine::Transform* parent = transform().parent();
  if (engine::GameObject* g = parent ? Widgets::DirectChild(parent->gameObject(), label) : nullptr)
    source_ = g->GetComponent<engine::Graphic>();
  // Sets the alpha at once instead of leaving the template's value until the next LateUpdate.
  LateUpdate();
}

void FadeWith::LateUpdate() {
  engine::Graphic* own = own_.get();
  if (!own) return;
  engine::Graphic* src = source_.get();
  // A label that was not found or is gone counts as hidden.
  own->SetAlpha(src && src->gameObject()->activeInHierarchy() ? share * src->alpha() : 0);
}

WF_REGISTER_COMPONENT(FadeWith);

}  // namespace Wreckfall::UI
