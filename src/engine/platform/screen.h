// The screen: the render output in pixels (drawable pixels on high-DPI displays). Screen space has its
// origin at the lower-left corner, y up.
#pragma once
#include "engine/core/math.h"

namespace engine::Screen {
// Current render output size; the configured size before the presentation is installed (1280 × 720).
int width();
int height();
// Pixels per world unit are the camera's business; this is the output's aspect (width / height).
float aspect();
// The part of the screen free of notches and rounded corners: the whole screen on desktop.
Rect safeArea();
// Changes the output size: the window's size, or the offscreen surface's in headless runs.
void SetResolution(int width, int height);
bool fullScreen();
void SetFullScreen(bool on);  // fullscreen-desktop; F11 toggles it in a window
}  // namespace engine::Screen
