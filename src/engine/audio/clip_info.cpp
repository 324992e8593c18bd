// Clip lengths without a device: plain WAV from its headers, other WAV through SDL's loader, Ogg Vorbis from its headers (the sample rate
// in the identification header, the sample count in the last page's granule position).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p);
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Plain PCM and float WAV files tell their length in their headers: read only those. Anything else (a
// compressed format, headers beyond the first bytes) answers false and is measured by decoding it.
bool ReadPcmWavHeader(const std::filesystem::path& file, ClipInfo& out) {
  constexpr size_t kHead = 4096;  // the headers of every plain file; one with more before its data is decoded
  size_t fileSize = 0;
  auto head = Resources::ReadStart(file, kHead, &fileSize);
  if (!head || head->size() < 12) return false;
  const auto* d = reinterpret_cast<const unsigned char*>(head->data());
  if (std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
  int channels = 0, blockAlign = 0;
  uint32_t rate = 0;
  bool pcm = false;
  for (size_t at = 12; at + 8 <= head->size();) {
    const uint32_t size = Le32(d + at + 4);
    const size_t body = at + 8;
    if (std::memcmp(d + at, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > head->size()) return false;
      uint16_t tag = Le16(d + body);
      if (tag == 0xFFFE && size >= 40 && body + 26 <= head->size()) tag = Le16(d + body + 24);  // extensible
      pcm = tag == 1 || tag == 3;
      channels = Le16(d + body + 2);
      rate = Le32(d + body + 4);
      blockAlign = Le16(d + body + 12);
    } else if (std::memcmp(d + at, "data", 4) == 0) {
      if (!pcm || channels <= 0 || rate == 0 || blockAlign <= 0) return false;
      const uint64_t present = fileSize > body ? fileSize - body : 0;  // a cut file holds less than it says
      const uint64_t frames = std::min<uint64_t>(size, present) / static_cast<uint64_t>(blockAlign);
      if (frames == 0) return false;
      out.frequency = static_cast<int>(rate);
      out.channels = channels;
      out.length = static_cast<float>(static_cast<double>(frames) / rate);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

bool ReadWav(const std::filesystem::path& file, ClipInfo& out) {
  if (ReadPcmWavHeader(file, out)) return true;
  SDL_AudioSpec params;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  auto bytes = Resources::ReadBytes(file);
  if (!bytes) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!SDL_LoadWAV_RW(rw, 1, &params, &buf, &len)) return false;
  int bytesPerFrame = SDL_AUDIO_BITSIZE(params.format) / 8 * params.channels;
  SDL_FreeWAV(buf);
  if (bytesPerFrame <= 0 || params.freq <= 0) return false;
  out.frequency = params.freq;
  out.channels = params.channels;
  out.length = static_cast<float>(static_cast<double>(len / bytesPerFrame) / params.freq);
  return true;
}

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

bool ReadOgg(const std::filesystem::path& file, ClipInfo& out) {
  auto bytes = Resources::ReadBytes(file);
  if (!bytes) return false;
  std::vector<unsigned char> d(bytes->begin(), bytes->end());
  if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4) != 0) return false;
  // First page: 27-byte header, segment table, then the identification packet "\x01vorbis".
  size_t segs = d[26];
  size_t pkt = 27 + segs;
  if (pkt + 16 > d.size() || d[pkt] != 1 || std::memcmp(&d[pkt + 1], "vorbis", 6) != 0) return false;
  int channels = d[pkt + 11];
  uint32_t rate = Le32(&d[pkt + 12]);
  if (rate == 0 || channels == 0) return false;
  // Last page carrying a granule position.
  for (size_t i = d.size() - 27; i-- > 0;) {
    if (std::memcmp(&d[i], "OggS", 4) != 0) continue;
    uint64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + static_cast<size_t>(b)];
    if (granule == ~0ull) continue;
    out.frequency = static_cast<int>(rate);
    out.channels = channels;
    out.length = static_cast<float>(static_cast<double>(granule) / rate);
    return true;
  }
  return false;
}

}  // namespace

bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out) {
  auto ext = file.extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".ogg") return ReadOgg(file, out);
  return ReadWav(file, out);
}

}  // namespace engine
