// The background tune: 16 bars in C major at 126 beats a minute, a bouncy first half and a
// tiptoeing second half that climbs back to the top. Every note is written into one lap of the
// loop with wrap-around, and the echoes and reverb run over the lap twice, so the end flows
// straight into the start.
#include "sound.h"
#include "voices.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace sfx {
namespace {

constexpr double kBpm = 126.0;
constexpr int kBars = 16;
constexpr double kSwing = 0.56; // where the off-beat eighth lands within the beat

struct Note {
    double beat;  // from the start of the loop
    double len;   // in beats
    double midi;
    double vel;
};

// "E5:.5 r:.5 C#5:1" -> notes, starting at `beat`
double midiOf(const std::string& name) {
    // Semitones above C, indexed by letter from 'A'. Octaves change at C, which is why A and B
    // hold 9 and 11.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int semis = base[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') semis++, i++;
    else if (i < name.size() && name[i] == 'b') semis--, i++;
    const int octave = std::atoi(name.c_str() + i);
    // MIDI counts C4 as 60. For C#5 the letter gives 0, the sharp 1 and the octave 12 * 6 = 72, so
    // the result is 73.
    return 12.0 * (octave + 1) + semis;
}

// Reads blank-separated name:length tokens, each of which needs its colon. A rest adds no note but
// still moves beat on, so what follows it stays in time.
std::vector<Note> phrase(double beat, const std::string& text, double vel = 0.8) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        const auto colon = tok.find(':');
        const std::string name = tok.substr(0, colon);
        const double len = std::atof(tok.c_str() + colon + 1);
        if (name != "r") out.push_back({beat, len, midiOf(name), vel});
        beat += len;
    }
    return out;
}

// Bends time inside each beat in two straight pieces, so whole beats stay put and order is kept.
// Beat 2.5 moves to 2.56, 2.25 to 2.28 and 2.75 to 2.78.
double swung(double beat) {
    const double whole = std::floor(beat);
    const double f = beat - whole;
    return whole + (f < 0.5 ? f * (kSwing / 0.5) : kSwing + (f - 0.5) * ((1.0 - kSwing) / 0.5));
}

struct Chord {
    double beat, len;
    int root;
    std::vector<int> tones;
};

// Chord tones and roots are MIDI notes, with the roots lower for the bass. Start beats are a
// running sum of the lengths, which must add up to 64, the 16 bars of four beats, or the chords
// drift from the melody and drums.
std::vector<Chord> harmony() {
    const std::vector<int> C{55, 60, 64}, Am{57, 60, 64}, F{57, 60, 65}, G7{55, 59, 62, 65}, E7{56, 59, 62, 64},
        D7{54, 57, 60, 62}, Dm{57, 62, 65}, A7{57, 61, 64, 67}, Dm7{57, 60, 62, 65}, AmGs{56, 60, 64}, AmG{55, 60, 64},
        AmFs{54, 60, 64};
    struct S { double len; int root; std::vector<int> tones; };
    const std::vector<S> seq = {
        {4, 36, C}, {4, 45, Am}, {4, 41, F}, {4, 43, G7}, {4, 36, C}, {4, 40, E7}, {4, 45, Am}, {2, 38, D7}, {2, 43, G7},
        {4, 45, Am}, {1, 45, Am}, {1, 44, AmGs}, {1, 43, AmG}, {1, 42, AmFs}, {4, 41, F}, {4, 40, E7}, {4, 38, Dm},
        {4, 43, G7}, {2, 36, C}, {2, 45, A7}, {2, 38, Dm7}, {2, 43, G7}};
    std::vector<Chord> out;
    double beat = 0.0;
    for (const auto& s : seq) {
        out.push_back({beat, s.len, s.root, s.tones});
        beat += s.len;
    }
    return out;
}

