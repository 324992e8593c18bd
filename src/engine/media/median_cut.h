// A palette for one picture by median cut: the picture's colours are counted in a histogram of 6 bits per
// channel; the box of colours holding the most squared error is cut along its widest channel where the two
// halves keep the least error, until there are enough boxes; each box becomes the mean of its colours.
// Every counted colour then maps to its own box's entry in constant time.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct PaletteColor {
  uint8_t r = 0, g = 0, b = 0;
};

class MedianCut {
 public:
  MedianCut();
  // Forgets the counted colours and the palette (cheap: only the bins in use are cleared).
  void Clear();
  void Add(Color32 c) {
    const uint32_t k = Key(c);
    Bin& b = bins_[k];
    if (b.count++ == 0) used_.push_back(k);
    b.r += c.r;
    b.g += c.g;
    b.b += c.b;
  }
  // Chooses at most maxColours (1..256) entries for the counted colours.
  void Build(int maxColours);
  const std::vector<PaletteColor>& palette() const { return palette_; }
  // The entry of a colour counted before Build.
  uint8_t IndexOf(Color32 c) const { return bins_[Key(c)].index; }

 private:
  struct Bin {
    uint32_t count = 0, r = 0, g = 0, b = 0;
    uint8_t index = 0;
  };
  struct Entry {  // a used bin: its mean colour and weight
    uint32_t key;
    uint32_t count;
    float c[3];
  };
  struct Box {
    uint32_t begin, end;  // into entries_
    double error;         // weighted squared error about the mean
    int axis;             // channel of the largest spread
  };
  struct Moments {
    double n = 0, sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
  };
  static uint32_t Key(Color32 c) { return (uint32_t(c.r >> 2) << 12) | (uint32_t(c.g >> 2) << 6) | (c.b >> 2); }
  void Measure(Box& box) const;

  std::vector<Bin> bins_;
  std::vector<uint32_t> used_;
  std::vector<Entry> entries_;
  std::vector<Box> boxes_;
  std::vector<Moments> prefix_;
  std::vector<PaletteColor> palette_;
};

}  // namespace engine
