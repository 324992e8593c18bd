// The UI system: lays out canvases and routes pointers to widgets at the start of each frame (after the
// input phase, so install it after the presentation), and draws the canvases in the screen pass after
// the world. Call InstallUI after every Engine::Init.
#pragma once

namespace engine {

void InstallUI();
bool UIInstalled();

namespace UI {
// Lays the canvases out now (code that reads screen corners right after changing the layout).
void UpdateLayout();
}  // namespace UI

}  // namespace engine
