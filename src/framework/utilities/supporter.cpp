/*
 * Implements the blank-string test, random strings, angle and vector helpers, colour text and
 * character searches. The functions keep no state between calls. IsStrNull walks a string through
 * NextCodePoint and stops at the first code point that is not white space. ColorToString and
 * StringToColor share one format of four numbers separated by blanks, and the Contains functions
 * share ContainsIf.
 */
#include "framework/utilities/supporter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/platform/device.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"

namespace Vorlo {
namespace {

bool IsUnicodeWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes one UTF-8 sequence at s[i]; an invalid byte decodes as itself (never white space).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  // A stray continuation byte gives 0xFFFD, which is not white space, so malformed text never
  // counts as blank.
  if (b < 0x80 || extra == 0) return b < 0x80 ? b : 0xFFFD;
  // The shift leaves the payload bits of the lead byte. For E3 80 80, extra is 2 and the mask 0x0F
  // leaves 3; two rounds of six bits then give 0x3000, a white-space character.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

template <class Pred>
bool ContainsIf(std::string_view s, Pred pred) {
  return std::any_of(s.begin(), s.end(), pred);
}

}  // namespace

bool Supporter::IsStrNull(std::string_view s) {
  size_t i = 0;
  while (i < s.size())
    if (!IsUnicodeWhiteSpace(NextCodePoint(s, i))) return false;
  return true;
}

std::string Supporter::RandomString(int length, bool uppercase, bool lowercase, bool digit, bool space,
                                    bool underscore) {
  std::string pool;
  if (uppercase) for (char c = 'A'; c <= 'Z'; ++c) pool += c;
  if (lowercase) for (char c = 'a'; c <= 'z'; ++c) pool += c;
  if (digit) for (char c = '0'; c <= '9'; ++c) pool += c;
  if (space) pool += ' ';
  if (underscore) pool += '_';
  std::string out;
  // This test must precede the cast below, where a negative length would become a huge size.
  if (length <= 0 || pool.empty()) return out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i)
    out += pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  return out;
}

bool Supporter::RandomBool(float trueProbability) { return engine::Random::value() < trueProbability; }

float Supporter::ZRotate(engine::Vec2 direction, float fallback) {
  engine::Vec2 n = direction.Normalized();
  // Without a usable direction the angle would be meaningless, so the caller's fallback is
  // returned.
  if (n.Length() < 0.01f) return fallback;
  float s = n.y > 0 ? 1.0f : -1.0f;
  // Rounding can put x a hair outside [-1, 1], where acos has no value.
  float x = std::clamp(n.x, -1.0f, 1.0f);
  // The result is not wrapped to 0..360: right (1, 0) gives 270, up (0, 1) gives 360, left (-1, 0)
  // gives 90, and directions just above left come close to 450.
  return 270.0f + s * RadtoDeg(std::acos(x));
}

// NaN marks a component to keep, so these functions cannot be used to store NaN.
engine::Vec2 Supporter::alterMember(engine::Vec2 v, float x, float y) {
  if (!std::isnan(x)) v.x = x;
  if (!std::isnan(y)) v.y = y;
  return v;
}

engine::Vec3 Supporter::alterMember(engine::Vec3 v, float x, float y, float z) {
  if (!std::isnan(x)) v.x = x;
  if (!std::isnan(y)) v.y = y;
  if (!std::isnan(z)) v.z = z;
  return v;
}

engine::Color Supporter::alterMember(engine::Color c, float r, float g, float b, float a) {
  if (!std::isnan(r)) c.r = r;
  if (!std::isnan(g)) c.g = g;
  if (!std::isnan(b)) c.b = b;
  if (!std::isnan(a)) c.a = a;
  return c;
}

// Because the direction has unit length, the cross product's length is the perpendicular distance
// to the line through the ray. For a ray from the origin along x, the point (3, 4, 0) gives 4.
float Supporter::DistanceBetweenPointAndRay(engine::Vec3 p, const Ray& ray) {
  engine::Vec3 d = ray.direction, w = p - ray.origin;
  engine::Vec3 cross{d.y * w.z - d.z * w.y, d.z * w.x - d.x * w.z, d.x * w.y - d.y * w.x};
  return cross.Length();
}

// The device's clock, so a test can pin it.
int32_t Supporter::GetCurrentUTCTimeInSeconds() {
  // Integer division drops the milliseconds: 1999 becomes 1.
  return static_cast<int32_t>(engine::Device::UtcNowMillis() / 1000);
}

std::string Supporter::ColorToString(engine::Color c) {
  return InvariantText::FromFloat(c.r) + " " + InvariantText::FromFloat(c.g) + " " + InvariantText::FromFloat(c.b) +
         " " + InvariantText::FromFloat(c.a);
}

engine::Color Supporter::StringToColor(std::string_view text, engine::Color fallback) {
  float v[4];
  int count = 0;
  bool ok = true;
  size_t start = 0;
  while (ok) {
    size_t end = text.find(' ', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The count test keeps a fifth piece from being written past v. A trailing blank makes such a
    // piece, so "1 0 0 1 " ends in the fallback.
    auto f = count < 4 ? InvariantText::ToFloat(part) : std::nullopt;
    if (!f) ok = false;
    else v[count++] = *f;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Too few numbers leave ok true, so the count is tested as well: "1 0 0" stops at 3.
  if (ok && count == 4) return {v[0], v[1], v[2], v[3]};
  Contemplator::W("Cannot convert " + std::string(text) + " to color. Returning fallbacks");
  return fallback;
}

bool Supporter::ContainsUpperCase(std::string_view s) { return ContainsIf(s, [](char c) { return IsUpperCase(c); }); }
bool Supporter::ContainsLowerCase(std::string_view s) { return ContainsIf(s, [](char c) { return IsLowerCase(c); }); }
bool Supporter::ContainsDigit(std::string_view s) { return ContainsIf(s, [](char c) { return IsDigit(c); }); }
// Only the plain blank counts here, whereas IsStrNull also accepts tabs, line breaks and Unicode
// spaces.
bool Supporter::ContainsSpace(std::string_view s) { return ContainsIf(s, [](char c) { return c == ' '; }); }
bool Supporter::ContainsUnderscore(std::string_view s) { return ContainsIf(s, [](char c) { return c == '_'; }); }

}  // namespace Vorlo
