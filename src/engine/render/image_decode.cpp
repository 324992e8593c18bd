/*
 * Turns the bytes of a sprite, SVG or PNG, into an SDL surface, and can tell the pixel size
 * beforehand from the text or header alone. An SVG passes through root tag, attributes and lengths
 * to a declared size, which is then scaled and limited; a PNG gives its size in its header. The
 * size query and the decoder share these steps, so a change to one of them moves both answers
 * together. Failures come back as an empty optional or a null surface.
 */
#include "engine/render/image_decode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/image_library.h"
#include "engine/render/raster_cache.h"

namespace engine::ImageDecode {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The opening tag of the root <svg> element: comments, the XML declaration and a DOCTYPE before it are
// skipped, so a size written inside a comment is never taken for the real one.
std::optional<std::string_view> RootTag(std::string_view b) {
  size_t at = 0;
  while ((at = b.find('<', at)) != std::string_view::npos) {
    std::string_view rest = b.substr(at);
    size_t end;
    // Tested before the plain "<!" case: that one stops at the first '>', which may lie inside the
    // comment and would expose an <svg> written there.
    if (rest.starts_with("<!--")) end = b.find("-->", at + 4);
    else if (rest.starts_with("<?") || rest.starts_with("<!")) end = b.find('>', at + 2);
    else if (rest.starts_with("<svg") && rest.size() > 4 && (IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
      size_t close = b.find('>', at);
      if (close == std::string_view::npos) return std::nullopt;
      // What is left starts right after "<svg", so the first attribute still has its leading
      // space, which Attribute needs to accept a match.
      return b.substr(at + 4, close - at - 4);
    } else return std::nullopt;  // the first element is not <svg>
    if (end == std::string_view::npos) return std::nullopt;
    at = end + 1;
  }
  return std::nullopt;
}

// Answers a view into the tag, good only as long as the file's bytes are.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !IsSpace(tag[at - 1])) continue;  // "stroke-width" is not "width"
    size_t q = at + name.size();
    while (q < tag.size() && IsSpace(tag[q])) ++q;
    if (q >= tag.size() || tag[q] != '=') continue;
    ++q;
    while (q < tag.size() && IsSpace(tag[q])) ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
    // Only the same kind of quote closes the value, so the other kind may stand inside it.
    size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(q + 1, end - q - 1);
  }
  return std::nullopt;
}

// A length in pixels; relative units (%, em, ex) and anything unreadable answer nothing.
std::optional<double> Length(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  if (v.empty() || v.size() > 40) return std::nullopt;
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  std::string text(v);
  char* end = nullptr;
  // With no number to read, end stays at the start and the text itself is taken as the unit.
  // "10mm" gives 10 * 96 / 25.4, about 37.8 pixels.
  double d = std::strtod(text.c_str(), &end);
  std::string_view unit(end, static_cast<size_t>(text.c_str() + text.size() - end));
  double k;
  if (unit.empty() || unit == "px") k = 1;
  else if (unit == "pt") k = 96.0 / 72.0;
  else if (unit == "pc") k = 16;
  else if (unit == "mm") k = 96.0 / 25.4;
  else if (unit == "cm") k = 96.0 / 2.54;
  else if (unit == "in") k = 96;
  else return std::nullopt;
  d *= k;
  // strtod also reads "inf" and "nan", so both are refused here along with zero and negative
  // lengths.
  if (!std::isfinite(d) || d <= 0) return std::nullopt;
  return d;
}

// Larger than any sane picture, small enough that every later product stays finite.
constexpr double kMaxDeclared = 1e9;

// The limit comes before the cast, since a double beyond int's range has no defined conversion.
// Rounding up keeps 0.2 at 1 pixel rather than 0.
int Pixels(double d) { return static_cast<int>(std::ceil(std::min(d, kMaxDeclared))); }

}  // namespace

// Each missing side is filled from the view box on its own: width="10mm" with viewBox="0 0 24 24"
// gives 38 by 24.
std::optional<Size> SvgDeclaredSize(std::string_view bytes) {
  auto tag = RootTag(bytes);
  if (!tag) return std::nullopt;
  std::optional<double> w, h;
  if (auto a = Attribute(*tag, "width")) w = Length(*a);
  if (auto a = Attribute(*tag, "height")) h = Length(*a);
  if (!w || !h) {
    if (auto box = Attribute(*tag, "viewBox")) {
      std::string text(*box);
      // strtod skips spaces but stops at a comma, so "0,0,24,24" would otherwise end after one
      // number.
      for (char& c : text)
        if (c == ',') c = ' ';
      double v[4];
      const char* p = text.c_str();
      int n = 0;
      for (char* end = nullptr; n < 4; ++n, p = end) {
        v[n] = std::strtod(p, &end);
        // Leaving here keeps n at the count of numbers read, so a short list never reaches 4 and v
        // is not used half filled.
        if (end == p) break;
      }
      if (n == 4 && std::isfinite(v[2]) && std::isfinite(v[3]) && v[2] > 0 && v[3] > 0) {
        if (!w) w = v[2];
        if (!h) h = v[3];
      }
    }
  }
  if (!w || !h) return std::nullopt;
  return Size{Pixels(*w), Pixels(*h)};
}

