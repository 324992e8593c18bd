// UI-internal: referring to this keeps the UI components' registrations in a static link.
#pragma once

namespace engine {
bool UIComponentsRegistered();
}  // namespace engine
