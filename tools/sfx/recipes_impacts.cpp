// The body's sounds, blasts and things that break.
#include "sound.h"
#include "voices.h"

#include <cmath>

namespace sfx {
namespace {

// Turns seconds into a sample index, dropping the fraction. seconds must not be negative, since
// the result is unsigned.
size_t at(double seconds, double sr) { return static_cast<size_t>(seconds * sr); }

// ---- body -------------------------------------------------------------------------------
Buffer fall(double sr, double f0, double tau, bool scuff, uint64_t seed) {
    // tau sets how long the whole thud rings: the low thump uses it as is, the noise 0.55 of it
    // and the bounce 0.6, so one value makes the body heavier or lighter.
    Buffer out = makeBuffer(0.45, sr);
    addAt(out, thump(sr, 0.3, f0, f0 * 0.5, 0.08, tau), 0, 1.0);
    addAt(out, noiseBurst(sr, 0.3, 0.002, tau * 0.55, 40.0, 520.0, seed), 0, 1.3);
    addAt(out, noiseBurst(sr, 0.08, 0.0005, 0.009, 400.0, 2500.0, seed + 1), 0, 0.6); // slap of cloth and skin
    if (scuff) {
        // The bounce comes 70 ms later, shorter and 1.2 times as high: with f0 = 78 it drops from
        // 93.6 to 46.8 Hz instead of from 78 to 39.
        addAt(out, thump(sr, 0.2, f0 * 1.2, f0 * 0.6, 0.05, tau * 0.6), at(0.07, sr), 0.45);
        Buffer s = noiseBurst(sr, 0.2, 0.01, 0.05, 1500.0, 4500.0, seed + 2);
        addAt(out, s, at(0.05, sr), 0.12);
    }
    saturate(out, 1.5);
    return out;
}

Buffer ouch1(double sr) {
    // Env points are pairs of seconds and value. Pitch, formants and loudness move on the same
    // clock, so shifting a time in one needs the matching shift in the others.
    VoiceSpec v;
    v.length = 0.55;
    v.pitch = Env{{0.0, 190.0}, {0.07, 265.0}, {0.2, 240.0}, {0.38, 165.0}};
    // "ow": open vowel closing to a rounded one
    v.f1 = Env{{0.0, 760.0}, {0.12, 700.0}, {0.3, 380.0}};
    v.f2 = Env{{0.0, 1180.0}, {0.12, 1050.0}, {0.3, 700.0}};
    v.f3 = Env{{0.0, 2500.0}, {0.3, 2300.0}};
    v.amp = Env{{0.0, 0.0}, {0.015, 1.0}, {0.22, 0.9}, {0.33, 0.35}, {0.38, 0.0}};
    v.jitter = 0.025;
    Buffer out = voice(sr, v, 91);
    // the closing "ch"
    Buffer ch = noiseBurst(sr, 0.14, 0.008, 0.035, 2400.0, 7000.0, 92);
    // Starts while the voice is still fading from 0.35 at 0.33 s to 0 at 0.38 s, so vowel and
    // consonant overlap instead of leaving a gap.
    addAt(out, ch, at(0.335, sr), 0.2);
    applyReverb(out, sr, 0.12, 0.25, 0.5, 93);
    return out;
}

Buffer ouch2(double sr) {
    VoiceSpec v;
    v.length = 0.6;
    // higher and sharper, sagging into a groan at the end
    v.pitch = Env{{0.0, 290.0}, {0.05, 360.0}, {0.16, 330.0}, {0.32, 210.0}, {0.44, 120.0}};
    // The formants reach their last points at 0.44 s together with the pitch, just before the
    // amplitude hits 0 at 0.46 s, so the vowel keeps closing through the whole groan.
    v.f1 = Env{{0.0, 680.0}, {0.1, 720.0}, {0.28, 420.0}, {0.44, 330.0}};
    v.f2 = Env{{0.0, 1700.0}, {0.1, 1400.0}, {0.28, 880.0}, {0.44, 750.0}};
    v.f3 = Env{{0.0, 2700.0}, {0.44, 2400.0}};
    v.amp = Env{{0.0, 0.0}, {0.01, 1.0}, {0.2, 0.85}, {0.36, 0.4}, {0.46, 0.0}};
    v.jitter = 0.05;
    v.vibrato = 0.03;
    v.breath = 0.12;
    Buffer out = voice(sr, v, 94);
    addAt(out, noiseBurst(sr, 0.1, 0.006, 0.025, 2800.0, 8000.0, 95), at(0.41, sr), 0.12);
    applyReverb(out, sr, 0.12, 0.25, 0.5, 96);
    return out;
}

Buffer boneBreak(double sr) {
    Buffer out = makeBuffer(0.45, sr);
    // A seeded generator makes the same cracks on every run. The power 1.6 crowds them towards the
    // snap: a draw of 0.5 gives 0.09 * 0.33, about 30 ms, so roughly half of them fall in the
    // first third.
    Rng rng(101);
    // the snap itself: a sharp impulse that rings like dry wood
    addAt(out, modal(sr, 0.12, {{1350.0, 0.012, 0.7}, {2550.0, 0.008, 0.5}, {3900.0, 0.005, 0.35}, {760.0, 0.02, 0.4}},
                     1.2, 0.0015, 102),
          at(0.004, sr), 1.0);
    // splintering: a burst of tiny cracks that thins out
    for (int k = 0; k < 30; ++k) {
        // draws in a fixed order: argument evaluation order is not
        const double when = 0.09 * std::pow(rng.uni(), 1.6);
        // Declarators in one statement are evaluated from left to right, so these three draws keep
        // their order too.
        const double f = rng.range(1500.0, 5500.0), q = rng.range(3.0, 8.0), tau = rng.range(0.0006, 0.003);
        const uint64_t seed = rng.next();
        const double gain = rng.range(0.25, 0.9);
        addAt(out, tick(sr, f, q, tau, seed), at(when, sr), gain);
    }
    // crunch and weight
    Buffer crunch = noiseBurst(sr, 0.12, 0.001, 0.03, 500.0, 1800.0, 103);
    addAt(out, crunch, 0, 0.7);
    addAt(out, thump(sr, 0.2, 150.0, 70.0, 0.05, 0.035), 0, 0.7);
    // Drive comes before reverb, so the room tail isn't distorted along with the hit.
    saturate(out, 3.0);
    applyReverb(out, sr, 0.08, 0.2, 0.5, 104);
    return out;
}

// ---- blasts --------------------------------------------------------------------------------
Buffer explosion1(double sr) {
    // Fields left alone keep the BoomSpec defaults, so a change to those is heard here and in the
    // other blasts.
    BoomSpec b;
    b.length = 2.3;
    b.debris = 16;
    return boom(sr, b, 111);
}

Buffer explosion2(double sr) {
    BoomSpec b;
    b.length = 2.5;
    b.thumpFrom = 72.0;
    b.thumpTo = 28.0;
    b.thumpTau = 0.5;
    b.crackLevel = 0.45;
    b.rumbleFrom = 2400.0;
    b.rumbleTo = 120.0;
    b.rumbleTau = 0.6;
    b.debris = 26;
    b.debrisSpan = 1.5;
    b.drive = 2.6;
    Buffer out = boom(sr, b, 112);
    // a second pop just after the first: the fuel catching
    BoomSpec pop;
    // The pop lasts 1.2 s from 0.09 s on, well inside the 2.5 s of the main blast. Its debris is
    // off so that just the main blast scatters pieces.
    pop.length = 1.2;
    pop.thumpFrom = 110.0;
    pop.thumpTau = 0.15;
    pop.rumbleTau = 0.2;
    pop.debris = 0;
    pop.reverb = 0.2;
    addAt(out, boom(sr, pop, 113), at(0.09, sr), 0.45);
    return out;
}

Buffer longExplosion(double sr) {
    BoomSpec b;
    b.length = 4.4;
    b.thumpFrom = 80.0;
    b.thumpTo = 26.0;
    b.thumpTau = 0.7;
    b.rumbleFrom = 2600.0;
    b.rumbleTo = 80.0;
    b.rumbleTau = 1.0;
    b.rumbleLevel = 0.9;
    b.debris = 60;
    b.debrisSpan = 3.2;
    b.drive = 2.4;
    b.reverb = 0.35;
    Buffer out = boom(sr, b, 121);
    // secondary blasts rolling after the first
    const double when[] = {0.38, 0.95, 1.6};
    const double gain[] = {0.55, 0.4, 0.25};
    for (int k = 0; k < 3; ++k) {
        BoomSpec s;
        s.length = 1.8;
        // Each later blast starts 10 Hz lower, at 95, 85 and 75 Hz, and is mixed in more quietly.
        // The last begins at 1.6 s and its 1.8 s end at 3.4 s, before the main blast's 4.4 s are
        // up.
        s.thumpFrom = 95.0 - 10.0 * k;
        s.thumpTau = 0.3;
        s.crackLevel = 0.3;
        s.rumbleFrom = 1800.0;
        s.rumbleTau = 0.45;
        s.debris = 6;
        addAt(out, boom(sr, s, 122 + k), at(when[k], sr), gain[k]);
    }
    return out;
}

Buffer jetPlaneExplode(double sr) {
    BoomSpec b;
    b.length = 1.9;
    b.thumpFrom = 95.0;
    b.thumpTo = 35.0;
    b.thumpTau = 0.32;
    b.crackLevel = 0.8;
    b.rumbleTau = 0.4;
    b.debris = 18;
    b.debrisSpan = 1.0;
    b.drive = 2.2;
    Buffer out = boom(sr, b, 131);
    // airframe scraps: metallic pings in the debris
    Rng rng(132);
    for (int k = 0; k < 6; ++k) {
        const double f = rng.range(700.0, 2400.0);
        const uint64_t seed = rng.next();
        const double when = 0.15 + 0.8 * rng.uni();
        addAt(out, modal(sr, 0.3, {{f, 0.06, 0.5}, {f * 2.7, 0.03, 0.3}}, 0.1, 0.002, seed), at(when, sr), 0.12);
    }
    return out;
}

// ---- breakage ------------------------------------------------------------------------------
// A struck steel part: plate-like partials above the base frequency.
Buffer clank(double sr, double base, double ring, double weight, uint64_t seed) {
    // Six ring times plus 0.1 s give the longest partial room to die away. Higher partials get
    // shorter times, so the sound starts bright and turns duller: with ring = 0.2 they run from
    // 0.2 s down to 0.036 s.
    Buffer out = modal(sr, ring * 6.0 + 0.1,
                       {{base, ring, 0.7}, {base * 2.32, ring * 0.6, 0.5}, {base * 4.25, ring * 0.4, 0.35},
                        {base * 6.63, ring * 0.28, 0.25}, {base * 9.38, ring * 0.18, 0.15}},
                       0.6, 0.002, seed);
    // weight sets how heavy the part feels. The thump follows base, so a 310 Hz part drops from
    // 139.5 to 77.5 Hz.
    addAt(out, thump(sr, 0.2, base * 0.45, base * 0.25, 0.04, 0.03), 0, weight);
    return out;
}

Buffer vehicleBreak1(double sr) {
    // a heavy strut tearing loose and bouncing once
    Buffer out = makeBuffer(1.2, sr);
    addAt(out, clank(sr, 310.0, 0.2, 0.9, 141), 0, 1.0);
    addAt(out, noiseBurst(sr, 0.12, 0.001, 0.02, 800.0, 5000.0, 142), 0, 0.5);
    // The bounce uses another pitch and seed, so it doesn't sound like a copy of the first hit.
    addAt(out, clank(sr, 335.0, 0.2, 0.5, 143), at(0.16, sr), 0.45);
    saturate(out, 1.8);
    applyReverb(out, sr, 0.15, 0.35, 0.5, 144);
    return out;
}

Buffer vehicleBreak2(double sr) {
    // a bolt snapping and skittering away
    Buffer out = makeBuffer(0.9, sr);
    addAt(out, noiseBurst(sr, 0.05, 0.0003, 0.004, 2000.0, 9000.0, 151), 0, 1.0);
    addAt(out, modal(sr, 0.5, {{1900.0, 0.12, 0.6}, {1900.0 * 2.76, 0.06, 0.4}, {1900.0 * 5.4, 0.03, 0.25}}, 0.3,
                     0.001, 152),
          0, 0.8);
    addAt(out, clank(sr, 520.0, 0.12, 0.4, 153), 0, 0.6);
    // The gaps shrink from 0.13 to 0.10 to 0.07 s as the bolt settles, while each gain is 0.65 of
    // the one before: 0.35, 0.23, 0.15, 0.10.
    const double bounce[] = {0.2, 0.33, 0.43, 0.5};
    for (int k = 0; k < 4; ++k)
        addAt(out, modal(sr, 0.2, {{2300.0 + 150.0 * k, 0.04, 0.5}, {5200.0, 0.015, 0.2}}, 0.2, 0.001, 154 + k),
              at(bounce[k], sr), 0.35 * std::pow(0.65, k));
    saturate(out, 1.5);
    applyReverb(out, sr, 0.15, 0.3, 0.5, 158);
    return out;
}

Buffer vehicleBreak3(double sr) {
    // sheet metal crumpling: many small hits and a gritty crunch
    Buffer out = makeBuffer(0.9, sr);
    Rng rng(161);
    for (int k = 0; k < 14; ++k) {
        const double when = 0.16 * std::pow(rng.uni(), 1.3);
        const double base = rng.range(480.0, 1400.0), ring = rng.range(0.03, 0.08);
        const uint64_t seed = rng.next();
        const double gain = rng.range(0.3, 0.8);
        // The weight is just 0.2 because 14 thumps fall within 0.16 s; the single thump after the
        // loop carries the low end.
        addAt(out, clank(sr, base, ring, 0.2, seed), at(when, sr), gain);
    }
    addAt(out, noiseBurst(sr, 0.3, 0.004, 0.06, 900.0, 3500.0, 162), 0, 0.9);
    addAt(out, thump(sr, 0.25, 140.0, 60.0, 0.06, 0.05), 0, 0.7);
    saturate(out, 2.5);
    applyReverb(out, sr, 0.12, 0.3, 0.5, 163);
    return out;
}

Buffer vehicleBreak4(double sr) {
    // a hollow panel: a deep clang, then bounces that come quicker and quieter
    Buffer out = makeBuffer(1.5, sr);
    // One set of modes serves the clang and its bounces, so they are heard as the same panel.
    const std::vector<Mode> panel = {{180.0, 0.3, 0.7},  {286.0, 0.25, 0.5}, {385.0, 0.2, 0.45},  {414.0, 0.18, 0.4},
                                     {477.0, 0.15, 0.3}, {569.0, 0.12, 0.3}, {1210.0, 0.08, 0.3}, {1630.0, 0.06, 0.25},
                                     {2440.0, 0.04, 0.2}, {3710.0, 0.025, 0.15}};
    addAt(out, modal(sr, 1.5, panel, 0.5, 0.003, 171), 0, 1.0);
    addAt(out, thump(sr, 0.25, 110.0, 55.0, 0.05, 0.05), 0, 0.8);
    double when = 0.0, gap = 0.24, gain = 0.45;
    for (int k = 0; k < 4; ++k) {
        // The gap is added before the hit and shrunk after it: bounces land at 0.24, 0.408, 0.526
        // and 0.608 s with gains 0.45, 0.27, 0.162 and 0.097.
        when += gap;
        addAt(out, modal(sr, 0.6, panel, 0.4, 0.002, 172 + k), at(when, sr), gain);
        gap *= 0.7;
        gain *= 0.6;
    }
    saturate(out, 1.6);
    applyReverb(out, sr, 0.18, 0.4, 0.5, 177);
    return out;
}

Buffer arrowHit(double sr, bool wood, uint64_t seed) {
    // Uses seed, seed + 1 and seed + 2, so callers that want unrelated noise space their seeds at
    // least three apart, as 201 and 205 are.
    Buffer out = makeBuffer(0.6, sr);
    // the point biting in
    addAt(out, tick(sr, wood ? 3200.0 : 2200.0, 2.0, 0.0015, seed), 0, 0.8);
    if (wood) {
        addAt(out, modal(sr, 0.2, {{220.0, 0.06, 0.7}, {560.0, 0.035, 0.5}, {1180.0, 0.02, 0.35}, {2150.0, 0.012, 0.25}},
                         0.3, 0.002, seed + 1),
              0, 1.0);
        addAt(out, thump(sr, 0.15, 160.0, 90.0, 0.03, 0.035), 0, 0.7);
    } else {
        addAt(out, noiseBurst(sr, 0.12, 0.001, 0.025, 120.0, 1300.0, seed + 1), 0, 1.2); // soft, fleshy slap
        addAt(out, thump(sr, 0.18, 130.0, 65.0, 0.04, 0.05), 0, 0.9);
    }
    // the shaft quivering afterwards
    Buffer q = makeBuffer(0.5, sr);
    Osc o(sr);
    const double f = wood ? 185.0 : 150.0;
    for (size_t i = 0; i < q.size(); ++i) {
        const double t = i / sr;
        // The sine swings the level between 0 and 1 at 28 times a second, which is heard as the
        // quiver, while attackDecay lets it die sooner in a soft target.
        q[i] = o.tri(f) * (0.5 + 0.5 * std::sin(kTwoPi * 28.0 * t)) * attackDecay(t, 0.01, wood ? 0.14 : 0.08);
    }
    fadeEnd(q, sr, 0.15);
    addAt(out, q, at(0.01, sr), wood ? 0.25 : 0.15);
    saturate(out, 1.6);
    applyReverb(out, sr, 0.1, 0.25, 0.5, seed + 2);
    return out;
}

Buffer glassBreak(double sr) {
    Buffer out = makeBuffer(1.5, sr);
    Rng rng(181);
    // impact and the pane giving way
    addAt(out, noiseBurst(sr, 0.4, 0.0005, 0.03, 2000.0, 12000.0, 182), 0, 0.9);
    addAt(out, noiseBurst(sr, 0.6, 0.002, 0.14, 3500.0, 14000.0, 183), 0, 0.35);
    addAt(out, thump(sr, 0.1, 220.0, 140.0, 0.02, 0.02), 0, 0.4);
    // shards: bright, short, inharmonic pings spread out as pieces fall
    for (int k = 0; k < 70; ++k) {
        // Shards crowd towards the impact: a draw of 0.5 lands at about 0.29 s, not 0.475 s.
        const double when = 0.95 * std::pow(rng.uni(), 1.7);
        const double f = rng.range(2500.0, 9500.0);
        const double tau = rng.range(0.015, 0.08);
        const double ratio = rng.range(1.9, 2.9);
        const uint64_t seed = rng.next();
        // Later shards are softer, down to about half at 0.95 s. The latest and longest one ends
        // at 0.95 + 6 * 0.08 = 1.43 s, inside the 1.5 s buffer.
        const double gain = rng.range(0.15, 0.5) * (1.0 - 0.5 * when);
        addAt(out, modal(sr, tau * 6.0, {{f, tau, 0.6}, {f * ratio, tau * 0.6, 0.3}}, 0.15, 0.0006, seed), at(when, sr),
              gain);
    }
    applyReverb(out, sr, 0.18, 0.35, 0.35, 184);
    return out;
}

// Sets the listed flag, so writeSoundList puts the sound in the JSON file with this volume.
Sound listed(const char* name, double volume, const char* what, std::function<Buffer(double)> fn) {
    Sound s;
    s.name = name;
    s.folder = "Audios";
    s.listed = true;
    s.volume = volume;
    s.description = what;
    s.render = std::move(fn);
    return s;
}

// Leaves the listed flag and the volume at the defaults of Sound, and its files go to a different
// folder.
Sound own(const char* name, const char* what, std::function<Buffer(double)> fn) {
    Sound s;
    s.name = name;
    s.folder = "VexoAudio";
    s.description = what;
    s.render = std::move(fn);
    return s;
}

} // namespace

// Folder and name together must be unique across all recipes, or main stops before rendering.
// render takes just the sample rate, so the lambdas fix the extra arguments, which is how one
// function gives two sounds.
void addImpactSounds(std::vector<Sound>& out) {
    out.push_back(listed("fall_4", 0.55, "body hits the ground: short low thud with a cloth slap",
                         [](double sr) { return fall(sr, 95.0, 0.07, false, 191); }));
    out.push_back(listed("fall_5", 0.55, "heavier thud with a small bounce and a scuff",
                         [](double sr) { return fall(sr, 78.0, 0.09, true, 192); }));
    out.push_back(listed("ouch_1", 0.80, "cartoon cry \"ow-ch\": gliding voice through closing formants", ouch1));
    out.push_back(listed("ouch_2", 0.80, "higher, sharper \"ow!\" sagging into a groan", ouch2));
    out.push_back(listed("bone_breaking2", 0.85, "bone break: dry snap, splintering crackle and a meaty crunch", boneBreak));
    out.push_back(listed("explosion_1", 0.90, "explosion: crack, low sine drop and a rumble that darkens", explosion1));
    out.push_back(listed("explosion_2", 0.90, "deeper explosion with a second pop and more debris", explosion2));
    out.push_back(listed("long_explosion_1", 0.95, "long explosion: big blast with rolling secondary blasts, 4 s",
                         longExplosion));
    out.push_back(listed("vehicle_part_break_1", 0.70, "heavy steel strut tearing loose, one bounce", vehicleBreak1));
    out.push_back(listed("vehicle_part_break_2", 0.70, "bolt snapping and skittering away", vehicleBreak2));
    out.push_back(listed("vehicle_part_break_3", 0.70, "sheet metal crumpling", vehicleBreak3));
    out.push_back(listed("vehicle_part_break_4", 0.70, "hollow panel clang with quickening bounces", vehicleBreak4));
    out.push_back(listed("arrow_hit_1", 0.75, "arrow thunks into wood and quivers",
                         [](double sr) { return arrowHit(sr, true, 201); }));
    out.push_back(listed("arrow_hit_2", 0.75, "arrow strikes something soft: dull slap and a short quiver",
                         [](double sr) { return arrowHit(sr, false, 205); }));
    out.push_back(own("GlassBreak", "glass pane shattering into falling shards", glassBreak));
    out.push_back(own("JetPlaneExplode", "jet plane blowing up, with metal scraps in the debris", jetPlaneExplode));
}

} // namespace sfx
