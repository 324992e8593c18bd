// Writing a picture as a PNG file, checking every step: the encoding, every write and the close, so a
// full disk or a closed pipe is reported instead of leaving a short file behind as if it were written.
#pragma once
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// False with the reason in *error (the file may then be partly written).
bool WritePngFile(SDL_Surface* picture, const std::filesystem::path& file, std::string* error);

}  // namespace engine
