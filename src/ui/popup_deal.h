// The deal offer, opened by the home screen's deal button in place of the home screen: the day's bundle
// with each item's picture and catalogue price, the discount, the full and the deal price, and a buy button.
// A purchase the wallet cannot cover shakes and reddens the price with the buy-fail sound and grants
// nothing; a bought deal shows as the player's until the next day's. Closing brings the home screen back.
// It also writes the discount on the home screen's deal button.
#pragma once
#include <vector>

#include "engine/core/templates.h"
#include "ui/base_ui.h"
#include "ui/deal_offer.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class PopupDeal : public BaseUI<PopupDeal> {
 public:
  WF_COMPONENT_NAME(PopupDeal)

  // Hides the home screen and shows the offer (nothing without the popup).
  static void Open();
  void Close();
  DealOffer::Result BuyDeal();
  const DealOffer::Deal& deal() const { return deal_; }

  void GetUIComponents() override;
  void SetUIEvents() override;
  void OnEnable() override;
  void RefreshUI() override;

 private:
  void ShowDeal();
  void WriteBadge();
  DealOffer::Deal deal_;
  engine::Weak<engine::RectTransform> items_;
  engine::Weak<engine::Text> txtDeal_, txtFullPrice_, txtPrice_;
  engine::Weak<engine::GameObject> btBuy_, txtSold_;
  std::vector<engine::Weak<engine::GameObject>> itemViews_;
};

}  // namespace Wreckfall::UI
