// Small synthesis toolkit for the sound generator: oscillators, noise, envelopes,
// filters, delays and buffer helpers. Everything is deterministic: noise comes from
// a seeded generator and no state is shared between sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sfx {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

// xorshift64*: tiny, fast and the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint64_t next();
    double uni();                       // [0, 1)
    double bip();                       // [-1, 1)
    double range(double lo, double hi); // [lo, hi)
    int below(int n);                   // 0 .. n-1
private:
    uint64_t s_;
};

// ---- oscillators -------------------------------------------------------------
// Phase-accumulating oscillator; call one of the shapes once per sample.
// Saw and square are band-limited with polyBLEP so high notes do not alias badly.
class Osc {
public:
    explicit Osc(double sampleRate, double phase = 0.0);
    double sine(double freq);
    double saw(double freq);
    double square(double freq, double pulseWidth = 0.5);
    double tri(double freq);
    double phase() const { return ph_; }
private:
    double advance(double freq); // returns the phase before the step
    double sr_;
    double ph_;
    double dt_ = 0.0;
};

// Two-operator FM voice: carrier at f, modulator at f * ratio with the given index.
class Fm {
public:
    explicit Fm(double sampleRate) : car_(sampleRate), mod_(sampleRate) {}
    double next(double freq, double ratio, double index);
private:
    Osc car_;
    Osc mod_;
};

// Smooth random wander in [-1, 1]: new random targets at `rate` per second, eased between.
class Wander {
public:
    Wander(double sampleRate, double rate, uint64_t seed);
    double next();
private:
    Rng rng_;
    double step_;
    double pos_ = 0.0;
    double a_, b_;
};

// ---- envelopes ---------------------------------------------------------------
double expDecay(double t, double tau);                     // e^(-t/tau), 1 at t = 0
double attackDecay(double t, double attack, double tau);   // linear rise then exponential fall
double adsr(double t, double a, double d, double s, double r, double gate);
double sweepExp(double from, double to, double x);         // exponential glide, x in [0, 1]
double clamp01(double x);
double smoothstep(double x);

// Piecewise-linear envelope through (time, value) points; holds the end values.
class Env {
public:
    Env(std::initializer_list<std::pair<double, double>> points);
    double at(double t) const;
private:
    std::vector<std::pair<double, double>> pts_;
};

// ---- filters -----------------------------------------------------------------
class OnePoleLP {
public:
    void set(double cutoff, double sampleRate);
    double process(double x);
    double z = 0.0;
private:
    double a_ = 1.0;
};

class OnePoleHP {
public:
    void set(double cutoff, double sampleRate);
    double process(double x);
private:
    OnePoleLP lp_;
};

// State-variable filter (trapezoidal form), stable under fast cutoff modulation.
// q around 0.7 is flat; larger values ring (a resonant band-pass at q 10..50).
class Svf {
public:
    void set(double cutoff, double q, double sampleRate);
    void process(double x);
    double lp(double x) { process(x); return low; }
    double bp(double x) { process(x); return band; }
    double hp(double x) { process(x); return high; }
    double bpn(double x) { process(x); return band * k_; } // band-pass with unity peak gain
    double low = 0.0, band = 0.0, high = 0.0;
private:
    double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// ---- delays and reverb ---------------------------------------------------------
class DelayLine {
public:
    explicit DelayLine(int maxSamples);
    double read(double delaySamples) const; // linear interpolation
    void write(double x);
private:
    std::vector<double> buf_;
    int pos_ = 0;
};

// Feedback echo with a darkening loop filter.
class Echo {
public:
    Echo(double sampleRate, double delaySeconds, double feedback, double damping);
    double process(double x); // wet signal only
private:
    DelayLine line_;
    double delay_;
    double fb_;
    OnePoleLP damp_;
};

// A small room: parallel damped combs into series all-passes.
class Reverb {
public:
    Reverb(double sampleRate, double size, double damping, uint64_t seed = 1);
    double process(double x); // wet signal only
private:
    struct Comb { DelayLine line; int len; double fb; double store; };
    struct AllPass { DelayLine line; int len; };
    std::vector<Comb> combs_;
    std::vector<AllPass> passes_;
    double damp_;
};

// Plucked string (Karplus-Strong) with a brightness control. The loop delay is
// fractional so notes stay in tune at low sample rates.
class Pluck {
public:
    Pluck(double sampleRate, double freq, double decay, double brightness, Rng& rng);
    double next();
private:
    DelayLine line_;
    double delay_;
    double decay_;
    double a_;
    double last_ = 0.0;
};

// ---- shaping -------------------------------------------------------------------
double softClip(double x, double drive); // tanh saturation, unity gain for small x
void normalizePeak(Buffer& buf, double peak = 1.0);
void saturate(Buffer& buf, double drive); // normalise, then tanh; the peak stays at 1
double midiToHz(double midi);

// ---- buffers -------------------------------------------------------------------
Buffer makeBuffer(double seconds, double sampleRate);
// Eases the last part of a layer to zero so a cut-off ring does not click.
void fadeEnd(Buffer& buf, double sampleRate, double seconds = 0.05);
void addAt(Buffer& dst, const Buffer& src, std::size_t offset, double gain = 1.0); // grows dst to fit
void addWrapped(Buffer& dst, const Buffer& src, long offset, double gain = 1.0); // wraps around the end
// One-shot effects lengthen the buffer to hold their tails.
void applyReverb(Buffer& buf, double sampleRate, double mix, double size, double damping, uint64_t seed = 1);
void applyEcho(Buffer& buf, double sampleRate, double delay, double feedback, double mix, double damping);
// Wet effect on a loop: runs the buffer through twice so the tail wraps onto the start.
void applyReverbLooped(Buffer& buf, double sampleRate, double mix, double size, double damping, uint64_t seed = 1);
void applyEchoLooped(Buffer& buf, double sampleRate, double delay, double feedback, double mix, double damping);

} // namespace sfx
