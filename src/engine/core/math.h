// Small value types of the engine: vectors, colours, rectangles and the scalar helpers game code uses.
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly; computed values that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // Vectors of length 1e-5 or less give zero, which avoids dividing by almost nothing. {3, 4} has
  // length 5 and gives {0.6, 0.8}.
  Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counterclockwise from a with y up: {1, 0} and {0, 1} give 1, swapped they
  // give -1. SignedAngle takes its sign from this.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped, unlike in Mathf::Lerp: 1.5 goes half the distance past b.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Signed angle in degrees from a to b, in (-180, 180].
  static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * kRad2Deg; }
  // Counterclockwise for positive degrees with y up: {1, 0} turned by 90 gives about {0, 1}.
  static Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z at 0. The way back
  // drops z and has to be spelled out with xy().
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// RGBA with components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Divides by 255, so 255 gives 1 and 51 gives 0.2. Values outside 0..255 are not clamped.
  static constexpr Color From8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr bool operator==(const Color&) const = default;
  // Tints component by component, alpha included; White() leaves the other colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// x and y are the corner with the smallest coordinates, provided width and height are not
// negative.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The low edges belong to the rectangle and the high edges do not, so a point on the border
  // between two adjoining rectangles is in one of them. With {0, 0, 10, 10}, {0, 0} is inside and
  // {10, 5} is outside.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and extents (half sizes).
struct Bounds {
  // A default box is the single point {0, 0}, so growing it with Encapsulate keeps the origin
  // inside. Start from the first point instead when that is unwanted.
  Vec2 center, extents;
  constexpr Vec2 min() const { return center - extents; }
  constexpr Vec2 max() const { return center + extents; }
  constexpr Vec2 size() const { return extents * 2; }
  void Encapsulate(Vec2 p) {
    // Both corners are worked out before centre or extents change, since min() and max() read
    // them. Centre {0, 0} with extents {1, 1} and p {3, 0} gives corners {-1, -1} and {3, 1}, so
    // centre {1, 0} and extents {2, 1}.
    Vec2 lo{std::min(min().x, p.x), std::min(min().y, p.y)}, hi{std::max(max().x, p.x), std::max(max().y, p.y)};
    center = (lo + hi) * 0.5f; extents = (hi - lo) * 0.5f;
  }
  // All four edges count as inside, unlike in Rect::Contains.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
  }
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0, 1); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The ends may run downwards: a 10, b 0 and v 7
// give -3 / -10 = 0.3.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0 : Clamp01((v - a) / (b - a)); }
// Lands on the target instead of passing it: with maxDelta 3 and target 10, 0 becomes 3 and 9
// becomes 10. A negative maxDelta moves away from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
  return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance grows with the larger magnitude, about 0.001 at 1000, and never falls below 1e-6,
// so values near zero can still match.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Wraps to (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod leaves a result between -360 and 360, so one correction is enough. From 350 to 10 is
  // -340, which becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
// floor rounds down for negative t too, so Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
// just outside the range; length must be above zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0, length); }
inline float PingPong(float t, float length) {
  // One full cycle is up and back, hence twice the length. For t 5 and length 3 this stays 5, and
  // 3 - |5 - 3| gives 1.
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace Mathf

}  // namespace engine
