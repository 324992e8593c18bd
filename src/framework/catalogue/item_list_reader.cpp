/*
 * Loads a catalogue in the constructor and answers queries from memory. Each text goes through
 * ReadText to ParseInfoList; the accepted items fill entries_ in display order, and index_ maps
 * each ID to its position there. Ownership and the active choice live elsewhere, in
 * InventoryManager and GameSettingManager, so those operations do not consult the list.
 */
#include "framework/catalogue/item_list_reader.h"

#include "framework/economy/inventory_manager.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/game_setting_manager.h"
#include "framework/utilities/file_supporter.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + ids[i];
  return out;
}

}  // namespace

ItemListReader::ItemListReader(std::string_view resourcePath, std::string_view inventoryKeyPrefix,
                               std::string_view settingKey, std::string_view defaultSettingValue)
    : inventoryKeyPrefix(inventoryKeyPrefix),
      settingKey(settingKey),
      defaultSettingValue(defaultSettingValue),
      resourcePath_(resourcePath) {
  Contemplator::I("Reading " + resourcePath_);
  // Every root that holds the resource is read; the last one read wins.
  FileSupporter::ReadResourcesText(resourcePath_, [this](const std::string& text) { ReadText(text); });
  // Only ReadText sets loaded_, so it is still false here when no text was delivered or none could
  // be parsed. An empty "infos" array counts as loaded.
  if (!loaded_)
    Contemplator::W("Errors happened when trying to read " + resourcePath_ + ". Errors are expected to arrive soon.");
  // A choice stored by an earlier launch takes precedence over the default.
  GameSettingManager::DeclareSettingKey(this->settingKey, this->defaultSettingValue);
}

void ItemListReader::ReadText(const std::string& text) {
  if (Supporter::IsStrNull(text)) {
    Contemplator::W("Invalid string read from resources path", resourcePath_,
                    ". You should expect errors to arrive soon.", text);
    return;
  }
  std::string error;
  std::vector<std::string> problems;
  auto parsed = ParseInfoList(text, &error, &problems);
  if (!parsed) {
    Contemplator::W("Invalid string read from resources path", resourcePath_,
                    ". You should expect errors to arrive soon.", error);
    return;
  }
  for (const std::string& p : problems) Contemplator::W("Skipped an entry of", resourcePath_ + ":", p);
  // Cleared only after a successful parse, so a bad text leaves an earlier list in place. A later
  // good text replaces the list whole, without merging. Both containers go together because index_
  // holds positions in entries_.
  entries_.clear();
  index_.clear();
  std::vector<std::string> ids;
  for (auto& info : parsed->infos) {
    // The current size is the position this entry is about to take, 0 for the first, so this must
    // precede the push_back. The ID must also be copied here and into ids before it is moved away
    // below.
    index_.emplace(info.ID, entries_.size());
    ids.push_back(info.ID);
    entries_.push_back({std::move(info.ID), std::move(info.displayName), std::move(info.note), info.price});
  }
  loaded_ = true;
  Contemplator::I("Found " + std::to_string(entries_.size()) + " IDs in the list '" + resourcePath_ +
                  "': " + Joined(ids));
}

// The pointer leads into entries_ and holds only until the next ReadText, so callers copy what
// they need at once.
const ItemListReader::Entry* ItemListReader::Find(std::string_view id) const {
  auto it = index_.find(std::string(id));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// No value means an unknown ID or an unread list; a listed item without a displayName gives an
// empty string instead.
std::optional<std::string> ItemListReader::GetDisplayName(std::string_view id) const {
  if (!loaded_) {
    Contemplator::W("List hasn't been initialized. Returning null values.");
    return std::nullopt;
  }
  const Entry* e = Find(id);
  return e ? std::optional<std::string>(e->displayName) : std::nullopt;
}

std::optional<std::string> ItemListReader::GetNote(std::string_view id) const {
  if (!loaded_) {
    Contemplator::W("List hasn't been initialized. Returning null values.");
    return std::nullopt;
  }
  const Entry* e = Find(id);
  return e ? std::optional<std::string>(e->note) : std::nullopt;
}

// The parser accepts negative prices, so -1 can also be a listed price; IsAValidID tells the two
// apart.
int32_t ItemListReader::GetPrice(std::string_view id) const {
  if (!loaded_) {
    Contemplator::W("List hasn't been initialized. Returning price = -1");
    return -1;
  }
  const Entry* e = Find(id);
  return e ? e->price : -1;
}

int ItemListReader::GetCount() const { return static_cast<int>(entries_.size()); }

std::vector<std::string> ItemListReader::GetIDList() const {
  std::vector<std::string> ids;
  ids.reserve(entries_.size());
  for (const Entry& e : entries_) ids.push_back(e.id);
  return ids;
}

// Before a list is read index_ is empty, so this answers false without the warning the getters
// log.
bool ItemListReader::IsAValidID(std::string_view id) const { return Find(id) != nullptr; }

// Nothing is put between the parts: prefix "skin_" and ID "red" give "skin_red".
std::string ItemListReader::GetInvKey(std::string_view id) const { return inventoryKeyPrefix + std::string(id); }

// The settings store forgets its declarations when process state is reset; a reader kept across that
// declares its key again rather than losing the player's choice.
void ItemListReader::EnsureSettingKey() const {
  if (!GameSettingManager::DoesSettingKeyExist(settingKey))
    GameSettingManager::DeclareSettingKey(settingKey, defaultSettingValue);
}

std::string ItemListReader::GetActiveID() const {
  EnsureSettingKey();
  return GameSettingManager::GetSettingValue(settingKey, defaultSettingValue);
}

bool ItemListReader::IsIDOwned(std::string_view id) const { return InventoryManager::Owns(GetInvKey(id)); }

bool ItemListReader::SetActiveIDIfOwned(std::string_view id) {
  // Only the inventory key is tested, so an owned ID that is absent from the list is accepted too.
  if (!IsIDOwned(id)) return false;
  SetActiveID(id);
  Contemplator::Verbose({settingKey, "=", std::string(id)});
  return true;
}

void ItemListReader::SetActiveID(std::string_view id) {
  // The key must be declared again after a process reset before the choice is written to it.
  EnsureSettingKey();
  GameSettingManager::SetSettingKeyValue(settingKey, id);
}

}  // namespace Vorlo
