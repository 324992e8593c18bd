/*
 * Keeps gold set aside for insurance and props without touching the wallet until the reservations
 * are paid. Reserving overwrites an amount in one shared state and then announces the new balance
 * on a message channel, which the coin label names as its own. The same state holds the current
 * audio manager, and a process reset clears it all.
 */
#include "run/dismount_finance.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/economy/wallet_manager.h"
#include "framework/messaging/message_queue.h"

namespace Wreckfall::Game {
namespace {
struct FinanceState {
  int insurance = 0;
  std::array<int, DismountFinance::MAX_PROP_COUNT> props{};
  engine::Weak<VexoAudioManager> audio;
};
FinanceState& State() {
  static FinanceState s;
  // The static initializer registers the reset callback once, on first access; later calls only
  // return the state.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = FinanceState{}; }), true);
  (void)registered;
  return s;
}
}  // namespace

int DismountFinance::insuranceReserved() { return State().insurance; }
const std::array<int, DismountFinance::MAX_PROP_COUNT>& DismountFinance::propReserved() { return State().props; }

int DismountFinance::ReservedTotal() {
  int total = State().insurance;
  for (int p : State().props) total += p;
  return total;
}

int DismountFinance::GetBalanceAfterReserved() { return Vorlo::WalletManager::GetInWallet("gold") - ReservedTotal(); }

void DismountFinance::Notify() {
  Vorlo::MessageQueue::PushMessage(kUpdateChannel, std::to_string(GetBalanceAfterReserved()));
}

void DismountFinance::ResetReservations() {
  State().insurance = 0;
  State().props.fill(0);
  Notify();
}

void DismountFinance::PayReservations() {
  // The total must be taken before the reset clears it. With 1000 gold and 500 reserved, the
  // balance shown is 500 both before and after paying.
  Vorlo::WalletManager::DeduceFromWallet("gold", ReservedTotal());
  ResetReservations();
}

void DismountFinance::ReserveInsurance(int price) {
  State().insurance = price;
  Notify();
}

void DismountFinance::ReserveProp(int index, int price) {
  // An index outside the slots changes nothing and sends no message. A valid one replaces the
  // slot's price, so 0 frees it.
  if (index < 0 || index >= MAX_PROP_COUNT) return;
  State().props[static_cast<size_t>(index)] = price;
  Notify();
}

bool DismountFinance::BuyStraight(int price) {
  // A negative price would pass the balance test, so it is refused first. With 500 gold and 300
  // reserved, a price of 250 is refused.
  if (price < 0 || GetBalanceAfterReserved() < price) return false;
  Vorlo::WalletManager::DeduceFromWallet("gold", price);
  return true;
}

std::string DismountFinanceCoinLabel::GetUpdateChannel() { return DismountFinance::kUpdateChannel; }
int DismountFinanceCoinLabel::GetInWallet(const std::string&) { return DismountFinance::GetBalanceAfterReserved(); }

void DismountFinanceCoinLabel::OnEnable() {
  CoinLabel::OnEnable();
  Vorlo::MessageQueue::Subscribe(Vorlo::WalletManager::kUpdateChannel, this);
}

VexoAudioManager* VexoAudioManager::instance() { return State().audio.get(); }

void VexoAudioManager::Awake() {
  // A second manager destroys its own object and returns before making a source, which leaves its
  // pointer null.
  if (State().audio) {
    engine::Destroy(gameObject());
    return;
  }
  State().audio = this;
  buyinsuranceSource = gameObject()->AddComponent<engine::AudioSource>();
  buyinsuranceSource->playOnAwake = false;
  buyinsuranceSource->SetClipPath("Audios/buyinsurance");
}

void VexoAudioManager::PlayBuyInsurance() {
  if (buyinsuranceSource) buyinsuranceSource->Play();
}

WF_REGISTER_COMPONENT(DismountFinanceCoinLabel);
WF_REGISTER_COMPONENT(VexoAudioManager);

}  // namespace Wreckfall::Game
