// The home screen's deal of the day: a bundle of two skins and a vehicle at a discount, the same for every
// player on the same UTC day and a new one the next day. Items the player already owns drop out of the
// price; buying takes the price through the run's wallet (gold reserved for a run is never spent), grants
// every item only when the gold was taken, and ends the day's deal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Wreckfall::UI::DealOffer {

inline constexpr const char* kBoughtDayKey = "DealBoughtDay";
inline constexpr int kSkins = 2;
inline constexpr int kVehicles = 1;

enum class Kind { Skin, Vehicle };
struct Item {
  Kind kind;
  std::string id;
  int price;
  bool owned;
};
struct Deal {
  int64_t day = 0;
  int percentOff = 0;
  std::vector<Item> items;  // the day's bundle, owned ones included
  int fullPrice = 0;        // the items not owned yet, at their catalogue prices
  int price = 0;            // the same with the discount
  bool soldOut = true;      // bought today, or nothing left to buy
};

// Days since 1970-01-01 UTC on the device's clock (tests pin it).
int64_t Today();
Deal ForDay(int64_t day);
// The discount in percent for that day: 30, 40 or 50.
int PercentOff(int64_t day);

enum class Result { Bought, Refused, SoldOut };
Result Buy(const Deal& deal);

}  // namespace Wreckfall::UI::DealOffer
