#include "framework/ads_vardo.h"

#include "engine/core/engine.h"

namespace Vorlo {
namespace {

struct State {
  bool initialized = false;  // the handler table stays empty in this game
  int bannerHideRequests = 0;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

void EnsureInitialized() {
  if (S().initialized) return;
  S().initialized = true;
}

}  // namespace

void AdsVardo::WakeUp() { EnsureInitialized(); }
bool AdsVardo::initialized() { return S().initialized; }

void AdsVardo::HideBanner() { ++S().bannerHideRequests; }
int AdsVardo::bannerHideRequests() { return S().bannerHideRequests; }

}  // namespace Vorlo
