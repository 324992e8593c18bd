// The pictures a launch decodes before its first present, prepared again on a loader thread at the next
// launch while the main thread makes the window and its renderer.
//
// A launch notes each sprite file it loads until its first present; the list is kept in the cache folder.
// The next launch reads it (a first launch, with nothing kept, the list shipped in the content as
// "Launch/launch_pictures") and a loader thread decodes those pictures into plain pixel buffers (from the
// raster cache, else by rasterising) while the main thread is busy elsewhere. The loader touches no engine
// object and logs nothing: the main thread takes a prepared picture only when its file's bytes and its
// size are exactly those the main thread itself would decode; anything else (a file changed since, a
// picture the loader could not read, one it has not reached yet) is decoded by the main thread as always.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine::LaunchPictures {

// Starts the loader on the list kept in `folder` and records this launch's list. The content must be
// mounted and the raster cache set first. Does nothing for an empty folder, or if it is already started.
void Start(const std::filesystem::path& folder);
// The prepared picture of the sprite file at `path` as a new texture, when it was prepared from exactly
// `bytes` at exactly `width` × `height`; nullptr otherwise. Waits only for a picture the loader is on.
TexturePtr Take(const std::string& path, std::string_view bytes, int width, int height);
// Notes a sprite file loaded at `scale` (pixels per unit ÷ 100), while a launch is recorded.
void Note(const std::string& path, float scale);
// The first present: the list is kept for the next launch, the loader stopped and what nobody took freed.
void Finish();

// Blocks until the loader has been through its list (tests: a launch has its window to make meanwhile).
void WaitForLoader();
// The list kept in the folder, for tests.
std::filesystem::path ListFile(const std::filesystem::path& folder);
struct Stats {
  int listed = 0, prepared = 0, taken = 0;
};
Stats stats();

}  // namespace engine::LaunchPictures
