// One catalogue of things the player can own or choose (skins, vehicles, kits, maps, props), read once from
// a JSON text resource {"infos": [{"ID", "displayName", "price", "note"}, ...]} in display order. Each item's
// ownership is the inventory key prefix + ID; the player's current choice (the active ID) is a setting key
// that persists across launches.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vorlo {

class ItemListReader {
 public:
  // The text's shape, used only while reading.
  struct InfoList {
    struct Info {
      std::string ID;
      std::string displayName;
      int32_t price = 0;
      std::string note;
    };
    std::vector<Info> infos;
  };

  // Parses an item list. Items that do not fit the shape (no ID, blank ID, wrong field types, an ID
  // already listed) are dropped and described in `problems`; a text that is not a JSON object with an
  // "infos" array gives nothing, with the reason in `error`.
  static std::optional<InfoList> ParseInfoList(std::string_view text, std::string* error = nullptr,
                                               std::vector<std::string>* problems = nullptr);

  ItemListReader(std::string_view resourcePath, std::string_view inventoryKeyPrefix, std::string_view settingKey,
                 std::string_view defaultSettingValue);

  const std::string inventoryKeyPrefix;
  const std::string settingKey;
  const std::string defaultSettingValue;

  // True once a resource was read; until then every query answers as for an unknown ID.
  bool isLoaded() const { return loaded_; }

  std::optional<std::string> GetDisplayName(std::string_view id) const;
  // -1 for an unknown ID (and for every ID while nothing was read).
  int32_t GetPrice(std::string_view id) const;
  std::optional<std::string> GetNote(std::string_view id) const;
  int GetCount() const;
  // File order; empty while nothing was read.
  std::vector<std::string> GetIDList() const;
  bool IsAValidID(std::string_view id) const;
  std::string GetInvKey(std::string_view id) const;

  // The stored choice, else the default; not checked against the list or ownership.
  std::string GetActiveID() const;
  bool IsIDOwned(std::string_view id) const;
  // False and no change when the ID is not owned.
  bool SetActiveIDIfOwned(std::string_view id);
  // No checks: callers test ownership or price themselves.
  void SetActiveID(std::string_view id);

 private:
  struct Entry {
    std::string id, displayName, note;
    int32_t price;
  };
  void ReadText(const std::string& text);
  const Entry* Find(std::string_view id) const;
  void EnsureSettingKey() const;

  std::string resourcePath_;
  bool loaded_ = false;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace Vorlo
