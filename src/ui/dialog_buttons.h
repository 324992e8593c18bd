// Buttons that content drops onto dialogs and screens: close the dialog they sit in, open the pause or
// settings dialog, open the shop, or load a named scene. Each wires its button on its first frame.
//
// Template fields: DialogCloseButton "onlyDeactivate"; OpenShopButton and SceneLoadButton
// "showLoadingScreen", "destroyIndicatorAfterDone", "delayBefore", "delayAfter", "estimatedTime",
// "minimumTime", and SceneLoadButton "sceneName".
#pragma once
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

// Closes the dialog: the topmost ancestor of its object is deactivated (onlyDeactivate) or destroyed.
class DialogCloseButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(DialogCloseButton)
  bool onlyDeactivate = false;
  void Close();
  void Start() override;
  void Serialize(engine::Archive& a) override;
};

// Adds its handler beside the button's others.
class OpenPauseDialogButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(OpenPauseDialogButton)
  void Start() override;
};

// Replaces the button's handlers with its own.
class OpenSettingDialogButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(OpenSettingDialogButton)
  void Start() override;
};

class OpenShopButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(OpenShopButton)
  bool showLoadingScreen = false;
  bool destroyIndicatorAfterDone = true;
  float delayBefore = 0, delayAfter = 0;
  float estimatedTime = 1.5f, minimumTime = 1.5f;
  void Start() override;
  void Serialize(engine::Archive& a) override;
};

class SceneLoadButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(SceneLoadButton)
  bool showLoadingScreen = false;
  float delayBefore = 0, delayAfter = 0;
  float estimatedTime = 0.5f, minimumTime = 0.4f;
  bool destroyIndicatorAfterDone = true;
  std::string sceneName;
  void Start() override;
  void Serialize(engine::Archive& a) override;
};

}  // namespace Wreckfall::UI
