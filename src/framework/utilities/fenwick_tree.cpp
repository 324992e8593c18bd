#include "framework/utilities/fenwick_tree.h"

#include <algorithm>

namespace Vorlo {
namespace {
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

FenwickTree::FenwickTree(int size) : array(static_cast<size_t>(std::max(size, 0)) + 1, 0) {}

void FenwickTree::Update(int x, int v) {
  // Below 0 the index walk would never move; past the end it never starts.
  if (x < 0 || x >= size()) return;
  for (int i = x + 1; i < static_cast<int>(array.size()); i += i & -i)
    array[static_cast<size_t>(i)] = WrapAdd(array[static_cast<size_t>(i)], v);
}

int FenwickTree::Get(int x) const {
  int32_t sum = 0;
  for (int i = std::min(x, size() - 1) + 1; i > 0; i &= i - 1) sum = WrapAdd(sum, array[static_cast<size_t>(i)]);
  return sum;
}

}  // namespace Vorlo
