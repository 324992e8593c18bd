// Platform-internal: where the ad cards and the banner sit on the screen, and drawing them in the screen
// pass with the plain screen-geometry API.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/platform/ads_sdk.h"

namespace engine::AdCard {

// What one ad advertises: an item of the game with its art (content "UI/Ads/creatives").
struct Creative {
  std::string id;
  std::string title;
  std::string line;
  std::string art;   // sprite resource path
  std::string call;  // the button's words
};

struct Layout {
  Rect card, close, art, title, line, button, badge, bar;
};
// Screen pixels, lower-left origin.
Layout FullScreen(int width, int height);
Rect BannerStrip(int width, int height, AdSdk::BannerPosition position);

struct CardView {
  AdSdk::Format format = AdSdk::Format::Interstitial;
  const Creative* creative = nullptr;
  float countdownLeft = 0;   // seconds still to run (rewarded: to the reward; others: to the close button)
  float countdownTotal = 0;
  bool closeUp = false;
  bool rewardGranted = false;
};
void DrawFullScreen(const CardView& view, int width, int height);
void DrawBanner(const Creative& creative, Color background, AdSdk::BannerPosition position, int width, int height);

}  // namespace engine::AdCard