// Each string has to fill four beats, rests included. phrase is restarted at b * 4 for every bar,
// so a miscounted bar would overlap or leave a gap but not push later bars.
std::vector<Note> melody() {
    const char* bars[kBars] = {
        "E5:.5 G5:.5 r:.5 E5:.5 C5:.5 r:.5 G4:.5 r:.5",
        "A4:.5 C5:.5 E5:.5 r:.5 D#5:.25 E5:.75 C5:1",
        "F5:.5 E5:.5 D5:.5 C5:.5 A4:1 r:1",
        "B4:.5 C5:.5 D5:.5 F5:.5 G#4:.5 A4:.5 B4:.5 r:.5",
        "E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 E5:.5 r:.5",
        "G#5:.5 r:.5 E5:.5 D5:.5 B4:.5 D5:.5 G#4:1",
        "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 F#5:.5 F5:.5 E5:.5",
        "D5:.5 F#5:.5 A5:.5 r:.5 G5:.5 F5:.5 D5:.5 B4:.5",
        "r:1 A4:.25 r:.25 C5:.25 r:.25 E5:.5 D#5:.5 E5:1",
        "r:1 E5:.25 r:.25 D#5:.25 r:.25 D5:.5 C#5:.5 C5:1",
        "A4:.5 C5:.5 F5:.5 A5:.5 G5:.5 F5:.5 E5:.5 F5:.5",
        "G#5:1 B5:.5 G#5:.5 E5:1 r:1",
        "F5:.5 E5:.5 D5:.5 A4:.5 D5:.5 E5:.5 F5:.5 A5:.5",
        "G5:.75 F5:.25 E5:.5 D5:.5 B4:1 G4:1",
        "E5:.5 G5:.5 C6:1 C#6:.5 A5:.5 G5:.5 E5:.5",
        "F5:.5 E5:.5 D5:.5 C5:.5 B4:.5 D5:.5 G5:.5 r:.5",
    };
    std::vector<Note> out;
    for (int b = 0; b < kBars; ++b) {
        // a little weight on the first note of each beat
        for (auto n : phrase(b * 4.0, bars[b])) {
            n.vel = std::fmod(n.beat, 1.0) < 0.01 ? 0.85 : 0.7;
            out.push_back(n);
        }
    }
    return out;
}

// ---- instruments ------------------------------------------------------------------------------
Buffer leadVoice(double sr, double f, double seconds, double vel) {
    Buffer out = makeBuffer(seconds + 0.2, sr);
    Osc sq(sr), sw(sr), vib(sr);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        // Vibrato waits 0.12 s and reaches its full 0.6 percent at 0.32 s, so short notes hardly
        // waver.
        const double fv = f * (1.0 + 0.006 * vib.sine(5.5) * clamp01((t - 0.12) * 5.0));
        const double s = sq.square(fv, 0.4 - 0.1 * std::exp(-t / 0.2)) * 0.6 + sw.saw(fv * 1.003) * 0.3;
        // The cutoff rises with the note, so high notes keep their overtones. For 440 Hz it starts
        // at 4980 Hz and settles towards 1780 Hz.
        lp.set(f * 2.0 + 900.0 + 3200.0 * std::exp(-t / 0.1), 1.0, sr);
        out[i] = lp.lp(s) * adsr(t, 0.005, 0.1, 0.55, 0.08, seconds * 0.9) * vel;
    }
    return out;
}

// A plucked note is 0.7 s long whatever length the melody gives. fadeEnd closes the last 0.1 s, so
// a string that is still ringing doesn't stop with a click.
Buffer pizzVoice(double sr, double f, double vel, uint64_t seed) {
    Rng rng(seed);
    Pluck p(sr, f, 0.994, 0.45, rng);
    Buffer out = makeBuffer(0.7, sr);
    for (size_t i = 0; i < out.size(); ++i) out[i] = p.next() * expDecay(i / sr, 0.22) * vel;
    fadeEnd(out, sr, 0.1);
    return out;
}

Buffer bassVoice(double sr, double f, double seconds, double vel) {
    Buffer out = makeBuffer(seconds + 0.12, sr);
    Osc sw(sr), sub(sr);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sr;
        lp.set(240.0 + 1400.0 * std::exp(-t / 0.06), 1.3, sr);
        const double s = lp.lp(sw.saw(f)) + sub.sine(f) * 0.6;
        // Clipping before the envelope keeps the tone colour the same as the note fades; clipping
        // after it would clean up the quieter parts.
        out[i] = softClip(s, 1.4) * adsr(t, 0.003, 0.08, 0.7, 0.05, seconds) * vel;
    }
    return out;
}

// Each chord tone gets two saws tuned 0.35 percent below and above it, which beat against each
// other. Tones are summed without scaling, so a four-note chord comes out fuller than a triad.
Buffer stabVoice(double sr, const std::vector<int>& tones, double seconds, double vel) {
    Buffer out = makeBuffer(seconds + 0.1, sr);
    for (int m : tones) {
        const double f = midiToHz(m);
        Osc a(sr, 0.1 * m), b(sr, 0.37 * m);
        Svf lp;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = i / sr;
            lp.set(500.0 + 1900.0 * std::exp(-t / 0.09), 0.9, sr);
            out[i] += lp.lp(a.saw(f * 0.9965) + b.saw(f * 1.0035)) * adsr(t, 0.004, 0.06, 0.5, 0.06, seconds) * vel;
        }
    }
    return out;
}