// Reads no further than byte 24: signature, the IHDR name at 12, width at 16, height at 20.
// Success says nothing about the pixel data.
std::optional<Size> PngHeaderSize(std::string_view b) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, reinterpret_cast<const unsigned char*>(b.data())) ||
      b.substr(12, 4) != "IHDR")
    return std::nullopt;
  auto be32 = [&](size_t at) {
    // Unsigned bytes, so values above 127 are not sign-extended in the shifts.
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return std::nullopt;
  constexpr uint32_t kIntMax = std::numeric_limits<int>::max();
  // Without the limit a width above int's range could turn negative and pass the callers' kMaxSide
  // test.
  return Size{static_cast<int>(std::min(w, kIntMax)), static_cast<int>(std::min(h, kIntMax))};
}

namespace {
// An SVG's raster at `scale`, kept within kMaxSide on a side (the aspect kept).
Size SvgRaster(Size declared, float scale, bool* shrunk) {
  double w = std::round(declared.width * static_cast<double>(scale)), h = std::round(declared.height * static_cast<double>(scale));
  *shrunk = w > kMaxSide || h > kMaxSide;
  if (*shrunk) {
    double k = kMaxSide / std::max(w, h);
    // k brings the longer side to kMaxSide; the min guards against the product landing just above
    // it.
    w = std::min<double>(kMaxSide, std::floor(w * k));
    h = std::min<double>(kMaxSide, std::floor(h * k));
  }
  // A very thin picture can round down to 0 on its short side, so each side is at least 1.
  return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}
}  // namespace

// Applies Decode's size rules without decoding or logging: a PNG over kMaxSide has no size, while
// an SVG is shrunk to fit.
std::optional<Size> RasterSize(std::string_view bytes, bool svg, float scale) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  if (svg) {
    auto size = SvgDeclaredSize(bytes);
    bool shrunk;
    return size ? std::optional<Size>(SvgRaster(*size, scale, &shrunk)) : std::nullopt;
  }
  auto size = PngHeaderSize(bytes);
  if (!size || size->width > kMaxSide || size->height > kMaxSide) return std::nullopt;
  return size;
}

SDL_Surface* Decode(std::string_view bytes, bool svg, float scale, const std::string& path) {
  if (bytes.empty()) {
    Log::Warning("Sprite file is empty, nothing drawn: " + path);
    return nullptr;
  }
  // The stream below takes its length as an int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
  SDL_Surface* s = nullptr;
  if (svg) {
    auto size = SvgDeclaredSize(bytes);
    if (!size) {
      Log::Warning("Sprite declares no size (width and height, or a view box), nothing drawn: " + path);
      return nullptr;
    }
    bool shrunk;
    const Size raster = SvgRaster(*size, scale, &shrunk);
    if (shrunk) Log::Warning("Sprite too large at its pixels per unit, drawn smaller: " + path);
    // The surface is made at exactly this size whatever the document says inside.
    const int pw = raster.width, ph = raster.height;
    // Looked up by content and raster size, so the same document at another scale is a separate
    // entry.
    if ((s = RasterCache::Find(bytes, pw, ph))) return s;
    // The stream reads the caller's bytes in place; they must stay alive until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    s = ImageLibrary::LoadSizedSvg(rw, pw, ph);
    SDL_RWclose(rw);
    if (s) RasterCache::Store(bytes, s);
  } else {
    auto size = PngHeaderSize(bytes);
    if (!size) {
      Log::Warning("Sprite is not a PNG file: " + path);
      return nullptr;
    }
    // Judged from the header, so an oversized picture is refused before its pixels are unpacked.
    if (size->width > kMaxSide || size->height > kMaxSide) {
      Log::Warning("Sprite larger than " + std::to_string(kMaxSide) + " pixels refused: " + path);
      return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    s = ImageLibrary::LoadPng(rw);
    SDL_RWclose(rw);
  }
  if (!s) Log::Warning("Sprite could not be decoded: " + path + " (" + ImageLibrary::LastError() + ")");
  return s;
}

}  // namespace engine::ImageDecode
