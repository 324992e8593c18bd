// General helpers of the framework: blank-string test, random picks, angles and vectors, colour text,
// character classes and bit masks.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class Camera;
}

namespace Vorlo {

// A ray with a unit direction (normalised at construction).
struct Ray {
  engine::Vec3 origin;
  engine::Vec3 direction;
  Ray(engine::Vec3 o, engine::Vec3 d) : origin(o), direction(d.Normalized()) {}
};

class Supporter {
 public:
  // True for an absent, empty or all-white-space string (Unicode white space, UTF-8).
  static bool IsStrNull(std::string_view s);
  static bool IsStrNull(const char* s) { return s == nullptr || IsStrNull(std::string_view(s)); }

  // Each character drawn uniformly from the enabled classes (pool order A-Z, a-z, 0-9, blank, underscore);
  // empty when length <= 0 or no class is enabled.
  static std::string RandomString(int length, bool uppercase, bool lowercase, bool digit, bool space, bool underscore);
  static bool RandomBool(float trueProbability);
  template <class T>
  static std::optional<T> RandomSet(const std::vector<T>& array) {
    if (array.empty()) return std::nullopt;
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
  }

  // Z rotation in degrees that turns an object's local up axis toward direction:
  // 270 + s * acos(x) on the unit direction, s = +1 when y > 0 and -1 otherwise; fallback when too short.
  static float ZRotate(engine::Vec2 direction, float fallback);

  // Copies in which each given component that is not NaN replaces the original.
  static engine::Vec2 alterMember(engine::Vec2 v, float x, float y);
  static engine::Vec3 alterMember(engine::Vec3 v, float x, float y, float z);
  static engine::Color alterMember(engine::Color c, float r, float g, float b, float a);

  static int Sign(int x) { return (x > 0) - (x < 0); }
  static float Sign(float x) { return static_cast<float>((x > 0) - (x < 0)); }
  static double Sign(double x) { return static_cast<double>((x > 0) - (x < 0)); }
  static constexpr float kPi = 3.1415927f;
  static float DegtoRad(float degrees) { return degrees * kPi / 180.0f; }
  static float RadtoDeg(float radians) { return radians * 180.0f / kPi; }
  static engine::Vec2 GetUnitVector(engine::Vec2 v) { return v.Normalized(); }
  static engine::Vec3 GetUnitVector(engine::Vec3 v) { return v.Normalized(); }
  // Length of direction x (p - origin).
  static float DistanceBetweenPointAndRay(engine::Vec3 p, const Ray& ray);

  // Screen width / height, taken once at first use.
  static float screenAspect();
  // (width, height) of the camera's view in world units (main camera when none is given; zero without one).
  static engine::Vec2 GetCameraOrthographicSize(const engine::Camera* camera = nullptr);
  static float orthoWidth() { return GetCameraOrthographicSize().x; }
  static float orthoHeight() { return GetCameraOrthographicSize().y; }
  // Screen diagonal in pixels.
  static float pxDiagonal();
  // World points of the screen corners at that distance: bottom-left, bottom-right, top-left, top-right.
  static std::array<engine::Vec3, 4> GetScreenBoundsInWorldUnit(float distance, const engine::Camera* camera = nullptr);
  // The screen size in canvas units of a scaler with that reference size and width/height match.
  static engine::Vec2 GetCanvasReferencedSize(float referenceWidth, float referenceHeight, float match);
  // The safe area is lower than the screen.
  static bool HasANotch();

  // Whole seconds since 1970-01-01 UTC.
  static int32_t GetCurrentUTCTimeInSeconds();

  // "r g b a" in invariant numbers; StringToColor reads exactly four such numbers split on single blanks,
  // otherwise warns and returns the fallback.
  static std::string ColorToString(engine::Color c);
  static engine::Color StringToColor(std::string_view text, engine::Color fallback);

  // ASCII classes.
  static bool IsUpperCase(char c) { return c >= 'A' && c <= 'Z'; }
  static bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }
  static bool IsAlpha(char c) { return IsUpperCase(c) || IsLowerCase(c); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool ContainsUpperCase(std::string_view s);
  static bool ContainsLowerCase(std::string_view s);
  static bool ContainsDigit(std::string_view s);
  static bool ContainsSpace(std::string_view s);
  static bool ContainsUnderscore(std::string_view s);

  // Bits of a 32-bit mask; the index is taken modulo 32.
  static bool GetBit(int32_t mask, int index) { return (static_cast<uint32_t>(mask) >> (index & 31)) & 1u; }
  static int32_t SetBit(int32_t mask, int index) { return static_cast<int32_t>(static_cast<uint32_t>(mask) | Bit(index)); }
  static int32_t UnsetBit(int32_t mask, int index) { return static_cast<int32_t>(static_cast<uint32_t>(mask) & ~Bit(index)); }
  static int32_t ToggleBit(int32_t mask, int index) { return static_cast<int32_t>(static_cast<uint32_t>(mask) ^ Bit(index)); }

  // The first component of the object whose type is T or derives from it.
  template <class T>
  static T* GetComponentDerivingFrom(const engine::GameObject* obj) { return obj ? obj->GetComponent<T>() : nullptr; }
  template <class T>
  static T* GetComponentDerivingFrom(const engine::Transform* t) {
    return t ? GetComponentDerivingFrom<T>(t->gameObject()) : nullptr;
  }
  template <class T>
  static T* ConvertComponentTo(engine::Component* c) { return dynamic_cast<T*>(c); }

 private:
  static uint32_t Bit(int index) { return 1u << (index & 31); }
};

}  // namespace Vorlo
