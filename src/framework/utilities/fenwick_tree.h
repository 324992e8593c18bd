// Prefix sums over integer positions 0 .. size-1. Sums wrap like 32-bit ints.
#pragma once
#include <cstdint>
#include <vector>

namespace Vorlo {

class FenwickTree {
 public:
  explicit FenwickTree(int size);
  int size() const { return static_cast<int>(array.size()) - 1; }
  // Adds v at position x; positions outside 0 .. size-1 are ignored.
  void Update(int x, int v);
  // Sum of positions 0 .. x: 0 for x < 0, the whole sum for x past the end.
  int Get(int x) const;

 private:
  std::vector<int32_t> array;  // size + 1 entries
};

}  // namespace Vorlo
