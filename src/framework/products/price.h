// What a store product costs: an amount of a game currency taken from the wallet, or a number of rewarded
// videos watched.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vorlo::FTM {

class Price {
 public:
  virtual ~Price() = default;
  // Calls back exactly once with true when the price was paid.
  virtual void ChargePrice(std::function<void(bool)> callback) const = 0;
  virtual std::string GetInfo() const = 0;
};

class GameCurrencyPrice : public Price {
 public:
  GameCurrencyPrice(std::string_view currencyName, int price) : currency_name(currencyName), price(price) {}
  const std::string currency_name;
  const int price;

  // Paid exactly when the wallet answers OK (a negative price, too little money or a store failure is not).
  void ChargePrice(std::function<void(bool)> callback) const override;
  // "250 gold"
  std::string GetInfo() const override;
};

class RVPrice : public Price {
 public:
  explicit RVPrice(int numberOfRVsRequired) : numberOfRVsRequired(numberOfRVsRequired) {}
  const int numberOfRVsRequired;

  // Shows the videos one after another; paid once all were watched to the end, not paid as soon as one is
  // not (or when no video player is installed).
  void ChargePrice(std::function<void(bool)> callback) const override;
  // "3 RVs"
  std::string GetInfo() const override;

  // How a rewarded video is shown: the player is given the callback, to call once with whether the video
  // was watched to the end. The ad layer installs it; without one no video can be shown.
  using VideoPlayer = std::function<void(std::function<void(bool watched)>)>;
  static void SetVideoPlayer(VideoPlayer player);
};

}  // namespace Vorlo::FTM
