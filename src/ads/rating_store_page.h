// Opens the game's details page in the app store through the device's open-URL service (the system
// browser on this platform). The package name comes from content; only a plain package name
// (letters, digits, '.' and '_') is put into the address. A failure is logged as a warning, never fatal.
#pragma once
#include <string>
#include <string_view>

namespace Vorlo::RatingStorePage {

constexpr std::string_view kDetailsAddress = "https://play.google.com/store/apps/details?id=";

// The store address for a package, or "" when the name is blank or not a plain package name.
std::string AddressFor(std::string_view packageName);
// True when the page was handed to the device.
bool Open(std::string_view packageName);

}  // namespace Vorlo::RatingStorePage
