// Guided and thrown weapons: the catapult ball landing and the firework's burst.
#include "sound.h"
#include "voices.h"

namespace sfx {
namespace {

size_t at(double seconds, double sr) { return static_cast<size_t>(seconds * sr); }

// A stone ball landing: a dull low thud, a gravelly scatter and a little dust hiss.
Buffer catapultHit(double sr) {
    Buffer out = thump(sr, 0.45, 140.0, 48.0, 0.08, 0.09);
    addAt(out, noiseBurst(sr, 0.35, 0.002, 0.07, 500.0, 4200.0, 601), 0, 0.45);
    Rng rng(602);
    for (int k = 0; k < 9; ++k) {
        const double when = 0.03 + 0.3 * rng.uni();
        const double centre = rng.range(1800.0, 5200.0);
        const double gain = rng.range(0.12, 0.3);
        const uint64_t seed = rng.next();
        addAt(out, tick(sr, centre, 6.0, 0.012, seed), at(when, sr), gain);
    }
    applyReverb(out, sr, 0.12, 0.3, 0.3, 603);
    return out;
}

// The rocket bursting: a sharp pop, then a shower of crackles that thins out over a second.
Buffer fireworkBurst(double sr) {
    BoomSpec b;
    b.length = 0.9;
    b.thumpFrom = 160.0;
    b.thumpTo = 70.0;
    b.thumpTau = 0.08;
    b.thumpLevel = 0.6;
    b.crackLevel = 1.0;
    b.crackTau = 0.008;
    b.rumbleLevel = 0.3;
    b.rumbleTau = 0.2;
    b.debris = 0;
    b.drive = 2.2;
    b.reverb = 0.3;
    Buffer out = boom(sr, b, 611);
    Rng rng(612);
    for (int k = 0; k < 60; ++k) {
        const double when = 0.08 + 1.1 * rng.uni() * rng.uni();
        const double centre = rng.range(2500.0, 8000.0);
        const double gain = rng.range(0.1, 0.35) * (1.0 - 0.6 * when);
        const uint64_t seed = rng.next();
        addAt(out, tick(sr, centre, 4.0, 0.006, seed), at(when, sr), gain);
    }
    applyReverb(out, sr, 0.2, 0.4, 0.3, 613);
    return out;
}

Sound own(const char* name, double peakDb, const char* what, std::function<Buffer(double)> fn) {
    Sound s;
    s.name = name;
    s.folder = "VexoAudio";
    s.peakDb = peakDb;
    s.description = what;
    s.render = std::move(fn);
    return s;
}

} // namespace

void addGuidedSounds(std::vector<Sound>& out) {
    out.push_back(own("CatapultHit", -2.0, "catapult ball landing: low thud, gravel and dust", catapultHit));
    out.push_back(own("FireworkBurst", -1.5, "firework burst: sharp pop and a thinning shower of crackles",
                      fireworkBurst));
}

} // namespace sfx
