// Sounds of the explosives family that the shared blasts do not cover: a brick pile bursting.
#include "sound.h"
#include "voices.h"

#include <cmath>

namespace sfx {
namespace {

size_t at(double seconds, double sr) { return static_cast<size_t>(seconds * sr); }

// A stack of bricks knocked over: a dull knock, a puff of grit, then bricks clacking and tumbling,
// thinning out as they land.
Buffer brickCrumble(double sr) {
    Buffer out = makeBuffer(1.8, sr);
    Rng rng(301);
    addAt(out, thump(sr, 0.25, 120.0, 55.0, 0.06, 0.07), 0, 0.9);
    addAt(out, noiseBurst(sr, 0.5, 0.003, 0.12, 300.0, 3500.0, 302), 0, 0.45);
    for (int k = 0; k < 26; ++k) {
        const double when = 0.05 + 1.2 * std::pow(rng.uni(), 1.4);
        const double f = rng.range(380.0, 900.0);
        const double tau = rng.range(0.02, 0.05);
        const double ratio = rng.range(2.3, 3.1);
        const uint64_t seed = rng.next();
        const double gain = rng.range(0.25, 0.6) * (1.0 - 0.55 * when);
        addAt(out, modal(sr, tau * 6.0, {{f, tau, 0.7}, {f * ratio, tau * 0.5, 0.3}}, 0.5, 0.002, seed), at(when, sr),
              gain);
    }
    applyReverb(out, sr, 0.12, 0.3, 0.4, 303);
    return out;
}

} // namespace

void addExplosiveSounds(std::vector<Sound>& out) {
    Sound s;
    s.name = "BrickCrumble";
    s.folder = "VexoAudio";
    s.description = "brick pile knocked over: a knock, grit and bricks clacking as they tumble";
    s.render = brickCrumble;
    out.push_back(std::move(s));
}

} // namespace sfx
