// Pictures decoded from bytes in memory. The size a picture declares (an SVG's root element, a PNG's
// header) is read and checked before anything is rasterised or decoded, so a broken or hostile file
// costs no more than its bytes: an empty file, a picture with no readable size, or a PNG larger than
// kMaxSide pixels on a side is refused with a warning; an SVG larger than that at its scale is drawn smaller.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine::ImageDecode {

constexpr int kMaxSide = 8192;

struct Size {
  int width = 0, height = 0;
};

// The root element's width and height in pixels (units converted at 96 per inch), falling back to the
// view box; nothing when neither gives a positive size.
std::optional<Size> SvgDeclaredSize(std::string_view bytes);
// The size in a PNG's header; nothing when the bytes do not start like a PNG.
std::optional<Size> PngHeaderSize(std::string_view bytes);

// The size Decode makes the picture at `scale`, told silently; nothing where Decode would refuse it.
std::optional<Size> RasterSize(std::string_view bytes, bool svg, float scale);

// The picture rasterised at `scale` (an SVG; a PNG is always decoded as it is), for the caller to free;
// nullptr with a warning naming `path` when refused or undecodable.
SDL_Surface* Decode(std::string_view bytes, bool svg, float scale, const std::string& path);

}  // namespace engine::ImageDecode
