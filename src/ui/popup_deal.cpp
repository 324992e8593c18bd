/*
 * Runs the window with the day's deal, which takes the place of the home screen while it is open.
 * Enabling the popup leads to ShowDeal, which fetches the deal into deal_ and redraws the item
 * pictures, the prices and the buy button from it. BuyDeal hands that same stored deal to
 * DealOffer and redraws unless the purchase was refused. The home screen's badge is written from
 * deal_ too, so deal_ must be filled before WriteBadge runs.
 */
#include "ui/popup_deal.h"

#include "audio/audio_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/component_contract.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/vehicle_manager.h"
#include "ui/item_grid.h"
#include "ui/shop_purchase.h"
#include "ui/ui_home.h"
#include "ui/vexo_ui.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {

Vorlo::ItemListReader& Reader(DealOffer::Kind kind) {
  return kind == DealOffer::Kind::Skin ? Character::BodyModule::SkinManager::itemListReader()
                                       : Character::VehicleManager::itemListReader();
}
const char* PreviewFolder(DealOffer::Kind kind) {
  return kind == DealOffer::Kind::Skin ? "UI/SkinPreviews/" : "UI/VehiclePreviews/";
}
engine::GameObject* SoundHost() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->gameObject() : nullptr;
}

}  // namespace

void PopupDeal::GetUIComponents() {
  items_ = Widgets::Find<engine::RectTransform>(gameObject(), "Items");
  txtDeal_ = Widgets::Find<engine::Text>(gameObject(), "txt_deal");
  txtFullPrice_ = Widgets::Find<engine::Text>(gameObject(), "txt_full_price");
  txtPrice_ = Widgets::Find<engine::Text>(gameObject(), "txt_deal_price");
  btBuy_ = Widgets::Find(gameObject(), "bt_buy_deal");
  txtSold_ = Widgets::Find(gameObject(), "txt_sold");
}

void PopupDeal::SetUIEvents() {
  Widgets::OnClick(gameObject(), "bt_close", [this] {
    Widgets::PlayClick();
    Close();
  });
  Widgets::OnClick(gameObject(), "bt_buy_deal", [this] { BuyDeal(); });
}

void PopupDeal::Open() {
  PopupDeal* popup = instance();
  // Checked before the home screen is hidden: without the popup the call must leave home visible,
  // or the player would face neither screen.
  if (!popup) return;
  if (UIHome* home = UIHome::instance()) home->gameObject()->SetActive(false);
  popup->gameObject()->SetActive(true);
}

void PopupDeal::Close() {
  gameObject()->SetActive(false);
  if (UIHome* home = UIHome::instance()) home->gameObject()->SetActive(true);
}

void PopupDeal::OnEnable() {
  BaseUI<PopupDeal>::OnEnable();
  ShowDeal();
}

// At the scene's start: the home screen's button carries the day's discount.
void PopupDeal::RefreshUI() {
  // The popup need not have been opened yet, so the deal is fetched here for the badge; ShowDeal
  // fetches it again on each opening.
  deal_ = DealOffer::ForDay(DealOffer::Today());
  WriteBadge();
}

void PopupDeal::WriteBadge() {
  UIHome* home = UIHome::instance();
  // A missing home screen or label skips the write. At 30 percent off the badge reads "-30%"; once
  // the deal is sold out it reads "DEAL".
  if (engine::Text* badge = home ? home->txt_percent_discount.get() : nullptr)
    badge->SetText(deal_.soldOut ? "DEAL" : "-" + std::to_string(deal_.percentOff) + "%");
}

void PopupDeal::ShowDeal() {
  deal_ = DealOffer::ForDay(DealOffer::Today());
  const int count = static_cast<int>(deal_.items.size());
  itemViews_ = ItemGrid::Build(items_.get(), "UI/itemCharacterPrefab", count, 0, {});
  // Stops at the shorter of the two lists, so an item without a view is skipped instead of
  // indexing past the end.
  for (int i = 0; i < count && i < static_cast<int>(itemViews_.size()); ++i) {
    const DealOffer::Item& item = deal_.items[static_cast<size_t>(i)];
    engine::GameObject* view = itemViews_[static_cast<size_t>(i)].get();
    ItemGrid::Fill(view, Reader(item.kind), item.id, PreviewFolder(item.kind));
    ShopPurchase::ShowLock(view, false, false);
    // Owned already: marked, and left out of the price.
    ItemGrid::SetMarker(itemViews_, i, item.owned || deal_.soldOut);
  }
  if (engine::Text* t = txtDeal_.get())
    t->SetText(std::to_string(deal_.percentOff) + "% off " + (count == 1 ? "one item" : std::to_string(count) + " items"));
  if (engine::Text* t = txtFullPrice_.get())
    t->SetText(deal_.soldOut ? "" : "Bought one by one: " + std::to_string(deal_.fullPrice) + " gold");
  if (engine::Text* t = txtPrice_.get()) t->SetText(std::to_string(deal_.price));
  Widgets::SetActive(btBuy_.get(), !deal_.soldOut);
  Widgets::SetActive(txtSold_.get(), deal_.soldOut);
  WriteBadge();
}

DealOffer::Result PopupDeal::BuyDeal() {
  Widgets::PlayClick();
  // The day may have turned while the offer was open: what is bought is what is shown.
  DealOffer::Result result = DealOffer::Buy(deal_);
  // A refusal leaves the offer as drawn, so the price stays on show to shake. Other results fall
  // through to ShowDeal, but only Bought plays the buying sound.
  if (result == DealOffer::Result::Refused) {
    VexoUI::VexoUIShakeAndRedingText(txtPrice_.get());
    Audio::AudioManager::PlaySource("buy_fail", SoundHost(), true);
    return result;
  }
  if (result == DealOffer::Result::Bought) Audio::AudioManager::PlaySource("buy_item", SoundHost(), true);
  ShowDeal();
  return result;
}

WF_REGISTER_COMPONENT(PopupDeal);
WF_COMPONENT_CHILDREN(PopupDeal, "bt_close", "bt_buy_deal", "Items");

}  // namespace Wreckfall::UI
