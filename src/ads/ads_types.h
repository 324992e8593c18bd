// The ad layer's vocabulary (numbered apart from the framework's own ad types).
#pragma once

enum class AdsNetwork { Admob = 0, Applovin = 1 };
enum class AdsType { Banner = 0, Interstitial = 1, RewardVideo = 2, OpenApp = 3 };
enum class AdditionAdsType { General = 0 };
enum class OutGameReason { none = 0, clickAds = 1, rate = 2 };
