// The headless presentation the screen tests draw on: w × h pixels, drawn only when a picture is asked for.
#pragma once
#include "engine/platform/presentation.h"

namespace wftest {

inline void InstallHeadlessScreen(int width, int height) {
  engine::PresentationOptions p;
  p.headless = true;
  p.width = width;
  p.height = height;
  p.renderEveryFrame = false;
  engine::InstallPresentation(p);
}

}  // namespace wftest
