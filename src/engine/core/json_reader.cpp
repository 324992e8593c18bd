#include "engine/core/json_reader.h"

namespace engine::Json {
namespace {
struct TooDeep {};
}  // namespace

nlohmann::json Parse(std::string_view text, std::string* error) {
  using nlohmann::json;
  try {
    // The callback sees the depth of the container being opened; throwing stops the reader at once.
    json j = json::parse(
        text,
        [](int depth, json::parse_event_t event, json&) {
          if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
              depth >= kMaxDepth)
            throw TooDeep{};
          return true;
        },
        false);
    if (j.is_discarded() && error) *error = "not valid JSON";
    return j;
  } catch (const TooDeep&) {
    if (error) *error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return json(json::value_t::discarded);
  }
}

}  // namespace engine::Json
