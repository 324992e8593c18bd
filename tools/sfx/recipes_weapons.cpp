// Guns, beams, launchers and the bow. All but the bow are loaded straight by their props.
#include "sound.h"
#include "voices.h"

#include <cmath>

namespace sfx {
namespace {

// Synthesises weapon sounds from fixed-seed noise, oscillators and filters, and registers them as
// Sound entries. A recipe takes a sample rate and returns a finished Buffer: a base layer from
// gunshot, boom or a per-sample loop, then extra layers mixed in at offsets from at(), which drops
// the fraction (0.045 s at 44100 Hz is sample 1984). addWeaponSounds stores the recipes as render
// callbacks, so building the list synthesises nothing. Recipes share no mutable state, but within
// one the order of random draws is part of the sound.
size_t at(double seconds, double sr) { return static_cast<size_t>(seconds * sr); }

// the action cycling after a shot
Buffer actionClick(double sr, double f, uint64_t seed) {
    // The upper partial is tied to f, so a pitch of 3000 Hz brings 7200 Hz with it and a caller
    // retunes the whole click with one number.
    return modal(sr, 0.06, {{f, 0.008, 0.5}, {f * 2.4, 0.004, 0.3}}, 0.4, 0.0008, seed);
}

// Fields left unset here, such as drive and reverb, stay at ShotSpec's own initial values, so a
// change to those also changes this shot.
Buffer rifle(double sr) {
    ShotSpec s;
    s.length = 0.55;
    s.crackTau = 0.004;
    s.crackCut = 1200.0;
    s.bodyFreq = 700.0;
    s.bodyTau = 0.025;
    s.punchFrom = 170.0;
    s.punchTo = 55.0;
    s.punchTau = 0.045;
    s.tailTau = 0.12;
    Buffer out = gunshot(sr, s, 211);
    addAt(out, actionClick(sr, 2400.0, 212), at(0.045, sr), 0.12);
    return out;
}

// Sits above the rifle in every band: body at 1100 Hz against 700, punch falling 230 to 90 Hz
// against 170 to 55, with shorter decays throughout.
Buffer pistol(double sr) {
    ShotSpec s;
    s.length = 0.42;
    s.crackTau = 0.003;
    s.crackCut = 1800.0;
    s.bodyFreq = 1100.0;
    s.bodyQ = 1.2;
    s.bodyTau = 0.015;
    s.punchFrom = 230.0;
    s.punchTo = 90.0;
    s.punchTau = 0.025;
    s.punchLevel = 0.7;
    s.tailTau = 0.08;
    s.tailLevel = 0.2;
    s.drive = 2.0;
    s.reverb = 0.12;
    Buffer out = gunshot(sr, s, 221);
    addAt(out, actionClick(sr, 3000.0, 222), at(0.03, sr), 0.1);
    return out;
}

// The case layer starts at 0.12 s and lasts 0.15 s, so it ends at 0.27 s, inside the 0.38 s shot.
// Shortening the shot below that would leave no room for it.
Buffer machineGun(double sr) {
    ShotSpec s;
    s.length = 0.38;
    s.crackTau = 0.004;
    s.bodyFreq = 500.0;
    s.bodyQ = 0.9;
    s.bodyTau = 0.03;
    s.punchFrom = 130.0;
    s.punchTo = 45.0;
    s.punchTau = 0.055;
    s.punchLevel = 1.1;
    s.tailTau = 0.08;
    s.drive = 3.0;
    s.reverb = 0.12;
    Buffer out = gunshot(sr, s, 231);
    // a spent case tinkling away
    addAt(out, modal(sr, 0.15, {{4200.0, 0.03, 0.4}, {9800.0, 0.015, 0.2}}, 0.0, 0.001, 232), at(0.12, sr), 0.05);
    return out;
}

Buffer ceilingTurret(double sr) {
    ShotSpec s;
    s.length = 0.45;
    s.crackTau = 0.003;
    s.bodyFreq = 900.0;
    s.bodyTau = 0.018;
    s.punchFrom = 200.0;
    s.punchTo = 70.0;
    s.punchTau = 0.03;
    s.tailTau = 0.07;
    s.drive = 2.2;
    Buffer out = gunshot(sr, s, 241);
    // metal housing ring and a servo nudge
    addAt(out, modal(sr, 0.3, {{1250.0, 0.05, 0.5}, {3100.0, 0.03, 0.3}, {5200.0, 0.015, 0.2}}, 0.0, 0.001, 242), 0, 0.25);
    Buffer servo = makeBuffer(0.14, sr);
    Osc o(sr);
    Svf lp;
    // The cutoff does not move, so it is set once; filters with a sweeping cutoff are set again
    // for each sample inside their loops.
    lp.set(1400.0, 1.5, sr);
    for (size_t i = 0; i < servo.size(); ++i) {
        const double t = i / sr;
        // The glide reaches its end at 0.12 s but the buffer runs to 0.14 s, so the last samples
        // pass sweepExp a position above 1.
        servo[i] = lp.lp(o.saw(sweepExp(220.0, 330.0, t / 0.12))) * adsr(t, 0.01, 0.03, 0.7, 0.04, 0.09);
    }
    addAt(out, servo, at(0.08, sr), 0.12);
    return out;
}

Buffer cannon(double sr) {
    BoomSpec b;
    b.length = 1.8;
    b.thumpFrom = 100.0;
    b.thumpTo = 36.0;
    b.thumpTau = 0.33;
    b.crackLevel = 0.9;
    b.crackTau = 0.008;
    b.rumbleFrom = 1900.0;
    b.rumbleTo = 110.0;
    b.rumbleTau = 0.35;
    // No debris, unlike the meteor's 30 pieces, which leaves the tail to the rumble and reverb.
    b.debris = 0;
    b.drive = 2.8;
    b.reverb = 0.3;
    Buffer out = boom(sr, b, 251);
    // the barrel's hollow "whump"
    Buffer barrel = noiseBurst(sr, 0.5, 0.002, 0.08, 80.0, 400.0, 252);
    addAt(out, barrel, 0, 0.6);
    return out;
}

Buffer laser1(double sr) {
    // the classic zap: a fast downward FM sweep
    Buffer out = makeBuffer(0.5, sr);
    Fm fm(sr);
    Osc sq(sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // One f drives both voices, so the square stays an octave below the FM carrier all the way
        // down.
        const double f = sweepExp(2600.0, 240.0, t / 0.22);
        const double env = attackDecay(t, 0.002, 0.085);
        // The modulation term starts at 3.0 and falls to about 1.1 at 0.15 s, so the zap is
        // brightest at its start and gets plainer as it drops.
        out[i] = (fm.next(f, 0.5, 3.0 * std::exp(-t / 0.15)) * 0.8 + sq.square(f * 0.5, 0.3) * 0.2) * env;
    }
    applyEcho(out, sr, 0.06, 0.35, 0.35, 5000.0);
    return out;
}

// the beam's body: a humming pair of saws through a moving band
Buffer beamHum(double sr, double length, double root, double band, double tremolo, uint64_t seed) {
    // The result runs at a steady level from first sample to last, with no fade. Callers shape it
    // with their own level envelope, and a new caller must do the same or the beam starts and
    // stops abruptly.
    Buffer out = makeBuffer(length, sr);
    Rng rng(seed);
    Osc a(sr), b(sr), c(sr);
    Svf bp;
    OnePoleHP sizzleHp;
    sizzleHp.set(5500.0, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // The band drifts 15 percent either way three times a second; a band of 900 Hz moves
        // between 765 and 1035 Hz.
        bp.set(band * (1.0 + 0.15 * std::sin(kTwoPi * 3.0 * t)), 2.5, sr);
        // The factor 2.007 is deliberately not 2: with a root of 110 Hz the second saw runs at
        // 220.77 Hz and beats slowly against the first saw's 220 Hz harmonic. An exact octave
        // would stand still.
        const double hum = a.saw(root) + b.saw(root * 2.007) * 0.6 + c.square(root * 0.5, 0.5) * 0.3;
        const double trem = 0.75 + 0.25 * std::sin(kTwoPi * tremolo * t);
        // The unfiltered hum skips the tremolo, which itself only dips to 0.5, so the beam never
        // drops out between pulses.
        out[i] = (bp.bpn(hum) * trem + hum * 0.08 + sizzleHp.process(rng.bip()) * 0.12 * trem);
    }
    return out;
}

Buffer laser2(double sr) {
    // switch-on: a charge that rises into a steady hum, then lets go
    const double len = 1.3;
    Buffer out = makeBuffer(len, sr);
    Osc rise(sr);
    Svf lp;
    // The peak at 0.28 s matches the end of the pitch and cutoff sweeps below; move all three
    // together.
    const Env charge{{0.0, 0.0}, {0.02, 0.8}, {0.28, 1.0}, {0.45, 0.0}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double f = sweepExp(180.0, 880.0, t / 0.28);
        lp.set(sweepExp(400.0, 4000.0, t / 0.28), 4.0, sr);
        out[i] = lp.lp(rise.saw(f)) * charge.at(t) * 0.6;
    }
    Buffer hum = beamHum(sr, len, 110.0, 900.0, 30.0, 261);
    // The hum stays silent until 0.22 s and is full at 0.32 s, while the charge is still fading
    // towards 0.45 s, so the two overlap without a gap.
    const Env level{{0.0, 0.0}, {0.22, 0.0}, {0.32, 1.0}, {0.9, 0.8}, {len, 0.0}};
    // Both buffers come from the same len and sr, which keeps this index inside out.
    for (size_t i = 0; i < hum.size(); ++i) out[i] += hum[i] * level.at(i / sr) * 0.8;
    applyReverb(out, sr, 0.15, 0.3, 0.4, 262);
    return out;
}

Buffer labLaser(double sr) {
    // a laboratory beam: an electric "vwoom" settling onto a mains buzz
    const double len = 1.2;
    Buffer out = makeBuffer(len, sr);
    Fm fm(sr);
    const Env vwoom{{0.0, 0.0}, {0.01, 1.0}, {0.3, 0.5}, {len, 0.0}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // Starts at 1500 Hz and settles towards 600 Hz; after 0.08 s it is near 931 Hz.
        const double f = 600.0 + 900.0 * std::exp(-t / 0.08);
        out[i] = fm.next(f, 1.005, 2.0) * vwoom.at(t) * 0.5;
    }
    Buffer hum = beamHum(sr, len, 60.0, 1400.0, 50.0, 271);
    // Unlike laser2, the hum enters within 0.05 s, because here there is no charge to wait for.
    const Env level{{0.0, 0.0}, {0.05, 1.0}, {0.8, 0.8}, {len, 0.0}};
    for (size_t i = 0; i < hum.size(); ++i) out[i] += hum[i] * level.at(i / sr) * 0.7;
    Rng rng(272);
    for (int k = 0; k < 10; ++k) {
        // The draws go into named values first because C++ does not fix the order in which call
        // arguments are evaluated. Drawn inside the call, they could differ between compilers.
        const double f = rng.range(3000.0, 8000.0);
        const uint64_t seed = rng.next();
        const double when = rng.range(0.0, 0.9);
        addAt(out, tick(sr, f, 2.0, 0.001, seed), at(when, sr), 0.3);
    }
    applyReverb(out, sr, 0.2, 0.4, 0.4, 273);
    return out;
}

Buffer fireGun(double sr) {
    // the flame thrower lighting: a soft pop and a roar that flickers
    const double len = 2.3;
    Buffer out = makeBuffer(len, sr);
    // This generator feeds the roar for every sample before the crackles draw from it, so a change
    // to len or the sample rate also changes where the crackles fall.
    Rng rng(281);
    Wander flicker(sr, 9.0, 282), tone(sr, 3.0, 283);
    Svf roar, body;
    body.set(160.0, 0.8, sr);
    const Env level{{0.0, 0.0}, {0.08, 1.0}, {1.5, 0.85}, {len, 0.0}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // One noise value feeds both filters, so the roar and its low body are two bands of the
        // same flame.
        const double n = rng.bip();
        roar.set(900.0 + 500.0 * tone.next(), 0.9, sr);
        const double fl = 0.7 + 0.3 * flicker.next();
        out[i] = (roar.lp(n) * 1.3 + body.bpn(n) * 0.9) * fl * level.at(t);
    }
    addAt(out, thump(sr, 0.3, 120.0, 60.0, 0.06, 0.06), 0, 0.6);
    addAt(out, noiseBurst(sr, 0.3, 0.002, 0.05, 300.0, 3000.0, 284), 0, 0.5);
    for (int k = 0; k < 40; ++k) { // crackling fuel
        const double f = rng.range(1500.0, 6000.0), tau = rng.range(0.0005, 0.002);
        const uint64_t seed = rng.next();
        const double when = rng.range(0.05, 1.9), gain = rng.range(0.1, 0.35);
        addAt(out, tick(sr, f, 3.0, tau, seed), at(when, sr), gain);
    }
    // Saturation comes after all dry layers are mixed, so they are driven together, and before the
    // reverb, so the tail itself is not distorted.
    saturate(out, 1.5);
    applyReverb(out, sr, 0.15, 0.4, 0.5, 285);
    return out;
}

// The steps are placed by hand on one timeline: release at 0, slide at 0.06, seating at 0.36, bolt
// pull at 0.62, slam at 0.78 s. The slam lasts 0.25 s and ends at 1.03 s, just inside the 1.05 s
// buffer, so moving it later means lengthening the buffer.
Buffer reload(double sr) {
    Buffer out = makeBuffer(1.05, sr);
    // magazine release, slide out, seat it, rack the bolt, let it slam home
    addAt(out, actionClick(sr, 3400.0, 291), 0, 0.5);
    addAt(out, noiseBurst(sr, 0.12, 0.015, 0.03, 1400.0, 4000.0, 292), at(0.06, sr), 0.25);
    addAt(out, modal(sr, 0.15, {{720.0, 0.025, 0.6}, {1900.0, 0.015, 0.4}, {4100.0, 0.008, 0.2}}, 0.4, 0.0015, 293),
          at(0.36, sr), 0.8);
    // Trails the seating knock by 25 ms, so the catch is heard as a separate event.
    addAt(out, actionClick(sr, 2600.0, 294), at(0.385, sr), 0.6);
    addAt(out, thump(sr, 0.1, 200.0, 120.0, 0.02, 0.02), at(0.36, sr), 0.5);
    {
        Buffer pull = makeBuffer(0.12, sr);
        Rng rng(295);
        Svf bp;
        for (size_t i = 0; i < pull.size(); ++i) {
            const double t = i / sr;
            bp.set(sweepExp(1000.0, 2600.0, t / 0.1), 3.0, sr);
            pull[i] = bp.bpn(rng.bip()) * adsr(t, 0.01, 0.05, 0.6, 0.03, 0.07);
        }
        // The pull is 0.12 s long and so is over by 0.74 s, before the bolt slams at 0.78 s.
        addAt(out, pull, at(0.62, sr), 0.35);
    }
    addAt(out, actionClick(sr, 3100.0, 296), at(0.7, sr), 0.4);
    addAt(out, modal(sr, 0.25, {{1100.0, 0.04, 0.7}, {2900.0, 0.025, 0.45}, {5300.0, 0.012, 0.25}}, 0.6, 0.0015, 297),
          at(0.78, sr), 1.0);
    addAt(out, thump(sr, 0.1, 240.0, 140.0, 0.02, 0.02), at(0.78, sr), 0.5);
    saturate(out, 1.4);
    applyReverb(out, sr, 0.12, 0.25, 0.5, 298);
    return out;
}

Buffer teslaShock(double sr) {
    const double len = 0.85;
    Buffer out = makeBuffer(len, sr);
    Rng rng(301);
    // arcs: noise and a mains buzz switched by a random gate
    std::vector<std::pair<double, double>> arcs; // start, length
    // Arcs are laid end to end with gaps of up to 0.03 s, so they cannot overlap. An arc of 0.03 s
    // and a gap of 0.01 s put the next start at 0.04 s. The minimum length of 0.012 s guarantees
    // that the loop ends, and the last arc is over by about 0.65 s.
    double t0 = 0.0;
    while (t0 < 0.6) {
        const double l = rng.range(0.012, 0.05);
        arcs.push_back({t0, l});
        t0 += l + rng.range(0.0, 0.03);
    }
    Osc buzz(sr), buzz2(sr);
    OnePoleHP hp;
    hp.set(1200.0, sr);
    Svf bp;
    const Env fadeOut{{0.0, 1.0}, {0.45, 0.8}, {0.7, 0.0}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // Stays zero between arcs. Inside one it follows half a sine, 0 at both ends and 1 in the
        // middle, so arcs open and close without a step.
        double gate = 0.0;
        for (const auto& [s, l] : arcs)
            if (t >= s && t < s + l) gate = std::max(gate, std::sin(kPi * (t - s) / l));
        const double fade = fadeOut.at(t);
        bp.set(2500.0 + 1500.0 * std::sin(kTwoPi * 7.0 * t), 1.5, sr);
        const double n = rng.bip();
        // The buzz is clipped before the gate is applied, so its distortion stays the same while
        // an arc swells and fades. The oscillators also keep running through the gaps.
        const double hum = softClip(buzz.saw(120.0) + buzz2.square(240.0, 0.3) * 0.5, 3.0);
        out[i] = (hp.process(n) * 0.5 + bp.bpn(n) * 0.6 + hum * 0.6) * gate * fade;
    }
    // the first strike and sparks
    addAt(out, noiseBurst(sr, 0.08, 0.0003, 0.008, 800.0, 12000.0, 302), 0, 1.2);
    for (int k = 0; k < 25; ++k) {
        const double f = rng.range(3000.0, 9000.0);
        const uint64_t seed = rng.next();
        const double when = rng.range(0.0, 0.65), gain = rng.range(0.3, 0.8);
        addAt(out, tick(sr, f, 2.0, 0.0006, seed), at(when, sr), gain);
    }
    saturate(out, 2.0);
    applyReverb(out, sr, 0.15, 0.3, 0.4, 303);
    return out;
}

Buffer drone(double sr) {
    // the drone's little blaster: a quick "pew" over a whirr of its rotors
    Buffer out = makeBuffer(0.35, sr);
    Osc sq(sr), rotor(sr);
    Svf lp;
    lp.set(3500.0, 1.0, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double pew = lp.lp(sq.square(sweepExp(1300.0, 320.0, t / 0.07), 0.4)) * attackDecay(t, 0.001, 0.04);
        // The 42 Hz flutter moves the rotor between 0.2 and 1.0 of its level, so it pulses but
        // does not cut out.
        const double whirr = rotor.saw(190.0) * (0.6 + 0.4 * std::sin(kTwoPi * 42.0 * t)) * attackDecay(t, 0.005, 0.09);
        out[i] = pew + whirr * 0.25;
    }
    // Fades only the last 0.1 s, from 0.25 s on; the burst added next is over by 0.05 s.
    fadeEnd(out, sr, 0.1);
    addAt(out, noiseBurst(sr, 0.05, 0.0003, 0.004, 2000.0, 9000.0, 311), 0, 0.6);
    applyReverb(out, sr, 0.1, 0.25, 0.5, 312);
    return out;
}

Buffer jetPlaneLaunch(double sr) {
    // ignition, then a rocket roar that climbs and pulls away
    const double len = 1.7;
    Buffer out = makeBuffer(len, sr);
    Rng rng(321);
    Svf band, low;
    Osc whistle(sr);
    const Env level{{0.0, 0.0}, {0.06, 1.0}, {0.6, 0.9}, {len, 0.0}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double n = rng.bip();
        // Two sweeps joined at 0.5 s, where both give 1900 Hz, so the roar turns without a jump.
        // The 1.2 is len minus 0.5; a new len needs a new divisor here and in the whistle.
        const double centre = t < 0.5 ? sweepExp(400.0, 1900.0, t / 0.5) : sweepExp(1900.0, 1100.0, (t - 0.5) / 1.2);
        band.set(centre, 1.2, sr);
        low.set(300.0, 0.7, sr);
        // Turns at the same moment as the roar, meeting at 2300 Hz.
        const double wf = t < 0.5 ? sweepExp(1100.0, 2300.0, t / 0.5) : sweepExp(2300.0, 1500.0, (t - 0.5) / 1.2);
        out[i] = (band.bpn(n) + low.lp(n) * 1.2 + whistle.sine(wf) * 0.08) * level.at(t);
    }
    addAt(out, thump(sr, 0.3, 130.0, 60.0, 0.05, 0.05), 0, 0.8);
    addAt(out, noiseBurst(sr, 0.1, 0.0005, 0.01, 1000.0, 9000.0, 322), 0, 0.6);
    saturate(out, 1.6);
    applyReverb(out, sr, 0.2, 0.5, 0.4, 323);
    return out;
}

Buffer arrowFire(double sr) {
    Buffer out = makeBuffer(0.75, sr);
    // The string takes this generator before the whoosh draws its noise, so swapping the two
    // blocks changes both.
    Rng rng(331);
    // the string: a plucked twang with a round, slightly sagging fundamental
    Pluck string(sr, 104.0, 0.99, 0.35, rng);
    Buffer tw = makeBuffer(0.5, sr);
    Osc thrum(sr), thrum2(sr);
    for (size_t i = 0; i < tw.size(); ++i) {
        const double t = i / sr;
        // Starts 8 percent sharp at about 112 Hz and relaxes to 104 Hz, the pitch of the plucked
        // string; after 0.03 s it is near 107 Hz.
        const double f = 104.0 * (1.0 + 0.08 * std::exp(-t / 0.03));
        tw[i] = string.next() * expDecay(t, 0.12) * 0.8 +
                (thrum.sine(f) + thrum2.sine(2.0 * f) * 0.4) * attackDecay(t, 0.002, 0.1) * 0.7;
    }
    // The twang stops at 0.5 s inside a 0.75 s buffer, so its end is faded before mixing to avoid
    // a click.
    fadeEnd(tw, sr);
    addAt(out, tw, 0, 1.0);
    addAt(out, thump(sr, 0.1, 200.0, 100.0, 0.03, 0.02), 0, 0.5); // the limbs snapping forward
    // the arrow leaving: a whoosh that falls away
    Buffer whoosh = makeBuffer(0.5, sr);
    Svf bp;
    // Silent from 0.4 s, after the sweep has finished at 0.35 s, so the end of the whoosh buffer
    // needs no separate fade.
    const Env level{{0.0, 0.0}, {0.05, 1.0}, {0.12, 0.6}, {0.4, 0.0}};
    for (size_t i = 0; i < whoosh.size(); ++i) {
        const double t = i / sr;
        bp.set(sweepExp(2800.0, 700.0, t / 0.35), 1.6, sr);
        whoosh[i] = bp.bpn(rng.bip()) * level.at(t);
    }
    addAt(out, whoosh, at(0.01, sr), 0.7);
    applyReverb(out, sr, 0.1, 0.25, 0.5, 332);
    return out;
}

// Builds an entry levelled by peakDb. It leaves listed and volume at Sound's initial values, so it
// does not suit sounds that need those set.
Sound own(const char* name, const char* what, std::function<Buffer(double)> fn, double peakDb = -1.0) {
    Sound s;
    s.name = name;
    s.folder = "VexoAudio";
    s.description = what;
    s.peakDb = peakDb;
    s.render = std::move(fn);
    return s;
}

} // namespace

void addWeaponSounds(std::vector<Sound>& out) {
    out.push_back(own("ak47m", "assault rifle shot: sharp crack, mid blast and a short room tail", rifle, -3.0));
    out.push_back(own("Pistol", "pistol shot: lighter and snappier, also used by the revolver", pistol));
    out.push_back(own("MachineGun", "machine gun shot: heavy low punch, short tail for fast fire", machineGun, -3.0));
    out.push_back(own("CeilingTurret", "turret shot with a ringing housing and a servo nudge", ceilingTurret, -3.0));
    out.push_back(own("Cannon", "cannon: deep boom and hollow barrel whump, also the ice gun", cannon));
    out.push_back(own("LaserGun1", "laser zap: fast downward FM sweep with a short echo", laser1));
    out.push_back(own("LaserGun2", "laser beam switch-on: rising charge into a humming beam", laser2, -3.0));
    out.push_back(own("LabCeilingTurret", "lab beam switch-on: electric vwoom onto a mains buzz", labLaser, -3.0));
    out.push_back(own("FireGun", "flame thrower lighting: pop and a flickering, crackling roar", fireGun, -2.0));
    out.push_back(own("Reload", "reload: magazine out, seated, bolt racked and slammed home", reload, -4.0));
    out.push_back(own("TeslaShock", "tesla coil: crackling arcs over a distorted mains buzz", teslaShock, -2.0));
    out.push_back(own("Drone", "drone's shot: a quick blaster pew over a rotor whirr", drone, -3.0));
    out.push_back(own("JetPlaneLaunch", "missile launch: ignition and a climbing rocket roar", jetPlaneLaunch));
    // Filled in by hand because own() fixes a different folder and sets neither listed nor volume.
    Sound bow;
    bow.name = "arrow_fire_1";
    bow.folder = "Audios";
    bow.listed = true;
    bow.volume = 0.75;
    bow.description = "bow shot: plucked string twang and a falling whoosh";
    bow.render = arrowFire;
    out.push_back(bow);
}

} // namespace sfx
