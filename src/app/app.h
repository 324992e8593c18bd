// The wreckfall program: parses options, boots the engine and runs the game, a scripted session or a
// fixed number of headless frames.
#pragma once

namespace wreckfall::app {
int Main(int argc, char** argv);
}
