/*
 * Connects buttons to dialogs and scene loads. In Start each component looks for a Button on its
 * own object and adds a click handler; without a Button nothing is wired, and all but the close
 * button log a warning. The shop and scene handlers capture this and read their fields at the
 * click, so later changes to the fields still count.
 */
#include "ui/dialog_buttons.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/transform_utility.h"
#include "ui/scene_manager.h"
#include "ui/ui_manager.h"

namespace Wreckfall::UI {
namespace {

// Can return null, after logging, so callers test the result before wiring.
engine::Button* ButtonOr(engine::Component& c, const char* owner) {
  auto* button = c.gameObject()->GetComponent<engine::Button>();
  if (!button)
    Vorlo::Contemplator::W(std::string("Could not find Button component to attach to ") + owner +
                           ". Service denied");
  return button;
}

}  // namespace

// These strings are the keys used in templates; renaming one cuts off existing content even if the
// member keeps its name.
void DialogCloseButton::Serialize(engine::Archive& a) { a.Field("onlyDeactivate", onlyDeactivate); }

void DialogCloseButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Close(); });
}

// Acts on the topmost ancestor, so everything else under that root closes too. A deactivated root
// can be shown again, a destroyed one has to be created anew.
void DialogCloseButton::Close() {
  engine::GameObject* root = Vorlo::TransformUtility::GetLowestAncestor(&transform())->gameObject();
  if (onlyDeactivate) root->SetActive(false);
  else engine::Destroy(root);
}

void OpenPauseDialogButton::Start() {
  if (auto* button = ButtonOr(*this, "OpenPauseDialogButton"))
    button->onClick.AddListener([] { UIManager::ShowPauseDialog(); });
}

void OpenSettingDialogButton::Start() {
  if (auto* button = ButtonOr(*this, "OpenSettingDialogButton")) {
    // Drops the handlers added before this Start; any added afterwards run beside this one.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { UIManager::ShowSettingDialog(); });
  }
}

void OpenShopButton::Serialize(engine::Archive& a) {
  a.Field("showLoadingScreen", showLoadingScreen);
  a.Field("destroyIndicatorAfterDone", destroyIndicatorAfterDone);
  a.Field("delayBefore", delayBefore);
  a.Field("delayAfter", delayAfter);
  a.Field("estimatedTime", estimatedTime);
  a.Field("minimumTime", minimumTime);
}

void OpenShopButton::Start() {
  if (auto* button = ButtonOr(*this, "OpenShopButton")) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
      // Bools and floats convert to each other silently, so a swapped argument would still
      // compile; keep this order, which differs from the one in SceneLoadButton's Serialize.
      SceneManager::LoadShopScene(showLoadingScreen, destroyIndicatorAfterDone, delayBefore, delayAfter,
                                  estimatedTime, minimumTime, nullptr);
    });
  }
}

void SceneLoadButton::Serialize(engine::Archive& a) {
  a.Field("showLoadingScreen", showLoadingScreen);
  a.Field("delayBefore", delayBefore);
  a.Field("delayAfter", delayAfter);
  a.Field("estimatedTime", estimatedTime);
  a.Field("minimumTime", minimumTime);
  a.Field("destroyIndicatorAfterDone", destroyIndicatorAfterDone);
  a.Field("sceneName", sceneName);
}

void SceneLoadButton::Start() {
  if (auto* button = ButtonOr(*this, "SceneLoadButton")) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
      SceneManager::LoadScene(sceneName, showLoadingScreen, destroyIndicatorAfterDone, delayBefore, delayAfter,
                              estimatedTime, minimumTime, nullptr);
    });
  }
}

WF_REGISTER_COMPONENT(DialogCloseButton);
WF_REGISTER_COMPONENT(OpenPauseDialogButton);
WF_REGISTER_COMPONENT(OpenSettingDialogButton);
WF_REGISTER_COMPONENT(OpenShopButton);
WF_REGISTER_COMPONENT(SceneLoadButton);

}  // namespace Wreckfall::UI
