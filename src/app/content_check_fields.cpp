/*
 * Learns which fields a component type has and judges JSON values against them. Of builds an
 * inactive probe object, runs the component's Serialize twice over a Recorder, and keeps the
 * resulting table for later calls. Misfit then takes a field's kind and a JSON value and gives
 * back the reason the value does not fit, using the small value tests above it.
 */
#include "app/content_check_fields.h"

#include <cmath>
#include <memory>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

using nlohmann::json;

namespace wreckfall::app::ContentCheckFields {
namespace {

// Lists the fields without changing them. Run writing (for the defaults) and reading (a component may
// take fields only when read, such as edge offsets given instead of a size).
class Recorder final : public engine::Archive {
 public:
  // The archive holds a reference to the table, so both passes over one type fill the same one.
  Recorder(Table& t, bool reading) : t_(t), reading_(reading) {}
  bool reading() const override { return reading_; }
  void Field(const char* n, bool& v) override { Put(n, Kind::Bool, v); }
  void Field(const char* n, int& v) override { Put(n, Kind::Int, v); }
  // JSON has no infinity, so a default that is not finite is kept as the string "inf", the
  // spelling Misfit accepts for a float.
  void Field(const char* n, float& v) override { Put(n, Kind::Float, std::isfinite(v) ? json(v) : json("inf")); }
  void Field(const char* n, std::string& v) override { Put(n, Kind::String, v); }
  void Field(const char* n, engine::Vec2&) override { Put(n, Kind::Vec2, nullptr); }
  void Field(const char* n, engine::Vec3&) override { Put(n, Kind::Vec3, nullptr); }
  void Field(const char* n, engine::Color&) override { Put(n, Kind::Color, nullptr); }
  void Field(const char* n, std::vector<float>&) override { Put(n, Kind::Floats, nullptr); }
  void Field(const char* n, std::vector<int>&) override { Put(n, Kind::Ints, nullptr); }
  void Field(const char* n, std::vector<std::string>&) override { Put(n, Kind::Strings, nullptr); }
  void Field(const char* n, std::vector<engine::Vec2>&) override { Put(n, Kind::Vec2s, nullptr); }
  void Field(const char* n, std::vector<engine::Color>&) override { Put(n, Kind::Colors, nullptr); }
  void Field(const char* n, engine::ObjectRef&) override { Put(n, Kind::Ref, nullptr); }
  void Field(const char* n, std::vector<engine::ObjectRef>&) override { Put(n, Kind::Refs, nullptr); }

 private:
  void Put(const char* n, Kind k, json v) {
    // The first entry for a name stays, so the writing pass, which runs first, decides the kind
    // and default; the reading pass only adds names not met yet.
    if (!t_.count(n)) t_[n] = {k, std::move(v)};
  }
  Table& t_;
  bool reading_;
};

bool FiniteNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
bool NumberList(const json& j, size_t minSize) {
  if (!j.is_array() || j.size() < minSize) return false;
  for (auto& e : j)
    if (!FiniteNumber(e)) return false;
  return true;
}
// One leading # is optional: "#FF8800" and "FF8800" both leave six hex digits and pass, while
// "#F80" leaves three and fails. A list needs three or four finite numbers.
bool ColorValue(const json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    return (s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  }
  return NumberList(j, 3) && j.size() <= 4;
}
// An empty list passes, since no element fails; the first misfit ends the loop.
template <class Fn>
bool Each(const json& j, Fn fn) {
  if (!j.is_array()) return false;
  for (auto& e : j)
    if (!fn(e)) return false;
  return true;
}

}  // namespace

const Table* Of(std::string_view type) {
  static std::map<std::string, std::unique_ptr<Table>, std::less<>> cache;
  // Names without a factory are cached too, as a null table, so asking again about one costs only
  // a lookup.
  if (auto it = cache.find(type); it != cache.end()) return it->second.get();
  engine::ComponentRegistry::Factory factory = engine::ComponentRegistry::Find(type);
  std::unique_ptr<Table> table;
  if (factory) {
    table = std::make_unique<Table>();
    engine::GameObject* probe = engine::GameObject::Create("content check probe");
    probe->SetActive(false);  // nothing wakes: only the fields are wanted
    if (engine::Component* c = factory(*probe)) {
      Recorder writing(*table, false), reading(*table, true);
      c->Serialize(writing);
      c->Serialize(reading);
    }
    engine::DestroyImmediate(probe);
  }
  // The pointer is taken before the move empties table. The Table itself stays where it is on the
  // heap, so callers may keep the pointer while the cache grows.
  const Table* raw = table.get();
  cache.emplace(std::string(type), std::move(table));
  return raw;
}

std::string Misfit(Kind kind, const json& j) {
  if (j.is_null()) return "";  // null keeps the default, as the loader does
  switch (kind) {
    case Kind::Bool: return j.is_boolean() ? "" : "needs true or false";
    case Kind::Int:
      // A value written as 3.0 is a floating-point number to the JSON library and is refused like
      // 2.5.
      if (j.is_number_integer()) return "";
      return FiniteNumber(j) ? "needs a whole number" : "needs a whole number (not NaN or infinite)";
    case Kind::Float:
      if (j.is_string() && j.get<std::string>() == "inf") return "";
      return FiniteNumber(j) ? "" : "needs a finite number (NaN and infinities other than \"inf\" are refused)";
    case Kind::String: return j.is_string() ? "" : "needs a string";
    case Kind::Vec2:
    // The two kinds share one test, so a Vec3 may leave out z.
    case Kind::Vec3: return NumberList(j, 2) ? "" : "needs a list of finite numbers [x, y(, z)]";
    case Kind::Color: return ColorValue(j) ? "" : "needs a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)])";
    case Kind::Floats:
    case Kind::Ints: return NumberList(j, 0) ? "" : "needs a list of finite numbers";
    case Kind::Strings:
    case Kind::Refs: return Each(j, [](const json& e) { return e.is_string(); }) ? "" : "needs a list of strings";
    case Kind::Vec2s: return Each(j, [](const json& e) { return NumberList(e, 2); }) ? "" : "needs a list of [x, y]";
    case Kind::Colors: return Each(j, ColorValue) ? "" : "needs a list of colours";
    case Kind::Ref: return j.is_string() ? "" : "needs an object path (a string)";
  }
  return "";
}

}  // namespace wreckfall::app::ContentCheckFields
