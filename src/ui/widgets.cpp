/*
 * Looks up widgets by name and wires their buttons, so that a screen lacking a widget gets
 * nullptr, false or no effect.
 */
#include "ui/widgets.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/ui/button.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::UI::Widgets {

engine::GameObject* Find(engine::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&root->transform(), name, true);
  return t ? t->gameObject() : nullptr;
}

engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (engine::Transform* c : parent->transform().children())
    if (c->gameObject()->name() == name) return c->gameObject();
  // Deeper descendants are not searched; among children of equal name the first wins.
  return nullptr;
}

bool OnClick(engine::GameObject* root, std::string_view name, std::function<void()> action) {
  auto* button = Find<engine::Button>(root, name);
  if (!button) return false;
  // Adds to the listeners already there, so wiring a button twice runs both actions.
  button->onClick.AddListener(std::move(action));
  return true;
}

// OnClick does not play this itself; the action passed to it does.
void PlayClick() { Audio::AudioManager::PlaySource(Audio::SoundNames::click(), nullptr, true); }

void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace Wreckfall::UI::Widgets
