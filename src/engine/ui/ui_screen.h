// The screen the UI lays out on (internal): the render output's size in pixels.
#pragma once
#include "engine/core/math.h"

namespace engine {
Vec2 UIScreenSize();
}  // namespace engine
