// Where the shipped content is: next to the program when it is installed (<prefix>/bin/wreckfall and
// <prefix>/share/wreckfall), else the source tree's content folder the program was built from.
#pragma once
#include <filesystem>

namespace wreckfall::app {
std::filesystem::path ShippedContentDir();
}
