// Fuzzes the item-list reader: any text is read without fault; what it keeps has unique, non-blank IDs;
// and the kept items written out again read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "framework/catalogue/item_list_reader.h"
#include "framework/utilities/supporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> problems;
  auto list = Vorlo::ItemListReader::ParseInfoList(text, &error, &problems);
  if (!list) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> ids;
  nlohmann::json out = {{"infos", nlohmann::json::array()}};
  for (const auto& info : list->infos) {
    if (Vorlo::Supporter::IsStrNull(info.ID) || !ids.insert(info.ID).second) std::abort();
    out["infos"].push_back({{"ID", info.ID}, {"displayName", info.displayName}, {"price", info.price}, {"note", info.note}});
  }
  // Strings that are not valid UTF-8 cannot be written back as JSON; nothing more to check for them.
  std::string written;
  try {
    written = out.dump();
  } catch (const nlohmann::json::type_error&) {
    return 0;
  }
  auto again = Vorlo::ItemListReader::ParseInfoList(written);
  if (!again || again->infos.size() != list->infos.size()) std::abort();
  for (size_t i = 0; i < list->infos.size(); ++i) {
    const auto &a = list->infos[i], &b = again->infos[i];
    if (a.ID != b.ID || a.displayName != b.displayName || a.price != b.price || a.note != b.note) std::abort();
  }
  return 0;
}
