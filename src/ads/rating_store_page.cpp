/*
 * Builds the store address from a package name and hands it to the device. AddressFor signals a
 * refused name with an empty string, which Open turns into a warning and false.
 */
#include "ads/rating_store_page.h"

#include "engine/platform/device.h"
#include "framework/settings/contemplator.h"

namespace Vorlo::RatingStorePage {

std::string AddressFor(std::string_view packageName) {
  if (packageName.empty() || packageName.size() > 255) return {};
  for (char c : packageName) {
    // Characters such as '&', '/' or '%' refuse the whole name, so it cannot add parameters to the
    // address.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!plain) return {};
  }
  return std::string(kDetailsAddress) + std::string(packageName);
}

bool Open(std::string_view packageName) {
  std::string address = AddressFor(packageName);
  if (address.empty()) {
    Contemplator::W("Can't open the store page: the package name is not a plain package name.");
    return false;
  }
  if (!engine::Device::OpenURL(address)) {
    Contemplator::W("Can't open the store page " + address);
    return false;
  }
  return true;
}

}  // namespace Vorlo::RatingStorePage
