/*
 * Derives a bundle and its discount from the day number, so the same day and catalogue give the
 * same offer. ForDay picks the items and prices those not owned yet; Buy takes the gold, grants
 * the items and stores the day, which ForDay later reads as sold out. Buy uses the price and
 * ownership in the Deal it is given and does not work them out again.
 */
#include "ui/deal_offer.h"

#include "character/skins/skin_manager.h"
#include "engine/core/kv_store.h"
#include "engine/platform/device.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/economy/inventory_manager.h"
#include "run/dismount_finance.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::UI::DealOffer {
namespace {

constexpr int64_t kMillisPerDay = 86400000;

// A well-mixed number per day; the game's own random stream is left alone.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

Vorlo::ItemListReader& Reader(Kind kind) {
  return kind == Kind::Skin ? Character::BodyModule::SkinManager::itemListReader()
                            : Character::VehicleManager::itemListReader();
}

// `count` different items with a real price (not free, not tried by video), picked by the day's number.
void Pick(Kind kind, int count, uint64_t seed, std::vector<Item>& out) {
  Vorlo::ItemListReader& reader = Reader(kind);
  std::vector<std::string> priced;
  for (const std::string& id : reader.GetIDList())
    if (reader.GetPrice(id) > 0) priced.push_back(id);
  for (int k = 0; k < count && !priced.empty(); ++k) {
    size_t at = Mix(seed + static_cast<uint64_t>(k)) % priced.size();
    out.push_back({kind, priced[at], reader.GetPrice(priced[at]), reader.IsIDOwned(priced[at])});
    // Erasing keeps a pick from coming up twice. When the list runs empty the loop ends early, so
    // a bundle can hold fewer than count items.
    priced.erase(priced.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace

int64_t Today() {
  int64_t ms = engine::Device::UtcNowMillis();
  // Plain division rounds toward zero, so times before 1970 are shifted to round down: -1 ms gives
  // -86400000 / 86400000 = -1.
  return ms >= 0 ? ms / kMillisPerDay : (ms - kMillisPerDay + 1) / kMillisPerDay;
}

int PercentOff(int64_t day) { return 30 + 10 * static_cast<int>(Mix(static_cast<uint64_t>(day) * 3 + 1) % 3); }

Deal ForDay(int64_t day) {
  Deal d;
  d.day = day;
  d.percentOff = PercentOff(day);
  uint64_t seed = Mix(static_cast<uint64_t>(day));
  Pick(Kind::Skin, kSkins, seed, d.items);
  Pick(Kind::Vehicle, kVehicles, seed ^ 0x5A5Aull, d.items);
  // Owned items stay in the list but add nothing. With 750 left to pay and 30 percent off, 750 *
  // 70 / 100 is 525, and / 10 * 10 makes it 520.
  for (const Item& i : d.items)
    if (!i.owned) d.fullPrice += i.price;
  // Rounded down to tens, so the price reads as a deal.
  d.price = static_cast<int>(static_cast<int64_t>(d.fullPrice) * (100 - d.percentOff) / 100 / 10 * 10);
  bool boughtToday = engine::KeyValueStore::HasKey(kBoughtDayKey) &&
                     engine::KeyValueStore::GetInt(kBoughtDayKey) == day;
  // Picked items all cost more than 0, so a full price of 0 means that everything is owned or
  // nothing could be picked.
  d.soldOut = boughtToday || d.fullPrice == 0;
  return d;
}

Result Buy(const Deal& deal) {
  if (deal.soldOut) return Result::SoldOut;
  if (!Game::DismountFinance::BuyStraight(deal.price)) return Result::Refused;
  engine::KeyValueStore::Transaction together;
  for (const Item& i : deal.items)
    if (!i.owned) Vorlo::InventoryManager::EarnInventoryKey(Reader(i.kind).GetInvKey(i.id), true);
  engine::KeyValueStore::SetInt(kBoughtDayKey, deal.day);
  return Result::Bought;
}

}  // namespace Wreckfall::UI::DealOffer
