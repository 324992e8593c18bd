// Small functional helpers on any value. "Present" means a non-null pointer, or a weak handle whose
// object still exists (a destroyed scene object counts as absent).
#pragma once
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"

namespace Vorlo::CommonExtension {

template <class T>
bool IsPresent(T* p) { return p != nullptr; }
template <class T>
bool IsPresent(const engine::Weak<T>& w) { return static_cast<bool>(w); }
template <class T>
bool IsPresent(const std::optional<T>& o) { return o.has_value(); }

// Calls action(obj); returns obj.
template <class T, class F>
const T& PassTo(const T& obj, F&& action) {
  action(obj);
  return obj;
}

// Calls the action (with obj, or with nothing) when obj is present; returns obj.
template <class T, class F>
const T& IfNotNull(const T& obj, F&& action) {
  if (IsPresent(obj)) {
    if constexpr (std::is_invocable_v<F, const T&>) action(obj);
    else action();
  }
  return obj;
}

// Calls the action when obj is absent; returns obj.
template <class T, class F>
const T& IfNull(const T& obj, F&& action) {
  if (!IsPresent(obj)) action();
  return obj;
}

template <class T, class C>
bool IsInSet(const T& value, const C& set) {
  for (const auto& e : set)
    if (e == value) return true;
  return false;
}

// A uniformly chosen element; nothing for an empty collection.
template <class T>
std::optional<T> RandomItem(const std::vector<T>& items) {
  if (items.empty()) return std::nullopt;
  return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

// The value clamped into the closed range between the two ends, given in either order.
inline int CutOffInclusive(int value, int end1, int end2) {
  int lo = end1 < end2 ? end1 : end2, hi = end1 < end2 ? end2 : end1;
  return value < lo ? lo : value > hi ? hi : value;
}
inline float CutOffInclusive(float value, float end1, float end2) {
  float lo = end1 < end2 ? end1 : end2, hi = end1 < end2 ? end2 : end1;
  return value < lo ? lo : value > hi ? hi : value;
}

}  // namespace Vorlo::CommonExtension
