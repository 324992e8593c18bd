/*
 * Charges a price either from the wallet or by having videos watched, and reports the outcome
 * through a callback. The wallet price answers before ChargePrice returns; the video price answers
 * when the installed player calls back. The player is shared by the video prices.
 */
#include "framework/products/price.h"

#include <memory>

#include "framework/economy/wallet_manager.h"

namespace Vorlo::FTM {
namespace {

RVPrice::VideoPlayer& Player() {
  static RVPrice::VideoPlayer player;
  return player;
}

struct VideoChain {
  int remaining;
  std::function<void(bool)> done;
};

// One video at a time; each video's answer counts once, however often a player calls back.
void ShowNext(const std::shared_ptr<VideoChain>& chain) {
  // A fresh flag for each video, so a repeated answer from the first one cannot count towards the
  // second.
  auto answered = std::make_shared<bool>(false);
  Player()([chain, answered](bool watched) {
    if (*answered) return;
    *answered = true;
    if (!watched) return chain->done(false);
    // With 2 videos required, the first watched one leaves 1 and starts the next; the second
    // leaves 0 and reports success.
    if (--chain->remaining <= 0) return chain->done(true);
    ShowNext(chain);
  });
}

}  // namespace

void GameCurrencyPrice::ChargePrice(std::function<void(bool)> callback) const {
  bool paid = WalletManager::DeduceFromWallet(currency_name, price) == DataTypes::ReturnCode::OK;
  if (callback) callback(paid);
}

std::string GameCurrencyPrice::GetInfo() const { return std::to_string(price) + " " + currency_name; }

void RVPrice::SetVideoPlayer(VideoPlayer player) { Player() = std::move(player); }

void RVPrice::ChargePrice(std::function<void(bool)> callback) const {
  // An empty function would throw when called, so a missing callback is replaced by one that does
  // nothing.
  if (!callback) callback = [](bool) {};
  if (numberOfRVsRequired <= 0) return callback(true);
  if (!Player()) return callback(false);
  ShowNext(std::make_shared<VideoChain>(VideoChain{numberOfRVsRequired, std::move(callback)}));
}

std::string RVPrice::GetInfo() const { return std::to_string(numberOfRVsRequired) + " RVs"; }

}  // namespace Vorlo::FTM
