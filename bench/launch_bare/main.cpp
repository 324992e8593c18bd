// The launch benchmark's reference: bare SDL init, a window, a renderer, one cleared frame presented.
// It reports the moment of its present the same way the game does under WF_LAUNCH_PROBE.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "present %lld bare\n", static_cast<long long>(ns.count()));
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
