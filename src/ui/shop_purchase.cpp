/*
 * Decides a purchase and shows its outcome on the item: the price picks video or gold, and the
 * gold result picks grant or refusal. The caller gets a Result and does its own follow-up, such as
 * offering the video.
 */
#include "ui/shop_purchase.h"

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/economy/inventory_manager.h"
#include "run/dismount_finance.h"
#include "ui/vexo_ui.h"
#include "ui/widgets.h"

namespace Wreckfall::UI::ShopPurchase {
namespace {
// Null when there is no main camera.
engine::GameObject* SoundHost() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->gameObject() : nullptr;
}
}  // namespace

// The two layers exclude each other: locked shows one of them, unlocked hides both.
void ShowLock(engine::GameObject* item, bool locked, bool tryByAd) {
  Widgets::SetActive(Widgets::Find(item, "layer_try"), locked && tryByAd);
  Widgets::SetActive(Widgets::Find(item, "layer_lock"), locked && !tryByAd);
}

void ShowRefusal(engine::GameObject* item) {
  VexoUI::VexoUIShakeAndRedingText(Widgets::Find<engine::Text>(item, "txt_price"));
  Audio::AudioManager::PlaySource("buy_fail", SoundHost(), true);
}

Result Buy(Vorlo::ItemListReader& reader, const std::string& id, engine::GameObject* item) {
  const int price = reader.GetPrice(id);
  // Any negative price ends here, before gold or inventory is touched.
  if (price < 0) return Result::TriedByAd;
  if (!Game::DismountFinance::BuyStraight(price)) {
    ShowRefusal(item);
    return Result::Refused;
  }
  // Reached only after BuyStraight succeeded, so a refused payment grants no key.
  Vorlo::InventoryManager::EarnInventoryKey(reader.GetInvKey(id), true);
  ShowLock(item, false, false);
  Audio::AudioManager::PlaySource("buy_item", SoundHost(), true);
  return Result::Bought;
}

}  // namespace Wreckfall::UI::ShopPurchase