Buffer kick(double sr) {
    Buffer out = makeBuffer(0.45, sr);
    addAt(out, thump(sr, 0.45, 140.0, 48.0, 0.09, 0.2), 0, 1.0);
    addAt(out, tick(sr, 2500.0, 1.0, 0.002, 401), 0, 0.3);
    return out;
}

Buffer snare(double sr, uint64_t seed) {
    Buffer out = makeBuffer(0.35, sr);
    addAt(out, thump(sr, 0.2, 210.0, 175.0, 0.05, 0.05), 0, 0.5);
    addAt(out, noiseBurst(sr, 0.35, 0.001, 0.11, 900.0, 5000.0, seed), 0, 0.9);
    addAt(out, noiseBurst(sr, 0.2, 0.001, 0.06, 5000.0, 10000.0, seed + 1), 0, 0.4);
    return out;
}

Buffer hat(double sr, double tau, uint64_t seed) {
    Buffer out = noiseBurst(sr, std::max(0.08, tau * 6.0), 0.0005, tau, 6500.0, 10500.0, seed);
    normalizePeak(out);
    return out;
}

Buffer woodBlock(double sr, double f, uint64_t seed) {
    return modal(sr, 0.12, {{f, 0.03, 0.8}, {f * 2.8, 0.012, 0.3}}, 0.15, 0.001, seed);
}

Buffer crash(double sr) {
    Buffer out = noiseBurst(sr, 1.8, 0.002, 0.6, 4500.0, 10500.0, 411);
    addAt(out, noiseBurst(sr, 1.8, 0.002, 0.3, 2500.0, 7000.0, 412), 0, 0.3);
    return out;
}

