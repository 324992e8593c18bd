// Keeps the layout helpers' work true when the screen changes shape mid-scene (a window resized, a phone
// turned, a new safe area): the safe-area setters and aligners that ran in the current scene run again,
// outer rectangles first, so an aligner always reads its parent's new size. Checked once per frame on the
// scene's LWatcher; entries die with their objects and with the scene.
#pragma once
#include <functional>

namespace engine {
class Transform;
}

namespace Vorlo::LayoutRefresh {

// Runs `apply` again whenever the screen's size or safe area changes, while `owner` lives. Safe-area
// setters go before aligners at the same depth (an aligner may read the rectangle a setter has just set).
enum class Kind { SafeArea = 0, Aligner = 1 };
void Add(engine::Transform& owner, Kind kind, std::function<void()> apply);
// Runs every live entry now, in order (what a change of the screen does).
void RunAll();
// Number of live entries of the current scene (for tests).
int Count();

}  // namespace Vorlo::LayoutRefresh
