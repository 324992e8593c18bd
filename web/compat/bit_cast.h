// Forced into every file of the browser build: the toolchain's libc++ 13 has no std::bit_cast.
#pragma once
#ifdef __cplusplus
#include <cstring>
#include <type_traits>
#include <version>
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  memcpy(&to, &from, sizeof(To));
  return to;
}
}  // namespace std
#endif
#endif
