// On the rate-us dialog: the stars light up to the one the player taps (all are lit at first). Its first
// frame counts the show and asks the ad layer to skip the next interstitial, so no ad covers the dialog.
//
// Template fields: "stars" (objects, each with a button and an image), "starOnSprite", "starOffSprite"
// (sprite resource paths).
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"

namespace Vorlo {

class RateUsDialog : public engine::Component {
 public:
  WF_COMPONENT_NAME(RateUsDialog)

  std::vector<engine::ObjectRef> stars;
  std::string starOnSprite;
  std::string starOffSprite;

  void Start() override;
  // Clamped to 1 ... number of stars; nothing happens without stars or both sprites.
  void SetRate(int rate);
  int rate() const { return rate_; }
  void Serialize(engine::Archive& a) override;

 private:
  engine::SpritePtr on_, off_;
  int rate_ = 0;
};

}  // namespace Vorlo
