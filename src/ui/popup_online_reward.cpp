/*
 * Pays free gold for a watched video and then makes the player wait. The stored time of the last
 * payment is the only state behind the wait: MillisUntilReady derives the time left from it, Grant
 * renews it, and ShowState redraws the popup from it. Watch offers the video, whose reward
 * callback leads to Grant.
 */
#include "ui/popup_online_reward.h"

#include <algorithm>

#include "engine/core/component_contract.h"
#include "engine/core/kv_store.h"
#include "engine/platform/device.h"
#include "engine/ui/text.h"
#include "framework/economy/wallet_manager.h"
#include "ui/try_by_ad.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

int64_t PopupOnlineReward::MillisUntilReady() {
  if (!engine::KeyValueStore::HasKey(kLastRewardKey)) return 0;
  int64_t last = engine::KeyValueStore::GetInt(kLastRewardKey);
  int64_t now = engine::Device::UtcNowMillis();
  // A clock set back before the last gift would otherwise hold the gift for longer than the wait.
  if (now < last) return kCooldownMillis;
  // One hour after a gift this gives 14400000 - 3600000 = 10800000 ms; from four hours on it is
  // clamped to 0.
  return std::max<int64_t>(0, last + kCooldownMillis - now);
}

bool PopupOnlineReward::Grant() {
  // Tested again because the reward arrives after the check in Watch; a second report finds the
  // fresh timestamp and pays nothing.
  if (MillisUntilReady() > 0) return false;
  // Lives until the return, so the payment and the new timestamp fall within one transaction.
  engine::KeyValueStore::Transaction together;
  Vorlo::WalletManager::EarnToWallet("gold", kGold);
  engine::KeyValueStore::SetInt(kLastRewardKey, engine::Device::UtcNowMillis());
  return true;
}

std::string PopupOnlineReward::Remaining(int64_t millis) {
  // Rounds up to whole minutes: 60001 ms gives 2, and 11100000 ms gives 185, shown as "3 h 05
  // min".
  int64_t minutes = (millis + 59999) / 60000;
  if (minutes <= 1) return millis > 0 ? "less than a minute" : "now";
  int64_t h = minutes / 60, m = minutes % 60;
  std::string mm = (m < 10 && h > 0 ? "0" : "") + std::to_string(m) + " min";
  return h > 0 ? std::to_string(h) + " h " + mm : mm;
}

void PopupOnlineReward::GetUIComponents() {
  txtReward_ = Widgets::Find<engine::Text>(gameObject(), "txt_reward");
  txtWait_ = Widgets::Find<engine::Text>(gameObject(), "txt_wait");
  btWatch_ = Widgets::Find(gameObject(), "bt_watch");
}

void PopupOnlineReward::SetUIEvents() {
  Widgets::OnClick(gameObject(), "bt_close", [this] {
    Widgets::PlayClick();
    gameObject()->SetActive(false);
  });
  Widgets::OnClick(gameObject(), "bt_watch", [this] {
    Widgets::PlayClick();
    Watch();
  });
}

void PopupOnlineReward::Open() {
  if (PopupOnlineReward* popup = instance()) popup->gameObject()->SetActive(true);
}

bool PopupOnlineReward::Watch() {
  if (MillisUntilReady() > 0) return false;
  // The popup may be gone when the video ends; Grant is static and still pays, and only the redraw
  // is skipped.
  engine::Weak<PopupOnlineReward> self(this);
  return TryByAd::Offer([self] {
    Grant();
    if (PopupOnlineReward* popup = self.get()) popup->ShowState();
  });
}

void PopupOnlineReward::OnEnable() {
  BaseUI<PopupOnlineReward>::OnEnable();
  ShowState();
}

// The wait counts down while the popup is open.
void PopupOnlineReward::Update() { ShowState(); }

void PopupOnlineReward::ShowState() {
  int64_t wait = MillisUntilReady();
  Widgets::SetActive(btWatch_.get(), wait == 0);
  if (engine::Text* t = txtWait_.get()) Widgets::SetActive(t->gameObject(), wait > 0);
  std::string offer = wait == 0 ? "Watch a video for " + std::to_string(kGold) + " gold" : "Thanks for watching!";
  // Runs each frame, so the text is set only when it differs.
  if (engine::Text* t = txtReward_.get(); t && t->text != offer) t->SetText(offer);
  std::string next = "Next free gold in " + Remaining(wait);
  if (engine::Text* t = txtWait_.get(); t && wait > 0 && t->text != next) t->SetText(next);
}

WF_REGISTER_COMPONENT(PopupOnlineReward);
WF_COMPONENT_CHILDREN(PopupOnlineReward, "bt_close", "bt_watch");

}  // namespace Wreckfall::UI
