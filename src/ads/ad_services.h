// Starts the game's ads for an app run: the local ad network set up from the ad configuration (or the
// settings given), and one object that survives scene changes carrying the ad manager and the app-open
// trigger. The game's audio is held while any full-screen ad is on screen.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/ads_sdk.h"

namespace Wreckfall::Ads {

void StartAdServices(uint64_t seed, const std::optional<engine::AdSdk::Settings>& settings = std::nullopt);

}  // namespace Wreckfall::Ads
