// Named string channels. Receivers subscribe to a channel and hear every later message on it, in
// subscription order; a receiver subscribed twice hears each message twice. A receiver that fails (throws)
// is logged and removed for good; one that has been destroyed is dropped silently. There is no unsubscribe.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Vorlo {

class IMessageReceiver {
 public:
  virtual void MessageArrives(const std::string& channel, const std::string& message) = 0;

  // Subscriptions watch this token, so a receiver that is destroyed is never called again.
  const std::shared_ptr<bool>& receiverLifeToken() const { return alive_; }

 protected:
  IMessageReceiver() = default;
  IMessageReceiver(const IMessageReceiver&) {}
  IMessageReceiver& operator=(const IMessageReceiver&) { return *this; }
  virtual ~IMessageReceiver() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class MessageQueue {
 public:
  // Appends the receiver to the channel's queue (blank channels and null receivers are ignored).
  static void Subscribe(std::string_view channel, IMessageReceiver* receiver);
  // Delivers to every entry present when the push starts; receivers subscribed meanwhile wait for the
  // next message. Blank channels and blank messages deliver nothing.
  static void PushMessage(std::string_view channel, std::string_view message);
  // Entries currently queued on the channel (destroyed receivers included until a push drops them).
  static int SubscriberCount(std::string_view channel);
};

}  // namespace Vorlo
