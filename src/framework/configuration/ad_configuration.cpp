/*
 * Parses ad_config into one shared state on the first call to an accessor and answers later calls
 * from memory. Each accessor goes through Ready, which runs Read once; Read fills ids, SDK key and
 * cool-downs in that order and throws ReadFailure at the first problem, which Ready turns into a
 * warning. A caller therefore gets a usable value even after a failed read: an empty list or key,
 * or the default cool-down.
 */
#include "framework/configuration/ad_configuration.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "framework/configuration/xml_resource.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {

// These names also form the XML element names that Read builds, so renaming one changes which
// elements are found.
const char* ToString(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::Applovin: return "Applovin";
    case MediationNetwork::Admob: return "Admob";
  }
  return "Unknown";
}

const char* ToString(AdsType type) {
  switch (type) {
    case AdsType::Interstitial: return "Interstitial";
    case AdsType::Banner: return "Banner";
    case AdsType::Rewarded: return "Rewarded";
    case AdsType::OpenApp: return "OpenApp";
  }
  return "Unknown";
}

namespace Configuration {
namespace {

constexpr std::array kNetworks{MediationNetwork::Applovin, MediationNetwork::Admob};
constexpr std::array kTypes{AdsType::Interstitial, AdsType::Banner, AdsType::Rewarded, AdsType::OpenApp};

struct State {
  bool initialized = false;
  std::array<std::vector<std::string>, kNetworks.size() * kTypes.size()> ids;
  std::string sdkKey;
  float interstitial = AdConfiguration::kDefaultCoolDown;
  float rewarded = AdConfiguration::kDefaultCoolDown;
  float openApp = AdConfiguration::kDefaultCoolDown;
};
State& S() {
  static State s;
  return s;
}
// The reset replaces the contents of the same static object, so the next accessor reads ad_config
// again.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

// Row-major index into ids: Admob with Rewarded gives 1 * 4 + 2 = 6. It relies on the enumerators
// counting up from 0 without gaps.
size_t Slot(MediationNetwork network, AdsType type) {
  return static_cast<size_t>(network) * kTypes.size() + static_cast<size_t>(type);
}
// Slot does no bounds check, so GetAdIDs asks here first; a negative enum value turns into a huge
// size_t and fails the comparison too.
bool Known(MediationNetwork network, AdsType type) {
  auto n = static_cast<size_t>(network), t = static_cast<size_t>(type);
  return n < kNetworks.size() && t < kTypes.size();
}

// A failed step: what went wrong, and where in the reading it happened.
struct ReadFailure : std::runtime_error {
  ReadFailure(const std::string& what, std::string step) : std::runtime_error(what), step(std::move(step)) {}
  std::string step;
};

pugi::xml_node Required(const pugi::xml_document& doc, const char* name) {
  pugi::xml_node n = XmlResource::FindFirst(doc, name);
  if (!n) throw ReadFailure(std::string("The element '") + name + "' is missing", name);
  return n;
}

float Seconds(const pugi::xml_document& doc, const char* name) {
  std::string text = XmlResource::TrimmedText(Required(doc, name));
  auto v = InvariantText::ToFloat(text);
  // Text that parses to an infinity or to not-a-number is refused as well, so the cool-down keeps
  // its default.
  if (!v || !std::isfinite(*v)) throw ReadFailure("'" + text + "' is not a number of seconds", name);
  return *v;
}

void Read(State& s) {
  pugi::xml_document doc;
  std::string error;
  if (!XmlResource::Load("ad_config", doc, error)) throw ReadFailure(error, "loading ad_config");
  for (MediationNetwork network : kNetworks) {
    for (AdsType type : kTypes) {
      std::string element = std::string("Android") + ToString(network) + ToString(type) + "AdUnitId";
      auto& ids = s.ids[Slot(network, type)];
      // An absent element just leaves the list empty and reading goes on, unlike the elements
      // fetched through Required, whose absence ends it.
      for (const pugi::xml_node& n : XmlResource::FindAll(doc, element)) {
        std::string id = XmlResource::TrimmedText(n);
        if (!Supporter::IsStrNull(id)) ids.push_back(std::move(id));
      }
    }
  }
  // Values go straight into the shared state, so a failure here leaves the ids in place and all
  // three cool-downs at 60.
  s.sdkKey = XmlResource::TrimmedText(Required(doc, "MaxSdkKey"));
  s.interstitial = Seconds(doc, "afterInterstitialAdCoolDown");
  s.rewarded = Seconds(doc, "afterRewardedAdCoolDown");
  s.openApp = Seconds(doc, "afterOpenAppAdCoolDown");
}

State& Ready() {
  State& s = S();
  if (!s.initialized) {
    // Set before reading, so a failed read is neither retried nor reported again on later calls
    // until a reset.
    s.initialized = true;
    try {
      Read(s);
    } catch (const ReadFailure& f) {
      // C++ exceptions carry no stack trace; the step that failed stands in for it.
      Contemplator::W("Vorlo caught an error:", f.what(), "Stack trace: while reading", f.step);
    }
  }
  return s;
}

}  // namespace

const std::vector<std::string>& AdConfiguration::GetAdIDs(MediationNetwork network, AdsType type) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<std::string> kNone;
  State& s = Ready();
  return Known(network, type) ? s.ids[Slot(network, type)] : kNone;
}

float AdConfiguration::GetFullScreenAdCoolDownAfter(AdsType type) {
  State& s = Ready();
  switch (type) {
    case AdsType::Interstitial: return s.interstitial;
    case AdsType::Rewarded: return s.rewarded;
    case AdsType::OpenApp: return s.openApp;
    case AdsType::Banner: break;
  }
  Contemplator::W("Unknown AdsType passed to GetCoolDownAfter or AdsType is not fullscreen ads. Returning 0.");
  return 0;
}

const std::string& AdConfiguration::MaxSdkKey() { return Ready().sdkKey; }
float AdConfiguration::afterInterstitialAdCoolDown() { return Ready().interstitial; }
float AdConfiguration::afterRewardedAdCoolDown() { return Ready().rewarded; }
float AdConfiguration::afterOpenAppAdCoolDown() { return Ready().openApp; }

}  // namespace Configuration
}  // namespace Vorlo
