// The item-list text reader, kept apart from the catalogue so that it can be fuzzed on its own.
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "framework/catalogue/item_list_reader.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

using Json = nlohmann::json;

// An absent optional field gives an empty string. No value means that a required field is missing
// or that the field is not text, which includes a JSON null.
std::optional<std::string> StringField(const Json& item, const char* key, bool required) {
  auto it = item.find(key);
  if (it == item.end()) return required ? std::nullopt : std::optional<std::string>(std::string());
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Takes only whole numbers that fit int32_t: 250 and -1 pass, while 2147483648, 2.5 and "250" give
// no value.
std::optional<int32_t> PriceField(const Json& item) {
  auto it = item.find("price");
  if (it == item.end()) return std::nullopt;
  // The library's is_number_integer is also true for unsigned values, so this case comes first;
  // otherwise a number above the int64_t range would be converted before its range check.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ItemListReader::InfoList> ItemListReader::ParseInfoList(std::string_view text, std::string* error,
                                                                     std::vector<std::string>* problems) {
  auto fail = [&](std::string why) -> std::optional<InfoList> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions off, malformed text comes back as a discarded value, tested next.
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return fail("the text is not valid JSON");
  if (!root.is_object()) return fail("the text is not a JSON object");
  auto infos = root.find("infos");
  if (infos == root.end() || !infos->is_array()) return fail("the text has no \"infos\" array");

  InfoList list;
  std::unordered_set<std::string> seen;
  size_t index = 0;
  for (const Json& item : *infos) {
    auto drop = [&](const std::string& why) {
      if (problems) problems->push_back("item " + std::to_string(index) + ": " + why);
    };
    // Raised before the first check, so problems count from 1: the first entry is reported as
    // "item 1".
    ++index;
    if (!item.is_object()) { drop("not an object"); continue; }
    auto id = StringField(item, "ID", true);
    if (!id || Supporter::IsStrNull(*id)) { drop("no ID"); continue; }
    auto name = StringField(item, "displayName", false);
    auto note = StringField(item, "note", false);
    auto price = PriceField(item);
    if (!name || !note) { drop("'" + *id + "' has a displayName or note that is not text"); continue; }
    // A missing price must not turn an item into a free or an advertised one.
    if (!price) { drop("'" + *id + "' has no whole-number price"); continue; }
    // Checked last, so an ID is remembered only once its entry is otherwise valid: "a" without a
    // price followed by "a" at 5 keeps the second.
    if (!seen.insert(*id).second) { drop("'" + *id + "' is listed twice"); continue; }
    list.infos.push_back({*id, *name, *price, *note});
  }
  return list;
}

}  // namespace Vorlo
