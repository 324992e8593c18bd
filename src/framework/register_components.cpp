// The framework components register here, in one file that start-up refers to (GameStarter).
#include "framework/register_components.h"

#include "engine/core/game_object.h"
#include "framework/economy/coin_label.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/scheduler/l_watcher.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(GWatcher);
WF_REGISTER_COMPONENT(LWatcher);
WF_REGISTER_COMPONENT(CoinLabel);

bool FrameworkComponentsRegistered() {
  return wf_registered_GWatcher && wf_registered_LWatcher && wf_registered_CoinLabel;
}

}  // namespace Vorlo
