// Filtering: a new list of the elements for which predicate(element[, t1[, t2]]) holds, in order; and the
// ready predicates.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorlo::Filterer {

template <class T, class P, class... A>
std::vector<T> Filter(const std::vector<T>& items, P&& predicate, const A&... extra) {
  std::vector<T> out;
  for (const T& e : items)
    if (predicate(e, extra...)) out.push_back(e);
  return out;
}

inline constexpr auto IsNull = [](const auto& p) { return !p; };
inline constexpr auto IsNotNull = [](const auto& p) { return static_cast<bool>(p); };
inline constexpr auto IsGreaterThan = [](auto x, auto y) { return x > y; };
inline constexpr auto IsLessThan = [](auto x, auto y) { return x < y; };
// a < x < b
inline constexpr auto IsBetweenExclusive = [](auto x, auto a, auto b) { return a < x && x < b; };
// Nothing is divisible by 0.
inline bool IsDivisibleBy(int64_t x, int64_t y) { return y != 0 && x % y == 0; }
inline bool IsNotDivisibleBy(int64_t x, int64_t y) { return !IsDivisibleBy(x, y); }
inline bool IsLongerThan(std::string_view s, size_t n) { return s.size() > n; }
inline bool IsShorterThan(std::string_view s, size_t n) { return s.size() < n; }

}  // namespace Vorlo::Filterer
