/*
 * Reduces the colours counted by Add to a small palette and records in each used bin which palette
 * entry it got. Build copies the used bins into entries_ and divides that array into boxes, each a
 * contiguous range, by sorting and cutting in place. A box's position in boxes_ is its palette
 * index, which IndexOf later reads from the bin. Colours are counted first, then Build runs, and
 * Clear comes before the next picture.
 */
#include "engine/media/median_cut.h"

#include <algorithm>
#include <cmath>

namespace engine {

MedianCut::MedianCut() : bins_(size_t{1} << 18) { used_.reserve(4096); }

// used_ is the only record of which bins are filled, so the bins are reset before it is emptied.
void MedianCut::Clear() {
  for (uint32_t k : used_) bins_[k] = {};
  used_.clear();
  entries_.clear();
  boxes_.clear();
  palette_.clear();
}

// The squared error about the mean comes from running sums, as the sum of squares minus the
// squared sum over n: single pixels at 10 and 14 give 296 − 576 / 2 = 8. On a tie the earlier
// channel stays the axis.
void MedianCut::Measure(Box& box) const {
  double n = 0, sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
  for (uint32_t i = box.begin; i < box.end; ++i) {
    const Entry& e = entries_[i];
    const double w = e.count;
    n += w;
    for (int ch = 0; ch < 3; ++ch) {
      sum[ch] += w * e.c[ch];
      sq[ch] += w * e.c[ch] * e.c[ch];
    }
  }
  box.error = 0;
  box.axis = 0;
  double widest = -1;
  for (int ch = 0; ch < 3; ++ch) {
    const double spread = n > 0 ? sq[ch] - sum[ch] * sum[ch] / n : 0;
    box.error += spread;
    if (spread > widest) {
      widest = spread;
      box.axis = ch;
    }
  }
}

void MedianCut::Build(int maxColours) {
  maxColours = std::clamp(maxColours, 1, 256);
  entries_.clear();
  boxes_.clear();
  palette_.clear();
  if (used_.empty()) return;
  entries_.reserve(used_.size());
  for (uint32_t k : used_) {
    const Bin& b = bins_[k];
    const float inv = 1.0f / static_cast<float>(b.count);
    entries_.push_back({k, b.count, {b.r * inv, b.g * inv, b.b * inv}});
  }

  Box all{0, static_cast<uint32_t>(entries_.size()), 0, 0};
  Measure(all);
  boxes_.push_back(all);
  while (static_cast<int>(boxes_.size()) < maxColours) {
    // The box holding the most error that can still be split.
    int pick = -1;
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (boxes_[i].end - boxes_[i].begin >= 2 && boxes_[i].error > 0 &&
          (pick < 0 || boxes_[i].error > boxes_[static_cast<size_t>(pick)].error))
        pick = static_cast<int>(i);
    if (pick < 0) break;
    Box box = boxes_[static_cast<size_t>(pick)];
    const int axis = box.axis;
    auto first = entries_.begin() + box.begin, last = entries_.begin() + box.end;
    // Only this box's range is reordered, so the ranges of the other boxes stay valid.
    std::sort(first, last, [axis](const Entry& a, const Entry& b) { return a.c[axis] < b.c[axis]; });
    // The cut along that channel that leaves the least squared error in the two halves.
    const uint32_t n = box.end - box.begin;
    // prefix_[i] sums up the first i entries, so each cut is weighed in constant time: the lower
    // half is prefix_[i], the upper is the whole minus it.
    prefix_.assign(static_cast<size_t>(n) + 1, {});
    for (uint32_t i = 0; i < n; ++i) {
      const Entry& e = entries_[box.begin + i];
      Moments m = prefix_[i];
      const double w = e.count;
      m.n += w;
      for (int ch = 0; ch < 3; ++ch) {
        m.sum[ch] += w * e.c[ch];
        m.sq[ch] += w * e.c[ch] * e.c[ch];
      }
      prefix_[i + 1] = m;
    }
    const Moments& whole = prefix_[n];
    auto error = [](double count, const double* sum, const double* sq) {
      double e = 0;
      for (int ch = 0; ch < 3; ++ch) e += sq[ch] - sum[ch] * sum[ch] / count;
      return e;
    };
    // Both halves must hold at least one entry; this cut stands if the loop below finds none.
    uint32_t split = box.begin + 1;
    double best = -1;
    for (uint32_t i = 1; i < n; ++i) {
      if (entries_[box.begin + i].c[axis] == entries_[box.begin + i - 1].c[axis]) continue;  // equal values stay together
      const Moments& lo = prefix_[i];
      double hiSum[3], hiSq[3];
      for (int ch = 0; ch < 3; ++ch) {
        hiSum[ch] = whole.sum[ch] - lo.sum[ch];
        hiSq[ch] = whole.sq[ch] - lo.sq[ch];
      }
      const double e = error(lo.n, lo.sum, lo.sq) + error(whole.n - lo.n, hiSum, hiSq);
      if (best < 0 || e < best) {
        best = e;
        split = box.begin + i;
      }
    }
    Box lower{box.begin, split, 0, 0}, upper{split, box.end, 0, 0};
    Measure(lower);
    Measure(upper);
    boxes_[static_cast<size_t>(pick)] = lower;
    boxes_.push_back(upper);
  }

  palette_.reserve(boxes_.size());
  for (size_t i = 0; i < boxes_.size(); ++i) {
    double n = 0, sum[3] = {0, 0, 0};
    for (uint32_t j = boxes_[i].begin; j < boxes_[i].end; ++j) {
      const Entry& e = entries_[j];
      n += e.count;
      for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<double>(e.count) * e.c[ch];
      bins_[e.key].index = static_cast<uint8_t>(i);
    }
    // The mean is weighted by pixel count: three pixels at 10 and one at 20 give 12.5, rounded to
    // 13.
    auto channel = [&](int ch) { return static_cast<uint8_t>(std::clamp(std::lround(sum[ch] / n), 0L, 255L)); };
    palette_.push_back({channel(0), channel(1), channel(2)});
  }
}

}  // namespace engine
