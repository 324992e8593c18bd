// The serialised fields of each registered component type, learnt by building one throwaway inactive
// object per type and listing what its Serialize writes (with the default values).
#pragma once
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wreckfall::app::ContentCheckFields {

enum class Kind { Bool, Int, Float, String, Vec2, Vec3, Color, Floats, Ints, Strings, Vec2s, Colors, Ref, Refs };

struct Field {
  Kind kind;
  nlohmann::json defaultValue;  // as the component writes it
};
using Table = std::map<std::string, Field, std::less<>>;

// nullptr when no component type has the name.
const Table* Of(std::string_view type);
// The reason a JSON value does not fit the kind ("" when it fits).
std::string Misfit(Kind kind, const nlohmann::json& value);

}  // namespace wreckfall::app::ContentCheckFields
