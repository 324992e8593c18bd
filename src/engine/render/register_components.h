// Render-internal: referring to this keeps the render components' registrations in a static link.
#pragma once

namespace engine {
bool RenderComponentsRegistered();
}  // namespace engine