Buffer background(double sr) {
    // At 22050 Hz a beat works out at 10500 samples and the lap at 672000. Positions are rounded
    // from the exact beat each time, so at other rates no error builds up.
    const double beatSamples = 60.0 / kBpm * sr;
    const size_t lap = static_cast<size_t>(std::llround(kBars * 4 * beatSamples));
    const double beatSec = 60.0 / kBpm;
    Buffer mix(lap, 0.0), leadBus(lap, 0.0);
    // Callers pass straight beats and the swing is put in here. A tail that runs past the lap's
    // end is added at its start: beat 63.5 lands on sample 667380, just 4620 before the wrap.
    auto place = [&](Buffer& bus, const Buffer& b, double beat, double gain) {
        addWrapped(bus, b, std::lround(swung(beat) * beatSamples), gain);
    };

    // harmony: bass and chords
    const auto chords = harmony();
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& ch = chords[c];
        const bool bouncy = ch.beat < 32.0;
        const int next = chords[(c + 1) % chords.size()].root;
        for (double b = 0; b < ch.len; b += 1.0) {
            const double beat = ch.beat + b;
            const int bar = static_cast<int>(beat / 4.0);
            if (bouncy) {
                place(mix, bassVoice(sr, midiToHz(ch.root), 0.4 * beatSec, 0.9), beat, 0.45);
                // In odd bars, counted from 0, the chord's last off-beat steps to a semitone below
                // the next root: Am at beat 7 leads into F, note 41, with note 40. Elsewhere the
                // off-beat is the root an octave up.
                const bool approach = b + 1.0 >= ch.len && bar % 2 == 1;
                const int up = approach ? next - 1 : ch.root + 12;
                place(mix, bassVoice(sr, midiToHz(up), 0.25 * beatSec, 0.7), beat + 0.5, 0.45);
                place(mix, stabVoice(sr, ch.tones, 0.2 * beatSec, 0.7), beat + 0.5, 0.12);
            } else {
                // tiptoe: short steps up and down the chord
                const int steps[] = {0, 7, 12, 7};
                // Long chords walk root, fifth, octave, fifth. One-beat chords stay on the root,
                // so the run of four comes down by semitones: 45, 44, 43, 42.
                const int step = ch.len == 1.0 ? 0 : steps[static_cast<int>(b) % 4];
                place(mix, bassVoice(sr, midiToHz(ch.root + step), 0.3 * beatSec, 0.85), beat, 0.45);
                if (static_cast<int>(b) % 2 == 1) {
                    for (int m : ch.tones)
                        place(mix, pizzVoice(sr, midiToHz(m + 12), 0.6, 420 + m + static_cast<int>(beat)), beat, 0.09);
                }
                if (static_cast<int>(beat) % 4 == 3)
                    place(mix, stabVoice(sr, ch.tones, 0.18 * beatSec, 0.6), beat + 0.5, 0.09);
            }
        }
    }

    // melody: pizzicato for the tiptoe bars, the lead elsewhere, bells doubling the climbs
    for (const auto& n : melody()) {
        const int bar = static_cast<int>(n.beat / 4.0);
        const double f = midiToHz(n.midi);
        if (bar == 8 || bar == 9) {
            place(leadBus, pizzVoice(sr, f, n.vel, 430 + static_cast<uint64_t>(n.beat * 8)), n.beat, 0.5);
            place(mix, bell(sr, f * 2.0, 0.8, 3.5, 1.2, 0.25), n.beat, 0.06 * n.vel);
        } else {
            place(leadBus, leadVoice(sr, f, n.len * beatSec, n.vel), n.beat, 0.4);
        }
        if ((bar >= 4 && bar <= 7) || bar >= 12)
            place(mix, bell(sr, f * 2.0, 0.9, 3.5, 1.4, 0.3), n.beat, 0.08 * n.vel);
    }

    // drums
    const Buffer k = kick(sr), c = crash(sr);
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * 4.0;
        const bool second = bar >= 8;
        place(mix, k, b0, 0.55);
        place(mix, k, b0 + 2.0, 0.55);
        if (!second && bar % 2 == 1) place(mix, k, b0 + 2.5, 0.35);
        for (int s = 1; s <= 3; s += 2)
            place(mix, snare(sr, 440 + bar * 4 + s), b0 + s, second ? 0.3 : 0.4);
        for (int e = 0; e < 8; ++e) {
            const bool off = e % 2 == 1;
            // The open hat rings for 0.96 s, so the one closing bar 15 spills over into the start
            // of the lap.
            const bool open = bar % 8 == 7 && e == 7;
            place(mix, hat(sr, open ? 0.16 : 0.022, 500 + bar * 8 + e), b0 + e * 0.5,
                  (off ? 0.07 : 0.04) * (second ? 0.7 : 1.0));
        }
        if (second) {
            const double tok[] = {0.75, 1.5, 2.75, 3.5};
            for (int w = 0; w < 4; ++w)
                place(mix, woodBlock(sr, w % 2 ? 880.0 : 660.0, 600 + bar * 4 + w), b0 + tok[w], 0.22);
        }
        if (bar % 8 == 7) { // a roll into the next half
            // Four sixteenths up to the bar line, growing from 0.18 to 0.39. The first falls on
            // top of the regular snare at b0 + 3.
            for (int s = 0; s < 4; ++s)
                place(mix, snare(sr, 700 + bar * 4 + s), b0 + 3.0 + 0.25 * s, 0.18 + 0.07 * s);
        }
        if (bar % 8 == 0) place(mix, c, b0, 0.12);
    }

    // The echo has to run before the buses are joined, or bass and drums would echo too. Its delay
    // is three quarters of a beat, about 0.357 s.
    applyEchoLooped(leadBus, sr, 0.75 * beatSec, 0.3, 0.22, 3500.0);
    for (size_t i = 0; i < lap; ++i) mix[i] += leadBus[i];
    applyReverbLooped(mix, sr, 0.16, 0.5, 0.45, 777);
    // softClip works on one sample at a time, so it can't break the join that the looped echo and
    // reverb keep.
    for (auto& v : mix) v = softClip(v, 0.6);
    return mix;
}

} // namespace

// repeated makes finish take its loop path, which neither trims nor fades, so the lap keeps its
// exact length.
void addMusic(std::vector<Sound>& out) {
    Sound s;
    s.name = "background";
    s.folder = "Audios";
    s.sampleRate = 22050.0;
    s.listed = true;
    s.volume = 0.45;
    s.repeated = true;
    s.isMusic = true;
    s.description = "music: bouncy, slightly sneaky 16-bar tune (bass, chord stabs, lead, pizzicato, bells, drums), "
                    "seamless 30.5 s loop";
    s.render = background;
    out.push_back(s);
}

} // namespace sfx
