// Buying an item in the playing scene's panels. Gold reserved for the run (insurance) is never spent; an
// advertised item (price -1) is tried by video, never bought; the item is granted only when the gold was
// actually taken. A refused purchase shakes and reddens the item's price, with the buy-fail sound.
#pragma once
#include <string>

namespace engine {
class GameObject;
}
namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::UI::ShopPurchase {

enum class Result { Bought, Refused, TriedByAd };

// Takes the price and grants the item's inventory key; hides the item's "layer_lock" when bought, shows
// the refusal when the balance after reservations is short.
Result Buy(Vorlo::ItemListReader& reader, const std::string& id, engine::GameObject* item);
void ShowRefusal(engine::GameObject* item);
// Shows "layer_lock" (and the price inside it) or "layer_try" on an item.
void ShowLock(engine::GameObject* item, bool locked, bool tryByAd);

}  // namespace Wreckfall::UI::ShopPurchase
