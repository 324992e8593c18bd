// Trying an advertised item (price -1) for one demo run: a rewarded video when one is loaded, else the
// video-not-available notice. The reward acts at most once per video, even when the network reports it
// twice; a video closed early reports no reward and so changes nothing.
#pragma once
#include <functional>

namespace Wreckfall::UI::TryByAd {

// True when a video was shown.
bool Offer(std::function<void()> onReward);
// The reward wrapped so that only its first call acts.
std::function<void()> Once(std::function<void()> onReward);

}  // namespace Wreckfall::UI::TryByAd
