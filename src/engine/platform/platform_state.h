// Platform-internal: the window or offscreen surface and the renderer drawing into it.
#pragma once
#include <SDL.h>

#include <filesystem>

#include "engine/platform/presentation.h"

namespace engine {

struct PlatformState {
  PresentationOptions options;
  bool installed = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  bool videoInitialised = false;
  int width = 1280, height = 720;  // render output, pixels
  bool accelerated = false;
  std::string rendererName;
  bool frameDrawn = false;         // the target holds a complete frame
  bool fullscreen = false;
};
PlatformState& Platform();

namespace DeviceInternal {
// Delivers queued focus changes (the input phase).
void DeliverFocusChanges();
void QueueFocusChange(bool gained);
// Applies never-sleep once video is up.
void ApplyNeverSleep();
}  // namespace DeviceInternal

}  // namespace engine
