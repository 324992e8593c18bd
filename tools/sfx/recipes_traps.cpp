// Traps and the meteor shower.
#include "sound.h"
#include "voices.h"

namespace sfx {
namespace {

// A rock slamming in: a short, dry blast with a lot of gravel afterwards.
Buffer meteorExplosion(double sr) {
    BoomSpec b;
    b.length = 1.6;
    b.thumpFrom = 95.0;
    b.thumpTo = 38.0;
    b.thumpTau = 0.22;
    b.crackLevel = 0.8;
    b.rumbleTau = 0.3;
    b.rumbleFrom = 3600.0;
    b.rumbleTo = 260.0;
    b.debris = 30;
    b.debrisSpan = 0.9;
    b.drive = 2.4;
    b.reverb = 0.18;
    Buffer out = boom(sr, b, 401);
    addAt(out, noiseBurst(sr, 0.5, 0.002, 0.09, 900.0, 6000.0, 402), 0, 0.35);
    return out;
}

} // namespace

void addTrapSounds(std::vector<Sound>& out) {
    Sound s;
    s.name = "MeteorExplosion";
    s.folder = "VexoAudio";
    s.peakDb = -2.0;
    s.description = "meteor landing: dry slam, gravel spray and a short rumble";
    s.render = meteorExplosion;
    out.push_back(s);
}

} // namespace sfx
