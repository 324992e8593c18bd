/*
 * Synthesises short effects sample by sample: each function fills a new buffer by shaping
 * oscillators or seeded noise with envelopes, then hands it to fadeEnd. Buffers for decaying
 * sounds are stretched past the requested length when a slow decay would otherwise be cut off. The
 * blast and the shot also go through saturation and then reverb, and the blast scatters ticks over
 * itself. The noise comes from an Rng built from the caller's seed, so adding, removing or
 * reordering draws changes everything drawn later.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {
// long enough for an exponential fall to reach -60 dB
double ringLength(double length, double attack, double tau) { return std::max(length, attack + 6.9 * tau); }
} // namespace

// With the default spec the buffer lasts max(2.0, 4.6 * 0.5) = 2.3 s, since exp(-4.6) is about
// 0.01, or -40 dB.
Buffer boom(double sr, const BoomSpec& s, uint64_t seed) {
    Rng rng(seed);
    // long enough for the rumble to fall 40 dB; the end fade takes the rest
    Buffer out = makeBuffer(std::max(s.length, 4.6 * std::max(s.rumbleTau, s.thumpTau)), sr);
    Osc low(sr);
    Svf lpA, lpB, chest;
    OnePoleHP crackHp;
    crackHp.set(700.0, sr);
    chest.set(140.0, 0.9, sr);
    Wander roll(sr, 7.0, seed + 11);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double thump = low.sine(sweepExp(s.thumpFrom, s.thumpTo, t / 0.6)) *
                             attackDecay(t, 0.003, s.thumpTau) * s.thumpLevel;
        // One noise sample feeds crack, rumble and body, so the three layers move together and
        // each output sample costs a single draw.
        const double n = rng.bip();
        const double crack = crackHp.process(n) * attackDecay(t, 0.0006, s.crackTau) * s.crackLevel;
        // The cutoff glides over s.length, not over the possibly longer buffer, so both filters
        // are retuned for each sample. Running them in series gives a steeper slope than one.
        const double cut = sweepExp(s.rumbleFrom, s.rumbleTo, t / s.length);
        lpA.set(cut, 0.6, sr);
        lpB.set(cut, 0.6, sr);
        const double rumble = lpB.lp(lpA.lp(n)) * attackDecay(t, 0.006, s.rumbleTau) *
                              (0.75 + 0.35 * roll.next()) * s.rumbleLevel * 1.6;
        const double body = chest.bpn(n) * attackDecay(t, 0.004, s.rumbleTau * 0.5) * s.rumbleLevel * 1.2;
        out[i] = thump + crack + rumble + body;
    }
    // debris: crackles that thin out after the blast
    for (int k = 0; k < s.debris; ++k) {
        // The power bunches crackles near the blast: a draw of 0.5 becomes 0.29, so with a span of
        // 1.2 the tick lands at about 0.39 s. Its level is then scaled by exp(-0.39 / 0.72), about
        // 0.58, so late debris is also quieter.
        const double when = 0.05 + s.debrisSpan * std::pow(rng.uni(), 1.8);
        const double amp = 0.25 * rng.range(0.3, 1.0) * std::exp(-when / (s.debrisSpan * 0.6));
        // one draw per statement: argument evaluation order is unspecified
        const double f = rng.range(900.0, 4200.0);
        const double q = rng.range(1.5, 5.0);
        const double tau = rng.range(0.002, 0.009);
        const uint64_t tickSeed = rng.next();
        const Buffer c = tick(sr, f, q, tau, tickSeed);
        addAt(out, c, static_cast<size_t>(when * sr), amp);
    }
    // Saturation comes before reverb so that the drive distorts the dry hit and not the reverb's
    // tail.
    fadeEnd(out, sr);
    saturate(out, s.drive);
    applyReverb(out, sr, s.reverb, 0.6, 0.45, seed);
    return out;
}

// Built like boom but without debris. The default tail gives 4.6 * 0.12 = 0.55 s, slightly more
// than the 0.5 s asked for.
Buffer gunshot(double sr, const ShotSpec& s, uint64_t seed) {
    Rng rng(seed);
    Buffer out = makeBuffer(std::max(s.length, 4.6 * std::max(s.tailTau, s.punchTau)), sr);
    Osc punch(sr);
    OnePoleHP crackHp;
    crackHp.set(s.crackCut, sr);
    Svf body, tailA, tailB;
    body.set(s.bodyFreq, s.bodyQ, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double n = rng.bip();
        const double crack = crackHp.process(n) * attackDecay(t, 0.0003, s.crackTau) * s.crackLevel;
        const double blast = body.bpn(n) * attackDecay(t, 0.0008, s.bodyTau) * s.bodyLevel * 1.5;
        // The pitch drop is timed at 0.08 s whatever the shot's length, so lengthening a shot
        // stretches its tail sweep but not its punch.
        const double low = punch.sine(sweepExp(s.punchFrom, s.punchTo, t / 0.08)) *
                           attackDecay(t, 0.001, s.punchTau) * s.punchLevel;
        const double cut = sweepExp(s.tailCutFrom, s.tailCutTo, t / s.length);
        tailA.set(cut, 0.7, sr);
        tailB.set(cut, 0.7, sr);
        const double tail = tailB.lp(tailA.lp(n)) * attackDecay(t, 0.004, s.tailTau) * s.tailLevel * 2.0;
        out[i] = crack + blast + low + tail;
    }
    fadeEnd(out, sr);
    saturate(out, s.drive);
    applyReverb(out, sr, s.reverb, s.room, 0.5, seed);
    return out;
}

Buffer modal(double sr, double length, const std::vector<Mode>& modes, double strike, double strikeTau, uint64_t seed) {
    Rng rng(seed);
    // The slowest partial sets the length: a tau of 0.3 s needs 6.9 * 0.3 = 2.07 s to fall 60 dB.
    for (const auto& m : modes) length = ringLength(length, 0.0, m.tau);
    Buffer out = makeBuffer(ringLength(length, 0.0, strikeTau), sr);
    for (const auto& m : modes) {
        // The detune is drawn before the frequency check below, so a skipped partial still uses
        // its draw and the later partials and strike noise stay the same.
        const double f = m.freq * (1.0 + 0.015 * rng.bip());
        const double w = kTwoPi * f / sr;
        // recursive sine: cheap and exact enough for a few seconds
        double y1 = 0.0, y2 = -std::sin(w);
        // Each step computes sin(w(i+1)) from the two previous values. Starting from sin(0) and
        // sin(-w), and adding y2 after the shift, makes the partial begin at exactly zero.
        const double c = 2.0 * std::cos(w);
        const double decay = std::exp(-1.0 / (m.tau * sr));
        double env = m.amp;
        // Partials close to half the sample rate would alias, so they are dropped; at 44100 Hz the
        // limit is 21168 Hz.
        if (f >= sr * 0.48) continue;
        for (size_t i = 0; i < out.size(); ++i) {
            const double y = c * y1 - y2;
            y2 = y1;
            y1 = y;
            out[i] += y2 * env;
            env *= decay;
        }
    }
    OnePoleHP hp;
    hp.set(1800.0, sr);
    // The strike noise is added once, after the partials, so its level does not depend on how many
    // modes there are.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        out[i] += hp.process(rng.bip()) * attackDecay(t, 0.0003, strikeTau) * strike;
    }
    fadeEnd(out, sr);
    return out;
}

// sweepTime sets how fast the pitch falls and tau how fast the level falls, independently of each
// other.
Buffer thump(double sr, double length, double fromHz, double toHz, double sweepTime, double tau) {
    Buffer out = makeBuffer(ringLength(length, 0.002, tau), sr);
    Osc o(sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        out[i] = o.sine(sweepExp(fromHz, toHz, t / sweepTime)) * attackDecay(t, 0.002, tau);
    }
    fadeEnd(out, sr);
    return out;
}

// Lasts at least 10 ms; a tau of 0.009 stretches it to about 62 ms.
Buffer tick(double sr, double centre, double q, double tau, uint64_t seed) {
    Rng rng(seed);
    Buffer out = makeBuffer(ringLength(0.01, 0.0002, tau), sr);
    Svf f;
    f.set(centre, q, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // The envelope shapes the noise before the filter, so a high q keeps ringing at the centre
        // frequency after the burst has faded.
        out[i] = f.bpn(rng.bip() * attackDecay(t, 0.0002, tau));
    }
    fadeEnd(out, sr);
    return out;
}

Buffer noiseBurst(double sr, double length, double attack, double tau, double lowCut, double highCut, uint64_t seed) {
    Rng rng(seed);
    Buffer out = makeBuffer(ringLength(length, attack, tau), sr);
    OnePoleHP hpA, hpB;
    hpA.set(lowCut, sr);
    hpB.set(lowCut, sr);
    Svf lp;
    lp.set(highCut, 0.7, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // Here the envelope follows the filters, so their ringing cannot outlast it. The two
        // high-passes in series steepen the cut below lowCut.
        out[i] = lp.lp(hpB.process(hpA.process(rng.bip()))) * attackDecay(t, attack, tau);
    }
    fadeEnd(out, sr);
    return out;
}

// The buffer is exactly s.length long, because s.amp shapes the loudness and there is no decay to
// wait for.
Buffer voice(double sr, const VoiceSpec& s, uint64_t seed) {
    Rng rng(seed);
    Buffer out = makeBuffer(s.length, sr);
    Osc src(sr), vib(sr);
    Wander wander(sr, 14.0, seed + 3);
    OnePoleLP tilt;
    tilt.set(2600.0, sr);
    Svf a, b, c;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // Vibrato fades in over the first quarter second, reaching half depth at 0.125 s, while
        // jitter acts from the start.
        const double f0 = s.pitch.at(t) * (1.0 + s.jitter * wander.next() + s.vibrato * vib.sine(6.0) * clamp01(t * 4.0));
        const double glottal = tilt.process(src.saw(f0) + s.breath * rng.bip() * 3.0);
        const double f1 = s.f1.at(t), f2 = s.f2.at(t), f3 = s.f3.at(t);
        // Dividing the frequency by a fixed width keeps each formant's bandwidth constant as it
        // moves: 700 Hz gives a Q of 7.8, and 1400 Hz gives 15.6, both about 90 Hz wide.
        a.set(f1, f1 / 90.0, sr);
        b.set(f2, f2 / 110.0, sr);
        c.set(f3, f3 / 170.0, sr);
        const double v = a.bpn(glottal) * 1.0 + b.bpn(glottal) * 0.6 + c.bpn(glottal) * 0.3;
        out[i] = v * s.amp.at(t);
    }
    fadeEnd(out, sr);
    return out;
}

Buffer bell(double sr, double freq, double length, double ratio, double index, double tau) {
    Buffer out = makeBuffer(ringLength(length, 0.0015, tau), sr);
    Fm fm(sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // The modulation index decays with 0.35 of tau: for a tau of 1 s, at 0.35 s it is down to
        // 37% while the level is still near 70%.
        out[i] = fm.next(freq, ratio, index * std::exp(-t / (tau * 0.35))) * attackDecay(t, 0.0015, tau);
    }
    fadeEnd(out, sr);
    return out;
}

} // namespace sfx
