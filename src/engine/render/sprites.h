// Sprites by resource path. A sprite file is an SVG (rasterised at load) or a PNG under a content root.
//
// SVG size: the document's width and height are its pixel size at 100 pixels per unit (100 SVG pixels = one
// world unit). A sidecar "<name>.json" next to the file may set
//   {"pixelsPerUnit": 200, "pivot": [0.5, 0.5], "filter": "point" | "linear",
//    "rects": {"head": [x, y, w, h], ...}}
// An SVG is rasterised at pixelsPerUnit / 100 times its size, so the world size stays the same and only the
// detail changes; a PNG keeps its pixels and takes the pixels-per-unit as given. "rects" makes the file a
// sheet: rects are in the file's own pixels (SVG pixels before scaling), origin at the top-left as drawn.
// The pivot is normalised within each sprite, (0, 0) at its lower-left corner.
//
// Paths: "Folder/file" is the file's sprite (a sheet's first rect by name); "Folder/sheet#rect" names a rect.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine::Sprites {
// Cached; nullptr (with a warning) if missing, refused, unreadable or malformed.
SpritePtr Load(std::string_view resourcePath);
// Every sprite of the files directly in a folder, files sorted by name, a sheet's rects by name.
// folderFound (optional) tells a missing folder (false) from an empty one (true, no sprites).
std::vector<SpritePtr> LoadAll(std::string_view folderPath, bool* folderFound = nullptr);
// The whole texture of a sprite file.
TexturePtr LoadTexture(std::string_view resourcePath);
// The text a serialised field holds for a sprite: its resource path, or a process-local reference for
// sprites made in code (so clones share them). Load() accepts both.
std::string PathOf(const SpritePtr& sprite);
void ClearCache();
}  // namespace engine::Sprites
