// Runs the window's frames until the game asks to quit. Natively a plain loop; in the browser the
// page's timer calls each frame (a loop there would never give the page a turn) and the save is
// written back to the browser's storage after every frame that changed it.
#pragma once

#include <functional>

namespace engine {

// frame() runs one frame and returns false once the game should stop.
void RunMainLoop(std::function<bool()> frame);

}  // namespace engine
