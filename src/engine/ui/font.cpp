#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/web_switch.h"
#if !WF_WEB
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/shared_library.h"
#include "engine/ui/font_faces.h"
#include "engine/ui/launch_glyphs.h"

namespace engine {

namespace {

#if !WF_WEB
// The font libraries are opened when the first font is asked for, not with the program; fontconfig only
// when the font package's files are not where they are expected. Unqualified calls in this file reach these.
#define WF_TTF_FUNCTIONS(X)                                                                                     \
  X(TTF_Init) X(TTF_WasInit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_FontAscent) X(TTF_FontHeight)            \
  X(TTF_FontLineSkip) X(TTF_GetFontKerningSizeGlyphs32) X(TTF_GlyphMetrics32) X(TTF_RenderGlyph32_Blended) \
  X(TTF_SetFontHinting) X(TTF_SetFontStyle)
#define WF_FC_FUNCTIONS(X)                                                                                  \
  X(FcInit) X(FcFini) X(FcNameParse) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch)         \
  X(FcPatternGetString) X(FcPatternDestroy)
#define WF_LIB_POINTER(name) decltype(&::name) name = nullptr;
WF_TTF_FUNCTIONS(WF_LIB_POINTER)
WF_FC_FUNCTIONS(WF_LIB_POINTER)
#undef WF_LIB_POINTER
#define WF_LIB_ENTRY(name) {#name, reinterpret_cast<void**>(&name)},

// Once per process; false (told once) when the library cannot be opened.
bool OpenLibrary(const char* soname, std::initializer_list<LibraryFunction> functions, int& state) {
  if (state == 0) {
    std::string error;
    state = OpenSharedLibrary(soname, functions, error) ? 1 : -1;
    if (state < 0) Log::Warning("Text: " + error);
  }
  return state > 0;
}
bool OpenTtf() {
  static int state = 0;
  return OpenLibrary("libSDL2_ttf-2.0.so.0", {WF_TTF_FUNCTIONS(WF_LIB_ENTRY)}, state);
}
bool OpenFontconfig() {
  static int state = 0;
  return OpenLibrary("libfontconfig.so.1", {WF_FC_FUNCTIONS(WF_LIB_ENTRY)}, state);
}
#undef WF_LIB_ENTRY
#else
bool OpenTtf() { return true; }  // linked in: the browser loads no libraries
#endif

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
  if (!OpenFontconfig() || !FcInit()) return {};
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
  if (OpenFontconfig()) FcFini();  // only the file names are kept; this frees fontconfig's caches
}
#endif

// FreeType's library is shared by every face: faces are opened and closed under this lock (a face
// itself is only ever used by one thread at a time).
std::mutex& FaceLock() {
  static std::mutex m;
  return m;
}

}  // namespace

namespace FontFaces {

void* Open(int pixelSize, bool bold) {
  auto& s = State();
  if (!s.ttfReady) return nullptr;
  const std::string& file = bold && !s.bold.empty() ? s.bold : s.regular;
  if (file.empty()) return nullptr;
  TTF_Font* ttf;
  {
    std::lock_guard<std::mutex> lock(FaceLock());
    ttf = TTF_OpenFont(file.c_str(), pixelSize);
  }
  if (!ttf) return nullptr;
  if (bold && s.bold.empty()) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  return ttf;
}

void Close(void* face) {
  if (!face || !OpenTtf() || !TTF_WasInit()) return;
  std::lock_guard<std::mutex> lock(FaceLock());
  TTF_CloseFont(static_cast<TTF_Font*>(face));
}

void Make(void* face, char32_t c, GlyphImage& out) {
  out = {};
  auto* f = static_cast<TTF_Font*>(face);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
    out.minX = minx;
    out.advance = advance;
  }
  if (c == U' ' || c == U'\t') return;
  SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (!surf) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return;
  out.width = rgba->w;
  out.height = rgba->h;
  out.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    uint8_t* dst = out.alpha.data() + static_cast<size_t>(row) * static_cast<size_t>(rgba->w);
    for (int col = 0; col < rgba->w; ++col) dst[col] = src[col * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

bool PrepareFiles() {
  Fonts::Init();
  FindFiles();
  return State().ttfReady && !State().regular.empty();
}

}  // namespace FontFaces

Font::Font(void* ttf, int pixelSize, bool bold) : ttf_(ttf), size_(pixelSize), bold_(bold) {
  auto* f = static_cast<TTF_Font*>(ttf_);
  ascent_ = static_cast<float>(TTF_FontAscent(f));
  height_ = static_cast<float>(TTF_FontHeight(f));
  skip_ = static_cast<float>(TTF_FontLineSkip(f));
}

Font::~Font() { FontFaces::Close(ttf_); }

const Glyph& Font::GetGlyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Glyph g;
  // At launch the glyph may be waiting, made already by the loader thread.
  GlyphImage image;
  LaunchGlyphs::Note(size_, bold_, c);
  if (!LaunchGlyphs::Take(size_, bold_, c, image)) FontFaces::Make(ttf_, c, image);
  g.advance = static_cast<float>(image.advance);
  // The image starts at min(0, minX) from the pen and is a full line tall.
  if (!image.alpha.empty()) {
    int px = 0, py = 0;
    Texture* page = State().atlas.Place(image.width, image.height, px, py);
    if (page) {
      uint8_t* dst = page->rawData();
      for (int row = 0; row < image.height; ++row) {
        const uint8_t* src = image.alpha.data() + static_cast<size_t>(row) * static_cast<size_t>(image.width);
        uint8_t* out = dst + (static_cast<size_t>(py + row) * kPageSize + static_cast<size_t>(px)) * 4;
        for (int col = 0; col < image.width; ++col) {
          out[col * 4 + 0] = 255;
          out[col * 4 + 1] = 255;
          out[col * 4 + 2] = 255;
          out[col * 4 + 3] = src[col];
        }
      }
      page->Apply();
      float ps = static_cast<float>(kPageSize);
      g.page = page;
      g.width = static_cast<float>(image.width);
      g.height = static_cast<float>(image.height);
      g.offsetX = static_cast<float>(std::min(0, image.minX));
      // Page rows are top-first; texture coordinates count from the bottom.
      g.uv = {px / ps, (ps - static_cast<float>(py + image.height)) / ps, image.width / ps, image.height / ps};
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
  if (!s.ttfReady) s.ttfReady = OpenTtf() && (TTF_WasInit() || TTF_Init() == 0);
}

Font* Fonts::Get(int pixelSize, bool bold) {
  auto& s = State();
  Init();
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second.get();
  FindFiles();
  auto* ttf = static_cast<TTF_Font*>(FontFaces::Open(pixelSize, bold));
  if (!ttf) {
    if (!s.warned) Log::Warning("No UI font could be opened; text will not be drawn");
    s.warned = true;
    return nullptr;
  }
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
