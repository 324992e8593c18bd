// A text label that shows a currency balance and refreshes whenever its channel speaks. It subscribes each
// time its object becomes active. The run-finance label derives from it and overrides the channel and
// the amount.
// Template fields: "coinName" (default "gold"), "coinLabel" (an object with a text label; default: this one).
#pragma once
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/messaging/message_queue.h"

namespace engine {
class Text;
}

namespace Vorlo {

class CoinLabel : public engine::Component, public IMessageReceiver {
 public:
  WF_COMPONENT_NAME(CoinLabel)

  std::string coinName = "gold";
  engine::ObjectRef coinLabel;

  virtual std::string GetUpdateChannel();
  virtual int GetInWallet(const std::string& coinName);

  // Any message on the channel refreshes the label.
  void MessageArrives(const std::string& channel, const std::string& message) override;
  void Refresh();
  // The label written to (nullptr when there is none, or it has been destroyed).
  engine::Text* label() const;

  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Vorlo
