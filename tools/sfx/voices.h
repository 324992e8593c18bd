// Layers that several recipes share: blasts, shots, struck objects, clicks, a formant voice, bells.
#pragma once

#include "dsp.h"

#include <vector>

namespace sfx {

struct BoomSpec {
    double length = 2.0;
    double thumpFrom = 85.0, thumpTo = 32.0, thumpTau = 0.4, thumpLevel = 1.0; // low sine drop
    double crackLevel = 0.6, crackTau = 0.012;                                  // first bright burst
    double rumbleLevel = 0.8, rumbleTau = 0.5, rumbleFrom = 3000.0, rumbleTo = 150.0;
    int debris = 12;                                                            // crackles after the blast
    double debrisSpan = 1.2;
    double drive = 2.0;
    double reverb = 0.25;
};
Buffer boom(double sr, const BoomSpec& params, uint64_t seed);

struct ShotSpec {
    double length = 0.5;
    double crackLevel = 1.0, crackTau = 0.004, crackCut = 1500.0;            // supersonic snap
    double bodyLevel = 0.8, bodyFreq = 800.0, bodyQ = 1.0, bodyTau = 0.02;   // muzzle blast
    double punchLevel = 0.9, punchFrom = 180.0, punchTo = 55.0, punchTau = 0.04;
    double tailLevel = 0.25, tailTau = 0.12, tailCutFrom = 3000.0, tailCutTo = 400.0;
    double drive = 2.5;
    double reverb = 0.15, room = 0.3;
};
Buffer gunshot(double sr, const ShotSpec& params, uint64_t seed);

struct Mode {
    double freq, tau, amp;
};
// A struck object: decaying partials plus a noisy strike. Partials are detuned a little by the seed.
Buffer modal(double sr, double length, const std::vector<Mode>& modes, double strike, double strikeTau, uint64_t seed);

// A low sine that drops in pitch: the weight of an impact.
Buffer thump(double sr, double length, double fromHz, double toHz, double sweepTime, double tau);

// A short filtered-noise tick.
Buffer tick(double sr, double centre, double q, double tau, uint64_t seed);

// Noise through a band with an attack and an exponential fall.
Buffer noiseBurst(double sr, double length, double attack, double tau, double lowCut, double highCut, uint64_t seed);

struct VoiceSpec {
    double length = 0.5;
    Env pitch{{0.0, 200.0}};
    Env f1{{0.0, 700.0}}, f2{{0.0, 1200.0}}, f3{{0.0, 2500.0}};
    Env amp{{0.0, 1.0}};
    double breath = 0.08;   // noise mixed into the source
    double jitter = 0.02;   // random pitch wander, fraction of the pitch
    double vibrato = 0.015; // 6 Hz vibrato depth, fraction of the pitch
};
// Pitched source through three moving formants: enough for a cartoon cry.
Buffer voice(double sr, const VoiceSpec& params, uint64_t seed);

// Two-operator FM bell or mallet; the brightness dies away faster than the tone.
Buffer bell(double sr, double freq, double length, double ratio, double index, double tau);

} // namespace sfx
