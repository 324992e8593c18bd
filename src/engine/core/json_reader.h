// Reading JSON that comes from outside (content, scripts). Parsing does not recurse, but copying, writing
// and walking a parsed tree do, so a document nesting arrays and objects deeper than kMaxDepth levels is
// refused while it is read, before anything walks it. Shipped content nests fewer than 20 levels.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::Json {

constexpr int kMaxDepth = 512;

// The document; a discarded value when it is not valid JSON or nests too deeply, with the reason in
// *error ("not valid JSON" or "nests deeper than 512 levels").
nlohmann::json Parse(std::string_view text, std::string* error = nullptr);

}  // namespace engine::Json
