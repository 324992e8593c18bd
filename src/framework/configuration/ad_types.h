// The framework's advertising vocabulary: mediation networks and ad types.
#pragma once

namespace Vorlo {

enum class MediationNetwork { Applovin = 0, Admob = 1 };
enum class AdsType { Interstitial = 0, Banner = 1, Rewarded = 2, OpenApp = 3 };

const char* ToString(MediationNetwork network);
const char* ToString(AdsType type);

}  // namespace Vorlo
