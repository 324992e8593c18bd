// Interface sounds, the kits' sounds and the machines that run for a while.
#include "sound.h"
#include "voices.h"

#include <cmath>

namespace sfx {
namespace {

Buffer click(double sr) {
    Buffer out = makeBuffer(0.08, sr);
    // press and release of a small plastic key
    addAt(out, tick(sr, 3800.0, 2.0, 0.0012, 7), 0, 0.8);
    addAt(out, modal(sr, 0.05, {{1850.0, 0.006, 0.5}, {4100.0, 0.003, 0.25}}, 0.1, 0.001, 8), 0, 1.0);
    addAt(out, modal(sr, 0.04, {{1350.0, 0.005, 0.3}, {3000.0, 0.002, 0.12}}, 0.06, 0.001, 9),
          static_cast<size_t>(0.022 * sr), 0.6);
    return out;
}

Buffer complete(double sr) {
    Buffer out = makeBuffer(2.6, sr);
    struct N { double when, midi, len, vel; };
    // a rising major flourish that lands on a held chord
    const N lead[] = {{0.00, 72, 0.10, 0.8}, {0.09, 76, 0.10, 0.8}, {0.18, 79, 0.10, 0.85},
                      {0.27, 84, 0.14, 0.9}, {0.42, 83, 0.07, 0.6}, {0.49, 84, 0.70, 1.0}};
    for (const auto& n : lead) {
        const double f = midiToHz(n.midi);
        Buffer v = makeBuffer(n.len + 0.5, sr);
        Osc sq(sr), sub(sr);
        Svf lp;
        for (size_t i = 0; i < v.size(); ++i) {
            const double t = i / sr;
            lp.set(1200.0 + 5000.0 * std::exp(-t / 0.12), 0.8, sr);
            const double s = sq.square(f, 0.3) * 0.5 + sub.tri(f * 0.5) * 0.4;
            v[i] = lp.lp(s) * adsr(t, 0.004, 0.08, 0.6, 0.12, n.len) * n.vel;
        }
        addAt(out, v, static_cast<size_t>(n.when * sr), 0.45);
        addAt(out, bell(sr, f * 2.0, 1.2, 3.5, 1.6, 0.35), static_cast<size_t>(n.when * sr), 0.18 * n.vel);
    }
    // held chord and a low pluck under the last note
    for (double m : {60.0, 64.0, 67.0, 72.0})
        addAt(out, bell(sr, midiToHz(m), 1.9, 1.0, 1.2, 0.55), static_cast<size_t>(0.49 * sr), 0.16);
    Rng rng(21);
    Pluck bass(sr, midiToHz(48), 0.996, 0.3, rng);
    Buffer b = makeBuffer(1.2, sr);
    for (size_t i = 0; i < b.size(); ++i) b[i] = bass.next() * expDecay(i / sr, 0.4);
    fadeEnd(b, sr, 0.3);
    addAt(out, b, static_cast<size_t>(0.49 * sr), 0.5);
    // sparkle on top
    const double sparkle[] = {88, 91, 96, 100};
    for (int k = 0; k < 4; ++k)
        addAt(out, bell(sr, midiToHz(sparkle[k]), 0.6, 2.0, 0.8, 0.15), static_cast<size_t>((0.55 + 0.06 * k) * sr),
              0.09);
    applyEcho(out, sr, 0.18, 0.3, 0.25, 3000.0);
    applyReverb(out, sr, 0.3, 0.5, 0.4, 5);
    return out;
}

Buffer buyInsurance(double sr) {
    Buffer out = makeBuffer(1.6, sr);
    // drawer: a dull clunk and a short slide
    addAt(out, thump(sr, 0.15, 180.0, 90.0, 0.05, 0.03), 0, 0.7);
    addAt(out, modal(sr, 0.3, {{420.0, 0.05, 0.4}, {1130.0, 0.03, 0.25}, {2270.0, 0.02, 0.15}}, 0.3, 0.004, 31), 0,
          0.8);
    {
        Buffer slide = noiseBurst(sr, 0.16, 0.02, 0.05, 1200.0, 4000.0, 32);
        for (size_t i = 0; i < slide.size(); ++i) slide[i] *= 0.6 + 0.4 * std::sin(kTwoPi * 55.0 * i / sr);
        addAt(out, slide, static_cast<size_t>(0.03 * sr), 0.35);
    }
    addAt(out, modal(sr, 0.2, {{650.0, 0.03, 0.4}, {1600.0, 0.02, 0.2}}, 0.25, 0.003, 33),
          static_cast<size_t>(0.10 * sr), 0.6);
    // the bell: two bright inharmonic strikes a third apart
    const size_t ding = static_cast<size_t>(0.13 * sr);
    addAt(out, bell(sr, 2093.0, 1.4, 1.41, 2.4, 0.45), ding, 0.55);
    addAt(out, bell(sr, 2637.0, 1.4, 1.41, 2.0, 0.4), ding + static_cast<size_t>(0.004 * sr), 0.45);
    addAt(out, bell(sr, 4186.0, 0.8, 2.76, 1.0, 0.15), ding, 0.15);
    // coins settling
    Rng rng(34);
    for (int k = 0; k < 9; ++k) {
        const double when = 0.16 + 0.35 * rng.uni();
        const double f = rng.range(3800.0, 7200.0);
        const uint64_t seed = rng.next();
        const double gain = rng.range(0.15, 0.35);
        addAt(out, modal(sr, 0.15, {{f, 0.03, 0.3}, {f * 2.31, 0.015, 0.12}}, 0.05, 0.001, seed),
              static_cast<size_t>(when * sr), gain);
    }
    applyReverb(out, sr, 0.2, 0.35, 0.4, 35);
    return out;
}

Buffer buyItem(double sr) {
    Buffer out = makeBuffer(0.6, sr);
    // a coin dropped on the counter, then a quick rising major third and sixth on a bright mallet:
    // brighter and shorter than the insurance bell, in the key of the run-complete flourish
    addAt(out, modal(sr, 0.12, {{5200.0, 0.025, 0.35}, {7900.0, 0.012, 0.2}}, 0.08, 0.0008, 91), 0, 0.35);
    addAt(out, modal(sr, 0.1, {{4300.0, 0.02, 0.3}, {9100.0, 0.01, 0.12}}, 0.05, 0.0008, 92),
          static_cast<size_t>(0.035 * sr), 0.25);
    struct N { double when, midi, gain, tau; };
    const N notes[] = {{0.05, 84, 0.55, 0.07}, {0.12, 88, 0.6, 0.07}, {0.19, 93, 0.7, 0.12}};
    for (const auto& n : notes) {
        const double f = midiToHz(n.midi);
        addAt(out, bell(sr, f, 0.5, 2.0, 1.4, n.tau), static_cast<size_t>(n.when * sr), n.gain);
        // a soft square an octave down gives the note a body under the mallet
        Buffer body = makeBuffer(0.18, sr);
        Osc sq(sr);
        Svf lp;
        lp.set(2400.0, 0.7, sr);
        for (size_t i = 0; i < body.size(); ++i) body[i] = lp.lp(sq.square(f * 0.5, 0.35)) * attackDecay(i / sr, 0.003, 0.05);
        addAt(out, body, static_cast<size_t>(n.when * sr), 0.18 * n.gain);
    }
    applyEcho(out, sr, 0.11, 0.2, 0.15, 4000.0);
    applyReverb(out, sr, 0.18, 0.3, 0.5, 93);
    return out;
}

Buffer buyFail(double sr) {
    Buffer out = makeBuffer(0.45, sr);
    // two short muted notes falling a tritone, on a dull felt key: "no" without a buzzer's sting
    struct N { double when, midi, len; };
    const N notes[] = {{0.0, 62, 0.09}, {0.11, 56, 0.16}};
    for (const auto& n : notes) {
        const double f = midiToHz(n.midi);
        Buffer v = makeBuffer(n.len + 0.12, sr);
        Osc sq(sr), sub(sr);
        Svf lp;
        for (size_t i = 0; i < v.size(); ++i) {
            const double t = i / sr;
            lp.set(900.0 + 1500.0 * std::exp(-t / 0.03), 0.9, sr);
            const double s = sq.square(f, 0.5) * 0.6 + sub.tri(f * 0.5) * 0.5;
            v[i] = lp.lp(s) * adsr(t, 0.004, 0.04, 0.55, 0.06, n.len);
        }
        addAt(out, v, static_cast<size_t>(n.when * sr), 0.7);
        addAt(out, thump(sr, 0.08, 150.0, 90.0, 0.03, 0.02), static_cast<size_t>(n.when * sr), 0.35);
    }
    addAt(out, tick(sr, 1200.0, 1.5, 0.002, 95), 0, 0.2);
    applyReverb(out, sr, 0.1, 0.2, 0.6, 96);
    return out;
}

Buffer setProp(double sr) {
    Buffer out = makeBuffer(0.22, sr);
    Osc o(sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // a bubble-like pop: a quick upward glide that dies away
        out[i] = o.sine(sweepExp(340.0, 980.0, t / 0.045)) * attackDecay(t, 0.003, 0.035);
    }
    addAt(out, thump(sr, 0.08, 190.0, 120.0, 0.03, 0.018), 0, 0.5);
    addAt(out, noiseBurst(sr, 0.06, 0.001, 0.01, 300.0, 2500.0, 41), 0, 0.25);
    applyReverb(out, sr, 0.15, 0.2, 0.5, 42);
    return out;
}

Buffer timebomb(double sr) {
    Buffer out = makeBuffer(1.75, sr);
    // ticks that hurry up, a warning beep on every fourth
    double when = 0.0, gap = 0.22;
    int n = 0;
    while (when < 1.55) {
        const bool tock = n % 2 == 1;
        const double f = tock ? 2300.0 : 3300.0;
        addAt(out, modal(sr, 0.05, {{f, 0.006, 0.6}, {f * 1.73, 0.003, 0.3}}, 0.3, 0.0012, 50 + n),
              static_cast<size_t>(when * sr), 1.0);
        addAt(out, tick(sr, tock ? 1400.0 : 1900.0, 3.0, 0.002, 80 + n), static_cast<size_t>(when * sr), 0.5);
        if (n % 4 == 0) {
            Buffer beep = makeBuffer(0.07, sr);
            Osc sq(sr);
            Svf lp;
            lp.set(4000.0, 0.7, sr);
            for (size_t i = 0; i < beep.size(); ++i)
                beep[i] = lp.lp(sq.square(1760.0, 0.5)) * adsr(i / sr, 0.002, 0.01, 0.8, 0.01, 0.05);
            addAt(out, beep, static_cast<size_t>((when + 0.01) * sr), 0.3);
        }
        when += gap;
        gap = std::max(0.055, gap * 0.86);
        ++n;
    }
    applyReverb(out, sr, 0.12, 0.2, 0.5, 51);
    return out;
}

// Loop length for machines: every tone below completes a whole number of cycles in it.
constexpr double kSawLap = 2.0;

Buffer sawRotating(double sr) {
    const size_t lap = static_cast<size_t>(kSawLap * sr);
    Rng rng(61);
    Buffer noise(lap);
    for (auto& v : noise) v = rng.bip();
    // slow periodic intensity change: a few random harmonics of the lap
    double wob[4][2];
    for (auto& w : wob) {
        w[0] = rng.range(0.0, kTwoPi);
        w[1] = rng.range(0.3, 1.0);
    }
    auto wobble = [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 4; ++k) v += wob[k][1] * std::sin(kTwoPi * (k + 1) * t / kSawLap + wob[k][0]);
        return v / 2.5;
    };
    Buffer out(lap, 0.0);
    Svf bite, hiss;
    bite.set(2600.0, 2.5, sr);
    hiss.set(6500.0, 0.8, sr);
    // two laps through the filters: the second is periodic
    for (size_t i = 0; i < 2 * lap; ++i) {
        const size_t j = i % lap;
        const double t = j / sr;
        const double w = wobble(t);
        const double teeth = 0.5 + 0.5 * std::sin(kTwoPi * 420.0 * t);
        const double motor = std::sin(kTwoPi * 100.0 * t) * 0.5 + std::sin(kTwoPi * 200.0 * t + 0.4) * 0.3 +
                             std::sin(kTwoPi * 300.0 * t + 1.1) * 0.15;
        // the blade's whine, bent slightly by the wobble (4 Hz vibrato, whole cycles in the lap)
        const double whinePh = kTwoPi * 1850.0 * t + 1.8 * std::sin(kTwoPi * 4.0 * t);
        const double whine = std::sin(whinePh) * 0.35 + std::sin(2.0 * whinePh) * 0.15 + std::sin(3.0 * whinePh) * 0.05;
        const double n = noise[j];
        const double grit = bite.bpn(n) * teeth * (0.9 + 0.3 * w);
        const double air = hiss.hp(n) * 0.05;
        const double v = motor * 0.35 + whine * (0.8 + 0.2 * w) + grit * 0.9 + air;
        if (i >= lap) out[j] = softClip(v, 1.3);
    }
    applyReverbLooped(out, sr, 0.12, 0.3, 0.5, 62);
    return out;
}

Buffer helicopter(double sr) {
    // a propeller kit: spins up, runs for about two seconds and winds down
    const double len = 2.7;
    Buffer out = makeBuffer(len, sr);
    Rng rng(71);
    Env speed{{0.0, 0.15}, {0.35, 1.0}, {2.0, 1.0}, {2.7, 0.25}};
    Env level{{0.0, 0.0}, {0.12, 0.8}, {0.35, 1.0}, {2.0, 1.0}, {2.7, 0.0}};
    Svf chopLp, whineBp;
    chopLp.set(1100.0, 0.7, sr);
    double bladePh = 0.0;
    Osc whine(sr), whine2(sr), low(sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        const double sp = speed.at(t);
        bladePh += 19.0 * sp / sr;
        bladePh -= std::floor(bladePh);
        // each blade pass: a puff of air and a soft thump
        const double pass = std::pow(0.5 + 0.5 * std::cos(kTwoPi * bladePh), 6.0);
        const double chop = chopLp.lp(rng.bip()) * pass;
        const double thud = low.sine(60.0 + 25.0 * sp) * pass;
        const double motor = whine.sine(520.0 * sp + 80.0) * 0.12 + whine2.saw(1040.0 * sp + 160.0) * 0.04;
        whineBp.set(1500.0, 1.0, sr);
        out[i] = (chop * 1.4 + thud * 0.7 + whineBp.bpn(motor) * 1.5 + motor * 0.3) * level.at(t);
    }
    applyReverb(out, sr, 0.15, 0.4, 0.5, 72);
    return out;
}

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

} // namespace

