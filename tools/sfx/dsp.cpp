/*
 * Generates, filters and mixes sound one sample at a time. Oscillators, filters and delays carry
 * state from call to call, so one instance serves one signal and is stepped once per sample, in
 * order. Envelopes are plain functions of time and can be evaluated at any point. Echo, reverb and
 * plucked string are feedback loops built on the delay line, which they read before writing. The
 * buffer helpers at the end work on whole sounds, and the effect helpers among them create a new
 * effect for each call.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// ---- random ----------------------------------------------------------------------
Rng::Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // A zero state would stay zero through every shift and xor.
    if (s_ == 0) s_ = 1;
    for (int i = 0; i < 4; ++i) next();
}

uint64_t Rng::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    // The multiplication shapes only the output; the stored state stays unmultiplied.
    return s_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result stays
// below 1.
double Rng::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::bip() { return uni() * 2.0 - 1.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uni(); }
int Rng::below(int n) { return static_cast<int>(uni() * n); }

// ---- oscillators -------------------------------------------------------------------
namespace {
// Correction for a jump of height 2 at phase 0, nonzero only within one step on either side. It
// runs from 0 up to 1 just before the wrap and from -1 back to 0 after it. A saw at phase 0 thus
// gives -1 - (-1) = 0, the middle of its jump.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

Osc::Osc(double sampleRate, double phase) : sr_(sampleRate), ph_(phase - std::floor(phase)) {}

// Also stores the step in dt_, so saw and square must call this before polyBlep. The clamp stops
// the phase for negative frequencies and limits the rest to half the sample rate.
double Osc::advance(double freq) {
    const double p = ph_;
    dt_ = std::clamp(freq / sr_, 0.0, 0.5);
    ph_ += dt_;
    ph_ -= std::floor(ph_);
    return p;
}

double Osc::sine(double freq) { return std::sin(kTwoPi * advance(freq)); }

double Osc::saw(double freq) {
    const double p = advance(freq);
    return 2.0 * p - 1.0 - polyBlep(p, dt_);
}

double Osc::square(double freq, double pulseWidth) {
    const double p = advance(freq);
    double v = p < pulseWidth ? 1.0 : -1.0;
    v += polyBlep(p, dt_);
    // Shifts the phase so the falling edge lands on 0: with width 0.5, p = 0.5 gives q = 1,
    // wrapped to 0. The edge falls, so its correction is subtracted.
    double q = p + 1.0 - pulseWidth;
    q -= std::floor(q);
    v -= polyBlep(q, dt_);
    return v;
}

double Osc::tri(double freq) {
    const double p = advance(freq);
    return 4.0 * std::fabs(p - 0.5) - 1.0;
}

double Fm::next(double freq, double ratio, double index) {
    const double m = mod_.sine(freq * ratio);
    // The phase is read before car_.sine(), which is called only to advance it. The index is a
    // phase swing in radians; at 0 a plain sine remains.
    const double p = car_.phase();
    car_.sine(freq);
    return std::sin(kTwoPi * p + index * m);
}

Wander::Wander(double sampleRate, double rate, uint64_t seed)
    : rng_(seed), step_(rate / sampleRate), a_(rng_.bip()), b_(rng_.bip()) {}

double Wander::next() {
    pos_ += step_;
    // The old target becomes the new start, so the curve has no jump, and keeping the remainder of
    // pos_ holds the average rate. At 48000 Hz a rate of 2 draws a target every 24000 samples.
    if (pos_ >= 1.0) {
        pos_ -= 1.0;
        a_ = b_;
        b_ = rng_.bip();
    }
    return a_ + (b_ - a_) * smoothstep(pos_);
}

// ---- envelopes -----------------------------------------------------------------------
double expDecay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // With attack 0 this branch is not reached, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double adsr(double t, double a, double d, double s, double r, double gate) {
    if (t < 0.0) return 0.0;
    auto held = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
        return s;
    };
    if (t < gate) return held(t);
    // Release starts from the level reached at the gate, so a note let go early does not jump: a =
    // 0.1 and gate = 0.05 fall from 0.5. Halfway through the release a quarter of that level is
    // left.
    const double level = held(gate);
    const double x = (t - gate) / r;
    return x >= 1.0 ? 0.0 : level * (1.0 - x) * (1.0 - x);
}

double sweepExp(double from, double to, double x) {
    x = clamp01(x);
    // Equal steps of x multiply by equal ratios: 100 to 400 passes 200 at x = 0.5. Both ends must
    // be nonzero and of the same sign.
    return from * std::pow(to / from, x);
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double smoothstep(double x) {
    x = clamp01(x);
    return x * x * (3.0 - 2.0 * x);
}

Env::Env(std::initializer_list<std::pair<double, double>> points) : pts_(points) {}

// Points must be in ascending time order. Two points at the same time make a jump: the strict
// comparison passes over both at that time, so t1 - t0 is not zero when divided by.
double Env::at(double t) const {
    if (pts_.empty()) return 0.0;
    if (t <= pts_.front().first) return pts_.front().second;
    for (size_t i = 1; i < pts_.size(); ++i) {
        if (t < pts_[i].first) {
            const auto& [t0, v0] = pts_[i - 1];
            const auto& [t1, v1] = pts_[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return pts_.back().second;
}

// ---- filters ---------------------------------------------------------------------------
void OnePoleLP::set(double cutoff, double sampleRate) {
    cutoff = std::clamp(cutoff, 1.0, sampleRate * 0.49);
    // Stays between 0 and 1, so the output moves toward the input without overshooting.
    a_ = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

double OnePoleLP::process(double x) {
    z += a_ * (x - z);
    return z;
}

void OnePoleHP::set(double cutoff, double sampleRate) { lp_.set(cutoff, sampleRate); }
// What the low-pass removes is the high part, so a constant input fades to 0.
double OnePoleHP::process(double x) { return x - lp_.process(x); }

void Svf::set(double cutoff, double q, double sampleRate) {
    cutoff = std::clamp(cutoff, 5.0, sampleRate * 0.48);
    // The tangent grows without bound at half the sample rate, hence the clamp above. Only
    // coefficients change here, not ic1_ and ic2_, so the cutoff can move between samples.
    g_ = std::tan(kPi * cutoff / sampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// Every call advances the filter. To use several outputs of one sample, call this once and read
// low, band and high, rather than calling lp() and bp() in turn.
void Svf::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
}

// ---- delays --------------------------------------------------------------------------------
DelayLine::DelayLine(int maxSamples) : buf_(static_cast<size_t>(std::max(maxSamples, 1)) + 2, 0.0) {}

double DelayLine::read(double delaySamples) const {
    const int n = static_cast<int>(buf_.size());
    delaySamples = std::clamp(delaySamples, 1.0, static_cast<double>(n - 1));
    // pos_ is the next slot to write, so a delay of 1 is the newest sample. With 10 slots, pos_ =
    // 2 and a delay of 3.5, rp is -1.5, wrapped to 8.5: half of slot 8 and half of slot 9.
    double rp = pos_ - delaySamples;
    while (rp < 0.0) rp += n;
    const int i0 = static_cast<int>(rp);
    const double frac = rp - i0;
    const int i1 = (i0 + 1) % n;
    return buf_[i0] * (1.0 - frac) + buf_[i1] * frac;
}

void DelayLine::write(double x) {
    buf_[pos_] = x;
    pos_ = (pos_ + 1) % static_cast<int>(buf_.size());
}

Echo::Echo(double sampleRate, double delaySeconds, double feedback, double damping)
    : line_(static_cast<int>(delaySeconds * sampleRate) + 4), delay_(delaySeconds * sampleRate), fb_(feedback) {
    damp_.set(damping, sampleRate);
}

double Echo::process(double x) {
    const double wet = line_.read(delay_);
    // Each trip round the loop is filtered and scaled again, so later repeats are duller and
    // quieter. Feedback must be below 1 for them to die away.
    line_.write(x + damp_.process(wet) * fb_);
    return wet;
}

Reverb::Reverb(double sampleRate, double size, double damping, uint64_t seed) : damp_(damping) {
    static const int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kPass[] = {556, 441, 341, 225};
    const double scale = sampleRate / 44100.0 * (0.45 + size);
    Rng rng(seed);
    for (int len : kComb) {
        // The table lengths are samples at 44100 Hz. At 22050 Hz and size 0.55 the scale is 0.5,
        // so 1116 becomes about 558 plus a seeded 0 to 6.
        const int l = std::max(8, static_cast<int>(len * scale) + rng.below(7));
        // Feedback runs from 0.70 to 0.96 and so stays below 1 for any size. The two extra samples
        // keep the full length readable.
        combs_.push_back({DelayLine(l + 2), l, 0.70 + 0.26 * std::clamp(size, 0.0, 1.0), 0.0});
    }
    for (int len : kPass) {
        const int l = std::max(4, static_cast<int>(len * sampleRate / 44100.0));
        passes_.push_back({DelayLine(l + 2), l});
    }
}

double Reverb::process(double x) {
    double sum = 0.0;
    for (auto& c : combs_) {
        const double out = c.line.read(c.len);
        // A low-pass inside the loop: a higher damp_ keeps more of the old value and dulls the
        // tail faster.
        c.store = out * (1.0 - damp_) + c.store * damp_;
        c.line.write(x + c.store * c.fb);
        sum += out;
    }
    double y = sum * (1.0 / combs_.size());
    for (auto& p : passes_) {
        const double d = p.line.read(p.len);
        p.line.write(y + d * 0.5);
        y = d - y;
    }
    return y;
}

Pluck::Pluck(double sampleRate, double freq, double decay, double brightness, Rng& rng)
    : line_(static_cast<int>(sampleRate / freq) + 8), decay_(decay), a_(0.5 * (1.0 - clamp01(brightness))) {
    // the loop filter delays by about a_ samples; the line makes up the rest of one period
    delay_ = std::max(2.0, sampleRate / freq - a_);
    // Fills slightly more than one delay, so the first reads find noise and not silence. At 22050
    // Hz, 441 Hz and brightness 0, the delay is 49.5 and 52 samples are written.
    const int fill = static_cast<int>(delay_) + 3;
    double prev = 0.0;
    for (int i = 0; i < fill; ++i) {
        // a darker excitation gives a rounder pluck
        prev = prev + (0.35 + 0.65 * brightness) * (rng.bip() - prev);
        line_.write(prev);
    }
}

double Pluck::next() {
    const double x = line_.read(delay_);
    // Mixes in the previous read to wear down the highs, none at brightness 1. decay_ applies once
    // per trip, so high notes, which make more trips per second, fade sooner.
    const double y = decay_ * (x * (1.0 - a_) + last_ * a_);
    last_ = x;
    line_.write(y);
    return x;
}

// ---- shaping -------------------------------------------------------------------------------
double softClip(double x, double drive) { return std::tanh(drive * x) / drive; }
void normalizePeak(Buffer& buf, double peak) {
    double m = 0.0;
    for (double v : buf) m = std::max(m, std::fabs(v));
    // Silence is left alone, which avoids dividing by zero. Quiet buffers are scaled up as well as
    // loud ones down.
    if (m <= 0.0) return;
    const double g = peak / m;
    for (auto& v : buf) v *= g;
}

void saturate(Buffer& buf, double drive) {
    normalizePeak(buf);
    // Because the peak was just set to 1, dividing by tanh(drive) brings it back to 1. Drive must
    // not be 0.
    const double norm = 1.0 / std::tanh(drive);
    for (auto& v : buf) v = std::tanh(drive * v) * norm;
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// ---- buffers ---------------------------------------------------------------------------------
Buffer makeBuffer(double seconds, double sampleRate) {
    return Buffer(static_cast<size_t>(std::max(0.0, seconds) * sampleRate), 0.0);
}

void fadeEnd(Buffer& buf, double sampleRate, double seconds) {
    // Fades at most the last quarter, so short sounds keep their start. If n is 0 the loop, and
    // its division, is skipped.
    const size_t n = std::min(buf.size() / 4, static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n); // 0 at the very end
        buf[buf.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * x);
    }
}

void addAt(Buffer& dst, const Buffer& src, size_t offset, double gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void addWrapped(Buffer& dst, const Buffer& src, long offset, double gain) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    long pos = offset % n;
    // The remainder of a negative offset is negative: -30 in a buffer of 100 becomes 70. A source
    // longer than the buffer goes round again and adds up.
    if (pos < 0) pos += n;
    for (double v : src) {
        dst[static_cast<size_t>(pos)] += v * gain;
        if (++pos == n) pos = 0;
    }
}

void applyReverb(Buffer& buf, double sampleRate, double mix, double size, double damping, uint64_t seed) {
    // The added zeros are fed through the reverb too, which lets it ring out. Size 0.5 adds 1.05
    // seconds.
    buf.resize(buf.size() + static_cast<size_t>((0.3 + 1.5 * size) * sampleRate), 0.0); // room for the tail
    Reverb rv(sampleRate, size, damping, seed);
    for (auto& v : buf) v += mix * rv.process(v);
}

void applyEcho(Buffer& buf, double sampleRate, double delay, double feedback, double mix, double damping) {
    // repeats until they are 60 dB down
    const double repeats = feedback > 0.0 ? std::log(0.001) / std::log(feedback) + 1.0 : 1.0;
    // Feedback 0.5 needs about 11 repeats, so a delay of 0.25 s adds about 2.7 s; the cap is 4 s.
    buf.resize(buf.size() + static_cast<size_t>(std::min(4.0, delay * repeats) * sampleRate), 0.0);
    Echo e(sampleRate, delay, feedback, damping);
    for (auto& v : buf) v += mix * e.process(v);
}

void applyReverbLooped(Buffer& buf, double sampleRate, double mix, double size, double damping, uint64_t seed) {
    Reverb rv(sampleRate, size, damping, seed);
    // warm up with two passes: the tail of the previous lap lands on the start
    for (int lap = 0; lap < 2; ++lap)
        for (double v : buf) rv.process(v);
    // The same reverb continues with its state from the warm-up, whose output was discarded. The
    // length is unchanged, so the loop still joins.
    for (auto& v : buf) v += mix * rv.process(v);
}

void applyEchoLooped(Buffer& buf, double sampleRate, double delay, double feedback, double mix, double damping) {
    Echo e(sampleRate, delay, feedback, damping);
    // These laps only fill the delay line; buf stays dry until the last pass.
    for (int lap = 0; lap < 2; ++lap)
        for (double v : buf) e.process(v);
    for (auto& v : buf) v += mix * e.process(v);
}

} // namespace sfx
