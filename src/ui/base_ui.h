// Base of every screen and popup: a singleton component (the last one created is instance()) that wires
// its widgets when it is created, hides itself on its first frame unless the scene says otherwise, and
// pops in (scale to 1 over 0.25 s) every time it is shown. Screens override the hooks they need and call
// the base version first.
//
// Template field: "deactivateOnStart" (default true).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "framework/utilities/u_behavior.h"

namespace Wreckfall::UI {

template <class T>
class BaseUI : public Vorlo::UBehavior<T> {
 public:
  bool deactivateOnStart = true;

  // Creation hook.
  void Awake() override {
    Vorlo::UBehavior<T>::Awake();
    GetUIComponents();
    SetUIEvents();
  }
  // First-frame hook.
  void Start() override {
    if (deactivateOnStart) this->gameObject()->SetActive(false);
    RefreshUI();
  }
  // Activation hook.
  void OnEnable() override { engine::Tweens::Scale(this->transform(), 1.0f, 0.25f); }
  virtual void RefreshUI() {}
  // Deactivation hook.
  void OnDisable() override {}
  virtual void GetUIComponents() {}
  virtual void SetUIEvents() {}

  void Serialize(engine::Archive& a) override { a.Field("deactivateOnStart", deactivateOnStart); }
};

}  // namespace Wreckfall::UI
