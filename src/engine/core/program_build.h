// What tells one build of the running program from another: the GNU build id the linker wrote into the main
// program (as hex), or, without one, the program file's size and time of writing. Empty where neither can be
// read (the browser).
#pragma once
#include <string>

namespace engine {

const std::string& ProgramBuildNote();

}  // namespace engine
