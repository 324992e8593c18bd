// Ownership flags: one inventory key of the settings store per item ("true" when owned), earned once.
// A first earning is announced on "InventoryManagerNewItemPrivateChannel" and, when asked, on
// "InventoryManagerNewItemNotificationChannel"; earning an owned key again changes and announces nothing.
#pragma once
#include <string_view>

#include "framework/settings/data_types.h"

namespace Vorlo {

class InventoryManager {
 public:
  static constexpr std::string_view kPrivateChannel = "InventoryManagerNewItemPrivateChannel";
  static constexpr std::string_view kNotificationChannel = "InventoryManagerNewItemNotificationChannel";

  // OK in every case.
  static DataTypes::ReturnCode EarnInventoryKey(std::string_view key, bool announceThePublic);
  // Declares the key (not owned) when missing.
  static bool Owns(std::string_view key);
};

}  // namespace Vorlo
