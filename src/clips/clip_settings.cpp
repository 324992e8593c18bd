/*
 * Finds the folder for clips and builds a time-stamped file name there that avoids names already
 * taken.
 */
#include "clips/clip_settings.h"

#include <string>
#include <system_error>

#include "engine/platform/pictures_folder.h"

namespace Wreckfall::Clips {

std::filesystem::path DefaultClipFolder() {
  std::filesystem::path pictures = engine::PicturesFolder();
  return pictures.empty() ? pictures : pictures / "Wreckfall";
}

std::filesystem::path NewClipPath(const std::filesystem::path& folder, std::time_t when, ClipFormat format) {
  const std::string extension = format == ClipFormat::Webp ? ".webp" : ".gif";
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "Wreckfall_%Y-%m-%d_%H-%M-%S", &local);
  std::filesystem::path file = folder / (std::string(stamp) + extension);
  std::error_code ec;
  // The error-code form of exists does not throw; a failed check counts as a free name and ends
  // the search. Numbering starts at _2 and goes no further than _999.
  for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
    file = folder / (std::string(stamp) + "_" + std::to_string(n) + extension);
  return file;
}

}  // namespace Wreckfall::Clips
