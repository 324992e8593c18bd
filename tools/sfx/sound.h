// The catalogue of generated sounds: one recipe per file the game loads.
#pragma once

#include "dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace sfx {

struct Sound {
    std::string name;        // clip name and file stem
    std::string folder;      // resource folder under content/: "Audios" or "VexoAudio"
    double sampleRate = 44100.0;
    bool listed = false;     // has an entry in the sound list
    double volume = 1.0;     // sound-list volume
    bool repeated = false;   // loops: rendered as one seamless lap
    bool isMusic = false;
    double peakDb = -1.0;    // peak the file is normalised to
    std::string description;
    std::function<Buffer(double sampleRate)> render;
};

// Each recipe file appends its sounds.
void addUiSounds(std::vector<Sound>& out);     // interface, kits and machines
void addImpactSounds(std::vector<Sound>& out); // body, blasts, breakage
void addWeaponSounds(std::vector<Sound>& out); // guns, beams, launchers
void addTrapSounds(std::vector<Sound>& out);  // traps and the meteor shower
void addExplosiveSounds(std::vector<Sound>& out); // explosives and breakables beyond the blasts
void addCreatureSounds(std::vector<Sound>& out); // creatures and drones
void addGuidedSounds(std::vector<Sound>& out); // catapult, firework
void addMusic(std::vector<Sound>& out);

std::vector<Sound> allSounds();

// Removes DC, trims and fades one-shots, normalises the peak and quantises to 16 bits.
std::vector<int16_t> finish(const Buffer& buf, const Sound& sound);
bool writeWav(const std::string& path, const std::vector<int16_t>& pcm, int sampleRate);

} // namespace sfx
