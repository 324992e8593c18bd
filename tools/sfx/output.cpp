/*
 * Collects the catalogue and turns each rendered Buffer into a mono 16-bit WAV file. finish copies
 * the buffer, removes its offset, trims and fades it unless it is a loop, then scales it to the
 * sound's peak level and dithers it down to integers. writeWav puts a 44-byte header in front of
 * those samples. The dither seed comes from the sound's name, so the same buffer and settings give
 * the same samples on every run.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sfx {

std::vector<Sound> allSounds() {
    std::vector<Sound> out;
    addUiSounds(out);
    addImpactSounds(out);
    addWeaponSounds(out);
    addTrapSounds(out);
    addExplosiveSounds(out);
    addCreatureSounds(out);
    addGuidedSounds(out);
    addMusic(out);
    return out;
}

namespace {
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}
} // namespace

std::vector<int16_t> finish(const Buffer& in, const Sound& sound) {
    Buffer buf = in;
    const double sr = sound.sampleRate;
    // Must come before the mean, which divides by the size.
    if (buf.empty()) return {};

    if (sound.repeated) {
        // A loop must stay periodic, so no filter with memory: take the mean out instead.
        double mean = 0.0;
        for (double v : buf) mean += v;
        mean /= static_cast<double>(buf.size());
        for (auto& v : buf) v -= mean;
    } else {
        OnePoleHP dc;
        dc.set(12.0, sr);
        for (auto& v : buf) v = dc.process(v);
        // trim the silent end, then fade it so the last sample lands on zero
        double peak = 0.0;
        for (double v : buf) peak = std::max(peak, std::fabs(v));
        const double floor = peak * std::pow(10.0, -60.0 / 20.0);
        // Stays at 1 or more. For an all-zero buffer the floor is 0 and nothing is below it, so
        // nothing is trimmed.
        size_t end = buf.size();
        while (end > 1 && std::fabs(buf[end - 1]) < floor) --end;
        end = std::min(buf.size(), end + static_cast<size_t>(0.005 * sr));
        buf.resize(end);
        // The quarter limit keeps the two fades apart in very short sounds; if it comes to 0 the
        // loop doesn't run, so there is no division by 0.
        const size_t fadeOut = std::min(buf.size() / 4, static_cast<size_t>(0.012 * sr));
        for (size_t i = 0; i < fadeOut; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(fadeOut);
            buf[buf.size() - 1 - i] *= g * g;
        }
        const size_t fadeIn = std::min(buf.size() / 4, static_cast<size_t>(0.0004 * sr));
        for (size_t i = 0; i < fadeIn; ++i) buf[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    }

    double peak = 0.0;
    for (double v : buf) peak = std::max(peak, std::fabs(v));
    const double target = std::pow(10.0, sound.peakDb / 20.0) * 32767.0;
    // A silent buffer gets gain 0 and so leaves as dither alone. For peakDb = -2 the target is
    // about 26028.
    const double gain = peak > 0.0 ? target / peak : 0.0;

    Rng dither(hashName(sound.name));
    std::vector<int16_t> pcm(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) {
        const double tpdf = (dither.uni() - dither.uni()) * 0.5; // half an LSB either way
        const double v = std::round(buf[i] * gain + tpdf);
        pcm[i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
    return pcm;
}

namespace {
void put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}
} // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& pcm, int sampleRate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: the 36 header bytes left plus the samples.
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, static_cast<uint32_t>(sampleRate));
    put32(f, static_cast<uint32_t>(sampleRate) * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (int16_t s : pcm) put16(f, static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

} // namespace sfx
