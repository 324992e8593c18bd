/*
 * Shows a wallet balance in a text label. OnEnable subscribes to the update channel, and each
 * message leads to Refresh, which asks for the amount again instead of reading it from the
 * message.
 */
#include "framework/economy/coin_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/economy/wallet_manager.h"
#include "framework/settings/invariant_text.h"

namespace Vorlo {

std::string CoinLabel::GetUpdateChannel() { return std::string(WalletManager::kUpdateChannel); }

int CoinLabel::GetInWallet(const std::string& name) { return WalletManager::GetInWallet(name); }

engine::Text* CoinLabel::label() const { return coinLabel.Get<engine::Text>(); }

void CoinLabel::OnEnable() {
  MessageQueue::Subscribe(GetUpdateChannel(), this);
  // Falls back to this object only if it carries a text label; otherwise coinLabel stays unset and
  // Refresh has nothing to write to.
  if (!coinLabel && gameObject()->GetComponent<engine::Text>()) coinLabel.object = gameObject();
  // Picks up balance changes made while the object was inactive.
  Refresh();
}

void CoinLabel::MessageArrives(const std::string&, const std::string&) { Refresh(); }

void CoinLabel::Refresh() {
  // A label that has been destroyed simply stops showing anything.
  if (engine::Text* l = label()) l->SetText(InvariantText::FromInt(GetInWallet(coinName)));
}

void CoinLabel::Serialize(engine::Archive& archive) {
  archive.Field("coinName", coinName);
  archive.Field("coinLabel", coinLabel);
}

WF_REGISTER_COMPONENT(CoinLabel);

}  // namespace Vorlo