void addUiSounds(std::vector<Sound>& out) {
    out.push_back(listed("Click", 0.55, "UI click: the press and release of a small plastic key", click));
    out.push_back(listed("complete", 0.70, "run complete: rising major flourish landing on a bright held chord", complete));
    out.push_back(listed("buyinsurance", 0.75, "buy insurance: drawer clunk, bell ka-ching and settling coins", buyInsurance));
    out.push_back(listed("buy_item", 0.65, "item bought: a coin on the counter and a quick rising mallet arpeggio", buyItem));
    out.push_back(listed("buy_fail", 0.60, "purchase refused: two muted felt notes falling a tritone", buyFail));
    out.push_back(listed("timebomb_1", 0.70, "timebomb: ticking that speeds up over 1.5 s with warning beeps", timebomb));
    out.push_back(listed("helicopter", 0.60, "propeller kit: rotor chop spinning up, running two seconds, winding down",
                         helicopter));
    {
        Sound s = listed("saw_rotating", 0.30, "saw: whirring motor, whining blade and gritty teeth, seamless 2 s loop",
                         sawRotating);
        s.repeated = true;
        out.push_back(s);
    }
    {
        Sound s;
        s.name = "SetProp";
        s.folder = "VexoAudio";
        s.peakDb = -6.0; // played at full volume straight from its own source
        s.description = "prop selected: soft bubble pop";
        s.render = setProp;
        out.push_back(s);
    }
}

} // namespace sfx
