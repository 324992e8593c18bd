#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/web_switch.h"
#if !WF_WEB
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPad = 1;

// Shelf-packed glyph pages shared by every face and size.
struct Atlas {
  std::vector<TexturePtr> pages;
  int x = 0, y = 0, shelf = 0;  // cursor in the last page, top-first rows

  // Copies an image (straight RGBA rows top first) in; returns the page and the rect in top-first pixels.
  Texture* Place(int w, int h, int& outX, int& outY) {
    if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) return nullptr;
    if (pages.empty() || x + w + 2 * kPad > kPageSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (pages.empty() || y + h + 2 * kPad > kPageSize) {
      pages.push_back(Texture::Create(kPageSize, kPageSize, "ui-glyphs-" + std::to_string(pages.size())));
      pages.back()->SetFilterMode(FilterMode::Bilinear);
      x = y = shelf = 0;
    }
    outX = x + kPad;
    outY = y + kPad;
    x += w + 2 * kPad;
    shelf = std::max(shelf, h + 2 * kPad);
    return pages.back().get();
  }
};

struct FontState {
  bool ttfReady = false;
  bool searched = false;
  bool warned = false;
  std::string regular, bold;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> faces;
  Atlas atlas;
  uint32_t generation = 1;
};
FontState& State() {
  static FontState s;
  static bool registered = (ProcessState::RegisterReset([] { Fonts::ClearCache(); }), true);
  (void)registered;
  return s;
}

#if WF_WEB
// The browser has no fontconfig: the page preloads the font files at these paths.
void FindFiles() {
  auto& s = State();
  if (s.searched) return;
  s.searched = true;
  s.regular = "/fonts/DejaVuSans.ttf";
  s.bold = "/fonts/DejaVuSans-Bold.ttf";
}
#else
std::string Match(const char* pattern) {
  if (!FcInit()) return {};
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

// Where the font package puts its files: opened directly, since asking fontconfig costs a noticeable
// part of the launch (it reads its whole cache).
constexpr const char* kKnownRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                         "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
constexpr const char* kKnownBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

template <size_t N>
std::string FirstReadable(const char* const (&files)[N]) {
  for (const char* f : files)
    if (SDL_RWops* rw = SDL_RWFromFile(f, "rb")) {
      SDL_RWclose(rw);
      return f;
    }
  return {};
}

void FindFiles() {
  auto& s = State();
  if (s.searched) return;
  s.searched = true;
  s.regular = FirstReadable(kKnownRegular);
  s.bold = FirstReadable(kKnownBold);
  if (!s.regular.empty() && !s.bold.empty()) return;
  s.regular = Match("DejaVu Sans");
  if (s.regular.empty()) s.regular = Match("sans-serif");
  s.bold = Match("DejaVu Sans:bold");
  if (s.bold.empty()) s.bold = Match("sans-serif:bold");
  FcFini();  // only the file names are kept; this frees fontconfig's caches
}
#endif

}  // namespace

Font::Font(void* ttf, int pixelSize, bool bold) : ttf_(ttf), size_(pixelSize), bold_(bold) {
  auto* f = static_cast<TTF_Font*>(ttf_);
  ascent_ = static_cast<float>(TTF_FontAscent(f));
  height_ = static_cast<float>(TTF_FontHeight(f));
  skip_ = static_cast<float>(TTF_FontLineSkip(f));
}

Font::~Font() {
  if (ttf_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(ttf_));
}

const Glyph& Font::GetGlyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Glyph g;
  auto* f = static_cast<TTF_Font*>(ttf_);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = static_cast<float>(advance);
  // The image starts at min(0, minx) from the pen and is a full line tall.
  SDL_Surface* surf = nullptr;
  if (c != U' ' && c != U'\t') surf = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (surf) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (rgba) {
      int px = 0, py = 0;
      Texture* page = State().atlas.Place(rgba->w, rgba->h, px, py);
      if (page) {
        uint8_t* dst = page->rawData();
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
          const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
          uint8_t* out = dst + (static_cast<size_t>(py + row) * kPageSize + static_cast<size_t>(px)) * 4;
          for (int col = 0; col < rgba->w; ++col) {
            out[col * 4 + 0] = 255;
            out[col * 4 + 1] = 255;
            out[col * 4 + 2] = 255;
            out[col * 4 + 3] = src[col * 4 + 3];
          }
        }
        SDL_UnlockSurface(rgba);
        page->Apply();
        float ps = static_cast<float>(kPageSize);
        g.page = page;
        g.width = static_cast<float>(rgba->w);
        g.height = static_cast<float>(rgba->h);
        g.offsetX = static_cast<float>(std::min(0, minx));
        // Page rows are top-first; texture coordinates count from the bottom.
        g.uv = {px / ps, (ps - static_cast<float>(py + rgba->h)) / ps, rgba->w / ps, rgba->h / ps};
      }
      SDL_FreeSurface(rgba);
    }
  }
  return glyphs_.emplace(c, g).first->second;
}

float Font::Kerning(char32_t prev, char32_t c) const {
  if (!prev) return 0;
  return static_cast<float>(
      TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(ttf_), static_cast<Uint32>(prev), static_cast<Uint32>(c)));
}

void Fonts::Init() {
  auto& s = State();
  if (!s.ttfReady) s.ttfReady = TTF_WasInit() || TTF_Init() == 0;
}

Font* Fonts::Get(int pixelSize, bool bold) {
  auto& s = State();
  Init();
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second.get();
  FindFiles();
  TTF_Font* ttf = nullptr;
  if (s.ttfReady) {
    const std::string& file = bold && !s.bold.empty() ? s.bold : s.regular;
    if (!file.empty()) ttf = TTF_OpenFont(file.c_str(), pixelSize);
    if (ttf && bold && s.bold.empty()) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  }
  if (!ttf) {
    if (!s.warned) Log::Warning("No UI font could be opened; text will not be drawn");
    s.warned = true;
    return nullptr;
  }
  TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  auto font = std::make_unique<Font>(ttf, pixelSize, bold);
  Font* raw = font.get();
  s.faces.emplace(key, std::move(font));
  return raw;
}

std::string Fonts::RegularFile() {
  FindFiles();
  return State().regular;
}
std::string Fonts::BoldFile() {
  FindFiles();
  return State().bold;
}
int Fonts::pageCount() { return static_cast<int>(State().atlas.pages.size()); }
uint32_t Fonts::generation() { return State().generation; }

void Fonts::ClearCache() {
  auto& s = State();
  s.faces.clear();
  s.atlas = Atlas{};
  s.warned = false;
  ++s.generation;
}

}  // namespace engine
