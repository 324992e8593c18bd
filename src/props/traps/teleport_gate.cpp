#include "props/traps/teleport_gate.h"

#include <optional>

#include "character/teleport_gate_pass.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Wreckfall::Environment::Obstacles {
namespace {

std::optional<engine::Vec2> PassGate(engine::GameObject& trigger) {
  TeleportGate* gate = trigger.GetComponent<TeleportGate>();
  if (!gate || !gate->IsActive() || !gate->partner()) return std::nullopt;
  gate->TriggerThisGate();
  return gate->GetTranslationToExitPos();
}

// The figure's centre part asks the gates how to pass one: the gates give the answer, at start-up and
// again whenever a gate is made, so a cleared answer never outlives the next gate.
void InstallPass() { Character::BodyModule::SetTeleportGatePass(PassGate); }
const bool kPassInstalled = (InstallPass(), true);

}  // namespace

void TeleportGate::Awake() {
  (void)kPassInstalled;
  InstallPass();
  exitPos = gameObject()->FindChild("exitPos");
}

TeleportGate* TeleportGate::partner() const {
  engine::GameObject* g = refGate.get();
  return g ? g->GetComponent<TeleportGate>() : nullptr;
}

bool TeleportGate::IsActive() const { return engine::Time::time() >= activeFrom && isActive(); }

void TeleportGate::TriggerThisGate() {
  if (TeleportGate* other = partner()) other->activeFrom = engine::Time::time() + kIgnoreAfterUse;
}

engine::Vec2 TeleportGate::GetTranslationToExitPos() const {
  TeleportGate* other = partner();
  engine::GameObject* own = exitPos.get();
  engine::GameObject* far = other ? other->exitPos.get() : nullptr;
  if (!own || !far) return {0, 0};
  return far->transform().position().xy() - own->transform().position().xy();
}

void TeleportGate::Serialize(engine::Archive& a) { a.Field("refGate", refGate); }

WF_REGISTER_COMPONENT(TeleportGate);

}  // namespace Wreckfall::Environment::Obstacles
