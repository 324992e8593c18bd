// Writing a finished file all at once: either every byte reaches the disk under that name, or the call
// fails with the reason and nothing new is left under that name (a full disk never leaves a short file
// that looks complete).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A regular file (or a new one) is written beside itself first and renamed into place once every write,
// the flush to disk and the close succeeded. A device or pipe is written directly, every write checked.
// error: "Could not write FILE: REASON".
bool WriteWholeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace engine
