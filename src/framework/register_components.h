// Referring to this keeps the framework components' registrations in a static link, so content can name
// them ("GWatcher", "LWatcher", "CoinLabel") even when no code does.
#pragma once

namespace Vorlo {
bool FrameworkComponentsRegistered();
}  // namespace Vorlo
