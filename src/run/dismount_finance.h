// Gold committed before a run and paid at the push: insurance (300) and ten prop slots. It shows the
// balance that would be left and refuses in-scene purchases that would eat into reserved gold.
#pragma once
#include <array>
#include <string>

#include "engine/core/templates.h"
#include "framework/economy/coin_label.h"

namespace engine {
class AudioSource;
}

namespace Wreckfall::Game {

class DismountFinance {
 public:
  static constexpr int MAX_PROP_COUNT = 10;
  static constexpr const char* kUpdateChannel = "DismountFinanceUpdateChannel";

  static int insuranceReserved();
  static const std::array<int, MAX_PROP_COUNT>& propReserved();
  static int ReservedTotal();

  static void ResetReservations();
  // Takes the reserved total from the wallet (nothing when the wallet is short) and drops the reservations.
  static void PayReservations();
  static void ReserveInsurance(int price);
  static void ReserveProp(int index, int price);
  static bool BuyStraight(int price);
  // Wallet gold minus the reserved total; negative when more is reserved than owned.
  static int GetBalanceAfterReserved();

 private:
  static void Notify();
};

// The playing scene's coin label: shows the balance after reservations, refreshed when the reservations
// change and when the wallet itself does (a purchase takes gold without touching the reservations).
class DismountFinanceCoinLabel : public Vorlo::CoinLabel {
 public:
  WF_COMPONENT_NAME(DismountFinanceCoinLabel)
  std::string GetUpdateChannel() override;
  int GetInWallet(const std::string& coinName) override;
  void OnEnable() override;
};

// Plays the insurance purchase sound ("Audios/buyinsurance") from its own source.
class VexoAudioManager : public engine::Component {
 public:
  WF_COMPONENT_NAME(VexoAudioManager)
  static VexoAudioManager* instance();
  engine::AudioSource* buyinsuranceSource = nullptr;
  void PlayBuyInsurance();
  void Awake() override;
};

}  // namespace Wreckfall::Game
