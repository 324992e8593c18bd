// The world as the cameras see it, drawn offscreen at a size of one's own (clips, thumbnails): the running
// renderer draws into a picture of its own, so the screen and its overlays are left as they are.
#pragma once
#include <string>

#include "engine/platform/presentation.h"

namespace engine {

// The cameras' view without the screen pass, width × height pixels (give the screen's shape for the same
// framing). Empty, with the reason in *error, when nothing is rendering or the picture cannot be made.
FrameCapture CaptureView(int width, int height, std::string* error = nullptr);

}  // namespace engine
