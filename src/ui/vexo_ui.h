// Label effects shared by the screens: a coin-decrease label, the insurance notice, coins flying to a
// button, a text that flies up, a quick flash and a shake-and-redden warning. One instance lives for the
// whole process (later copies remove themselves). Every effect takes its label from the caller and does
// nothing without one.
#pragma once
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class VexoUI : public Vorlo::UBehavior<VexoUI> {
 public:
  WF_COMPONENT_NAME(VexoUI)

  bool coinFlying = false;

  // "-" + coinNumber, fading in and out; ignored while the label shows.
  void VexoUIShowCoinDecrease(engine::Text* coinDecreaseText, int coinNumber);
  // Shown for about five seconds when the run is insured, hidden otherwise.
  void VexoUIShowInsuranceText(engine::Text* insuranceText);
  // Coins leave startPos one after another and land on insuranceBt, which pulses for each; the whole
  // flight lasts totalTime (scaled seconds). Ignored while a flight runs.
  void CoinFly(const std::vector<engine::RectTransform*>& coin, engine::GameObject* insuranceBt, engine::Vec2 startPos,
               engine::Vec2 endPos, float timeFly, float totalTime);
  static void VexoUIFlyText(engine::Text* flyText);
  static void VexoUIEnableFade(engine::Text* enableText);
  static void VexoUIShakeAndRedingText(engine::Text* txt);

  void Awake() override;
};

}  // namespace Wreckfall::UI
