// sfx: renders every sound of the game into content/ and writes the sound list.
//   sfx CONTENT_DIR            render everything
//   sfx CONTENT_DIR NAME...    render only the named sounds (the sound list is still rewritten)
//   sfx --list                 print the catalogue
#include "sound.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace sfx;

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Builds the JSON by hand and writes it in one go. A sound whose listed flag is unset is left out,
// so the comma is tied to the first entry written rather than the first one in the vector; with
// nothing listed the array is just empty. fclose flushes what is still buffered, so its failure
// also turns the result false.
bool writeSoundList(const fs::path& path, const std::vector<Sound>& sounds) {
    std::string text = "{\n  \"profiles\": [\n";
    bool first = true;
    for (const auto& s : sounds) {
        if (!s.listed) continue;
        if (!first) text += ",\n";
        first = false;
        text += "    {\"clipName\": \"" + s.name + "\", \"volume\": " + number(s.volume) +
                ", \"repeated\": " + (s.repeated ? "true" : "false") +
                ", \"isMusic\": " + (s.isMusic ? "true" : "false") + "}";
    }
    text += "\n  ]\n}\n";
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    std::fwrite(text.data(), 1, text.size(), f);
    return std::fclose(f) == 0;
}

// Levels are relative to 32768. Clamping at 1e-9 before the logarithm makes a silent or empty
// sound print as -180 dB instead of minus infinity. The 44 is the size of the header writeWav puts
// before the two-byte samples.
void report(const Sound& s, const std::vector<int16_t>& pcm) {
    double sum = 0.0, peak = 0.0;
    for (int16_t v : pcm) {
        const double x = v / 32768.0;
        sum += x * x;
        peak = std::max(peak, std::fabs(x));
    }
    const double rms = pcm.empty() ? 0.0 : std::sqrt(sum / pcm.size());
    std::printf("%-10s %-22s %6.2f s  peak %6.1f dB  rms %6.1f dB  %7zu bytes\n", s.folder.c_str(), s.name.c_str(),
                pcm.size() / s.sampleRate, 20.0 * std::log10(std::max(peak, 1e-9)),
                20.0 * std::log10(std::max(rms, 1e-9)), pcm.size() * 2 + 44);
}

} // namespace

int main(int argc, char** argv) {
    const auto sounds = allSounds();
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfx CONTENT_DIR [NAME...] | sfx --list\n");
        return 2;
    }
    if (std::string(argv[1]) == "--list") {
        for (const auto& s : sounds)
            std::printf("%s/%s\t%s\n", s.folder.c_str(), s.name.c_str(), s.description.c_str());
        return 0;
    }
    const fs::path root = argv[1];
    std::set<std::string> only;
    for (int i = 2; i < argc; ++i) only.insert(argv[i]);

    // Checked over the whole catalogue before anything is rendered, even when names were given,
    // because two sounds sharing a folder and name would overwrite each other's file.
    std::set<std::string> seen;
    for (const auto& s : sounds) {
        if (!seen.insert(s.folder + "/" + s.name).second) {
            std::fprintf(stderr, "sfx: %s/%s is defined twice\n", s.folder.c_str(), s.name.c_str());
            return 1;
        }
    }

    size_t total = 0;
    for (const auto& s : sounds) {
        // An empty set means no names were given, so nothing is skipped. Names match without the
        // folder.
        if (!only.empty() && !only.count(s.name)) continue;
        const fs::path dir = root / s.folder;
        fs::create_directories(dir);
        const auto pcm = finish(s.render(s.sampleRate), s);
        const fs::path file = dir / (s.name + ".wav");
        if (!writeWav(file.string(), pcm, static_cast<int>(s.sampleRate))) {
            std::fprintf(stderr, "sfx: cannot write %s\n", file.string().c_str());
            return 1;
        }
        total += pcm.size() * 2 + 44;
        report(s, pcm);
    }
    fs::create_directories(root / "Configs");
    // Gets the full catalogue rather than the selection, so rendering one sound doesn't drop the
    // others from the list.
    if (!writeSoundList(root / "Configs" / "Audio.SoundList.json", sounds)) {
        std::fprintf(stderr, "sfx: cannot write the sound list\n");
        return 1;
    }
    std::printf("total %.2f MB\n", total / (1024.0 * 1024.0));
    return 0;
}
