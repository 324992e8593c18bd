// Render-internal, software renderer only: textures mirrored left-right and/or top-bottom, kept while their
// source stays unchanged. A mirrored upright quad (a background piece laid the other way round) then draws
// unmirrored from its twin through the plain and kept-picture paths of any upright quad; the renderer's own
// mirrored copy goes through its turned path, which stretches, turns and blends through scratch pictures
// on every draw.
#pragma once
#include "engine/render/texture.h"

namespace engine::MirroredTextures {

// The source mirrored as asked, at its own size and filter, its pixels as of the source's last upload (so
// prepare the source first); nullptr when neither axis is mirrored.
Texture* Get(const Texture& source, bool flipX, bool flipY);
// Drops the twins of a source (it changed size or goes away).
void Forget(const Texture& source);

}  // namespace engine::MirroredTextures
