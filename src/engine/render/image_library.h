// The picture decoders (SDL_image), opened on first use: a warm launch takes its pictures from the raster
// cache and needs none of them, nor the codec libraries they bring. Safe to call from any thread.
#pragma once
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::ImageLibrary {

// Opens the library once per process; false when it cannot be opened.
bool Open();
// As IMG_LoadSizedSVG_RW and IMG_LoadPNG_RW (the stream is not freed); nullptr when they fail or the
// library cannot be opened.
SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int width, int height);
SDL_Surface* LoadPng(SDL_RWops* rw);
// The decoder's last error, or why the library could not be opened.
std::string LastError();

}  // namespace engine::ImageLibrary
