// Creatures and drones.
#include "sound.h"
#include "voices.h"

namespace sfx {
namespace {

// The walking bomb going off: a tin-can clank first, then a round, punchy blast.
Buffer robotBoom(double sr) {
    BoomSpec b;
    b.length = 1.4;
    b.thumpFrom = 120.0;
    b.thumpTo = 42.0;
    b.thumpTau = 0.18;
    b.crackLevel = 0.9;
    b.rumbleTau = 0.28;
    b.rumbleFrom = 4200.0;
    b.rumbleTo = 300.0;
    b.debris = 18;
    b.debrisSpan = 0.7;
    b.drive = 2.8;
    b.reverb = 0.2;
    Buffer out = boom(sr, b, 501);
    addAt(out, modal(sr, 0.25, {{910.0, 0.05, 1.0}, {1730.0, 0.03, 0.6}, {2650.0, 0.02, 0.4}}, 0.8, 0.002, 502), 0,
          0.5);
    return out;
}

} // namespace

void addCreatureSounds(std::vector<Sound>& out) {
    Sound s;
    s.name = "RobotBoom";
    s.folder = "VexoAudio";
    s.peakDb = -2.0;
    s.description = "walking bomb: a metal clank and a short, punchy blast";
    s.render = robotBoom;
    out.push_back(s);
}

} // namespace sfx
