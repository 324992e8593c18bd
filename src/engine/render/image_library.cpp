/*
 * Binds three SDL_image functions once per process and forwards decode calls through the stored
 * pointers. The web build takes the addresses of the linked functions; other builds look them up
 * in the shared library at run time. Each public call goes through Open first, so no pointer is
 * used before it has been filled.
 */
#include "engine/render/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "engine/platform/shared_library.h"
#include "engine/platform/web_switch.h"

namespace engine::ImageLibrary {
namespace {

struct Functions {
  decltype(&::IMG_LoadSizedSVG_RW) loadSvg = nullptr;
  decltype(&::IMG_LoadPNG_RW) loadPng = nullptr;
  decltype(&::IMG_Init) init = nullptr;
};

struct Library {
  std::once_flag once;
  bool open = false;
  std::string error;
  Functions f;
};

Library& TheLibrary() {
  static Library lib;
  return lib;
}

}  // namespace

bool Open() {
  Library& lib = TheLibrary();
  // Threads arriving during the first call wait here until the pointers are set. A failed open
  // also uses up the flag, so later calls return false without another try.
  std::call_once(lib.once, [&lib] {
#if WF_WEB
    lib.f.loadSvg = &::IMG_LoadSizedSVG_RW;
    lib.f.loadPng = &::IMG_LoadPNG_RW;
    lib.f.init = &::IMG_Init;
    lib.open = true;
#else
    lib.open = OpenSharedLibrary("libSDL2_image-2.0.so.0",
                                 {{"IMG_LoadSizedSVG_RW", reinterpret_cast<void**>(&lib.f.loadSvg)},
                                  {"IMG_LoadPNG_RW", reinterpret_cast<void**>(&lib.f.loadPng)},
                                  {"IMG_Init", reinterpret_cast<void**>(&lib.f.init)}},
                                 lib.error);
#endif
    // Once, here: the decoders would otherwise start themselves on first use, racing between threads.
    if (lib.open) lib.f.init(IMG_INIT_PNG);
  });
  return lib.open;
}

SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int width, int height) {
  return Open() ? TheLibrary().f.loadSvg(rw, width, height) : nullptr;
}

SDL_Surface* LoadPng(SDL_RWops* rw) { return Open() ? TheLibrary().f.loadPng(rw) : nullptr; }

// Once open, this reads SDL's own error text; otherwise it is the text stored by the failed open.
std::string LastError() { return Open() ? std::string(SDL_GetError()) : TheLibrary().error; }

}  // namespace engine::ImageLibrary
