// The UI components register here, in one file the UI system refers to, so a static link keeps them all
// even when no code names a type (templates do, by string).
#include "engine/ui/register_components.h"

#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine {

WF_REGISTER_COMPONENT(RectTransform);
WF_REGISTER_COMPONENT(Canvas);
WF_REGISTER_COMPONENT(CanvasScaler);
WF_REGISTER_COMPONENT(Image);
WF_COMPONENT_RESOURCE(Image, sprite, Sprite);
WF_REGISTER_COMPONENT(Text);
WF_REGISTER_COMPONENT(Button);
WF_REGISTER_COMPONENT(EventTrigger);
WF_REGISTER_COMPONENT(ScrollRect);
WF_REGISTER_COMPONENT(GridLayoutGroup);
WF_REGISTER_COMPONENT(RectMask2D);

bool UIComponentsRegistered() {
  return wf_registered_RectTransform && wf_registered_Canvas && wf_registered_CanvasScaler && wf_registered_Image &&
         wf_registered_Text && wf_registered_Button && wf_registered_EventTrigger && wf_registered_ScrollRect &&
         wf_registered_GridLayoutGroup && wf_registered_RectMask2D;
}

}  // namespace engine
