/*
 * Creates dialogs from templates and stacks each new one above those before it. A Show method
 * first lets LoadTemplates look for the templates, then instantiates the one it wants and gives
 * its canvas the next sorting order; a null result means that a step on the way failed. Which
 * templates were found, the search count and the top sorting order live in one shared State, and a
 * change of active scene puts the order back to its start.
 */
#include "ui/ui_manager.h"

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "framework/configuration/scene_configuration.h"
#include "framework/settings/contemplator.h"
#include "ui/loading_indicator.h"

namespace Wreckfall::UI {
namespace {

using Vorlo::Configuration::SceneConfiguration;

// In loading order.
enum Dialog { kMsgBox, kPause, kSetting, kGameOver, kLoadingIndicator, kRateUs, kDialogCount };

struct State {
  // Which templates were found. The templates themselves stay in the engine's cache and are fetched from
  // it at each use, so nothing here can outlive a cleared cache.
  std::array<bool, kDialogCount> found{};
  int tries = 0;
  int maxSortOrder = UIManager::kFirstMaxSortOrder;
  bool subscribed = false;
};

// Hands out the shared state and sets up its hooks on first use. The reset hook is registered once
// per process, but subscribed is part of State, so after a reset the next call subscribes to scene
// changes again.
State& S() {
  static State s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = State{}; }), true);
  (void)registered;
  if (!s.subscribed) {
    s.subscribed = true;
    engine::SceneManager::activeSceneChanged().Add(
        [](const std::string&, const std::string&) { UIManager::ResetMaxSortOrder(); });
  }
  return s;
}

const std::string& PathOf(Dialog d) {
  switch (d) {
    case kMsgBox: return SceneConfiguration::Str_MsgboxPrefabResourcePath();
    case kPause: return SceneConfiguration::Str_PausePrefabResourcePath();
    case kSetting: return SceneConfiguration::Str_SettingPrefabResourcePath();
    case kGameOver: return SceneConfiguration::Str_GameOverPrefabResourcePath();
    case kLoadingIndicator: return SceneConfiguration::Str_LoadingIndicatorResourcePath();
    // kRateUs has no case of its own and lands here.
    default: return SceneConfiguration::Str_RateUsPrefabResourcePath();
  }
}

const engine::Template* TemplateOf(Dialog d) {
  return S().found[d] ? engine::Templates::Load(PathOf(d)) : nullptr;
}

// Searches at most three times, once per Show call. A template missing on the first two passes can
// still turn up on the third; after that it counts as absent until the state is reset.
void LoadTemplates() {
  State& s = S();
  if (s.tries > 2) return;
  for (int d = 0; d < kDialogCount; ++d)
    if (!s.found[d]) s.found[d] = engine::Templates::Load(PathOf(static_cast<Dialog>(d))) != nullptr;
  ++s.tries;
}

struct DialogTexts {
  const char* missingTemplate;
  const char* missingCanvas;  // nullptr: not reported
};

// A dialog without a canvas is still returned, merely without a sorting order, and uses up no
// number.
engine::GameObject* ShowDialog(Dialog d, DialogTexts texts) {
  LoadTemplates();
  const engine::Template* t = TemplateOf(d);
  if (!t) {
    Vorlo::Contemplator::W(texts.missingTemplate);
    return nullptr;
  }
  engine::GameObject* dialog = engine::Instantiate(*t);
  if (!dialog) return nullptr;
  if (auto* canvas = dialog->GetComponent<engine::Canvas>()) canvas->sortingOrder = UIManager::GetNextSortingOrder();
  else if (texts.missingCanvas) Vorlo::Contemplator::W(texts.missingCanvas);
  return dialog;
}

}  // namespace

engine::GameObject* UIManager::ShowMsgBox() { return ShowDialog(kMsgBox, {"Can't load MsgBox prefab.", nullptr}); }

engine::GameObject* UIManager::ShowSettingDialog() {
  return ShowDialog(kSetting, {"Can't load SettingDialog prefab.",
                               "Can't find Canvas component in the SettingDialog Prefab."});
}

engine::GameObject* UIManager::ShowPauseDialog() {
  return ShowDialog(kPause, {"Can't load PauseDialog prefab.", "Can't find Canvas component in the PauseDialog Prefab."});
}

engine::GameObject* UIManager::ShowGameOverDialog() {
  return ShowDialog(kGameOver, {"Can't load GameOverDialog prefab.",
                                "Can't find Canvas component in the GameOverDialog Prefab."});
}

engine::GameObject* UIManager::ShowRateUsDialog() {
  return ShowDialog(kRateUs, {"Can't load RateUsDialog prefab.", "Can't find Canvas component in the RateUsDialog Prefab"});
}

LoadingIndicator* UIManager::ShowLoadingIndicator() {
  LoadTemplates();
  const engine::Template* t = TemplateOf(kLoadingIndicator);
  if (!t) {
    Vorlo::Contemplator::W("Can't load LoadingIndicator prefab.");
    return nullptr;
  }
  engine::GameObject* g = engine::Instantiate(*t);
  if (!g) return nullptr;
  auto* indicator = g->GetComponent<LoadingIndicator>();
  if (!indicator) {
    Vorlo::Contemplator::W("Can't find LoadingIndicator component in prefab.");
    // The caller gets null and could not remove the instance, so it is destroyed here.
    engine::Destroy(g);
    return nullptr;
  }
  if (auto* canvas = g->GetComponent<engine::Canvas>()) canvas->sortingOrder = GetNextSortingOrder();
  return indicator;
}

// Increments first, so the first dialog after a reset gets kFirstMaxSortOrder + 1. Closing a
// dialog gives no number back here.
int UIManager::GetNextSortingOrder() { return ++S().maxSortOrder; }
void UIManager::ResetMaxSortOrder() { S().maxSortOrder = kFirstMaxSortOrder; }
int UIManager::UIMaxSortOrder() { return S().maxSortOrder; }
int UIManager::tries() { return S().tries; }

}  // namespace Wreckfall::UI
