// Key codes: SDL's keycode values, so any SDL key converts with a cast.
#pragma once
#include <cstdint>

namespace engine {

enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Right = 0x4000004F, Left, Down, Up,
  LeftControl = 0x400000E0, LeftShift, LeftAlt,
  RightControl = 0x400000E4, RightShift, RightAlt,
};

}  // namespace engine
