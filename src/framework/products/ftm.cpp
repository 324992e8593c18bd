#include "framework/products/ftm.h"

#include "framework/configuration/product_configuration.h"
#include "framework/messaging/message_queue.h"

namespace Vorlo::FTM {

void PlaceGameProductOrder(const Product& product) {
  if (!product.price) return;
  // The order keeps its own copy of the rewards: a price may call back after the caller's product is gone.
  product.price->ChargePrice([rewards = product.rewards](bool paid) {
    if (!paid) {
      MessageQueue::PushMessage(gameProductMessageChannel, "Failed");
      return;
    }
    for (const auto& reward : rewards)
      if (reward) reward->PayReward();
    MessageQueue::PushMessage(gameProductMessageChannel, "Succeeded");
  });
}

void PlaceGameProductOrder(int productIndex) {
  const auto& products = Configuration::ProductConfiguration::gameProducts();
  if (productIndex < 0 || static_cast<size_t>(productIndex) >= products.size()) return;
  PlaceGameProductOrder(products[static_cast<size_t>(productIndex)]);
}

}  // namespace Vorlo::FTM
