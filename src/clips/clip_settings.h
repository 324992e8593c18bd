// What a shared clip looks like and where it goes: 480 pixels wide at 30 frames a second, at most ten
// seconds from the push, saved as a time-stamped GIF (or animated WebP) in the pictures folder's "Wreckfall".
#pragma once
#include <ctime>
#include <filesystem>

namespace Wreckfall::Clips {

enum class ClipFormat { Gif, Webp };

struct ClipSettings {
  ClipFormat format = ClipFormat::Gif;
  int width = 480;            // height follows the screen's shape
  int framesPerSecond = 30;
  float maxSeconds = 10;
  int colourTolerance = 6;    // GIF: change on screen below this is not coded again (GifOptions::tolerance)
  float webpQuality = 80;     // WebP: lossy quality, 0..100
};

// The pictures folder's "Wreckfall"; empty when there is no pictures folder to be had.
std::filesystem::path DefaultClipFolder();
// A clip file in folder named by the local time, "Wreckfall_2026-12-25_10-39-41.gif" (".webp"), with "_2",
// "_3", … added while such a file exists.
std::filesystem::path NewClipPath(const std::filesystem::path& folder, std::time_t when,
                                  ClipFormat format = ClipFormat::Gif);

}  // namespace Wreckfall::Clips
