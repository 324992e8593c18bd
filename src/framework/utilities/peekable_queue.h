// A growable ring buffer that can be read at any distance from its oldest or newest element.
// A full queue doubles its capacity on the next Enqueue.
#pragma once
#include <climits>
#include <optional>
#include <vector>

namespace Vorlo {

template <class T>
class PeekableQueue {
 public:
  explicit PeekableQueue(int initialCapacity = 0)
      : capacity_(initialCapacity > 0 ? initialCapacity : 1024), array_(static_cast<size_t>(capacity_)) {}

  int Count() const { return count_; }
  int capacity() const { return capacity_; }

  // False only when the queue is full and cannot grow further.
  bool Enqueue(T value) {
    for (int grown = 0; count_ == capacity_ && grown < 3; ++grown) {
      if (capacity_ > INT_MAX / 2) break;
      Grow();
    }
    if (count_ == capacity_) return false;
    array_[static_cast<size_t>(right_)] = std::move(value);
    right_ = (right_ + 1) % capacity_;
    ++count_;
    return true;
  }

  // Drops the oldest element; false when empty.
  bool Dequeue() {
    if (count_ == 0) return false;
    --count_;
    return true;
  }

  // The element index places after the oldest (0 = oldest). An index outside 0 .. Count-1 reads as
  // nothing, or with returnCloset as the nearest valid index (Count-1 past the end, 0 below it).
  std::optional<T> PeekOldestOnwardsAt(int index, bool returnCloset) const {
    if (!Clamp(index, returnCloset)) return std::nullopt;
    return array_[Slot(left() + index)];
  }
  // The element index places before the newest (0 = newest), with the same rules.
  std::optional<T> PeekLatestBackwardsAt(int index, bool returnCloset) const {
    if (!Clamp(index, returnCloset)) return std::nullopt;
    return array_[Slot(right_ - 1 - index)];
  }

 private:
  int left() const { return static_cast<int>(Slot(right_ + capacity_ - count_)); }
  size_t Slot(long long i) const { return static_cast<size_t>(((i % capacity_) + capacity_) % capacity_); }
  bool Clamp(int& index, bool returnCloset) const {
    if (count_ == 0) return false;
    if (index >= count_) {
      if (!returnCloset) return false;
      index = count_ - 1;
    } else if (index < 0) {
      if (!returnCloset) return false;
      index = 0;
    }
    return true;
  }
  void Grow() {
    std::vector<T> bigger(static_cast<size_t>(capacity_) * 2);
    int l = left();
    for (int i = 0; i < count_; ++i) bigger[static_cast<size_t>(i)] = std::move(array_[Slot(l + i)]);
    array_ = std::move(bigger);
    capacity_ *= 2;
    right_ = count_;
  }

  int capacity_;
  std::vector<T> array_;
  int count_ = 0;
  int right_ = 0;  // slot of the next insertion
};

}  // namespace Vorlo
