/*
 * Pins down how MessageQueue treats its subscribers: the order of delivery, repeated
 * subscriptions, calls made from inside a delivery, and receivers that throw or are destroyed.
 * Receivers in a test write into one shared list, so a single comparison shows who heard what and
 * in which order.
 */
#include <algorithm>
#include <memory>

#include "framework/framework_fixture.h"
#include "framework/messaging/message_queue.h"

namespace {

using Vorlo::MessageQueue;
using wftest::RecordingReceiver;
using Heard = std::vector<std::string>;

class MessageQueueTest : public wftest::FrameworkTest {};

TEST_F(MessageQueueTest, DeliveryOrderAndFailureRemoval) {
  Heard heard;
  RecordingReceiver a("A", &heard), b("B", &heard), c("C", &heard);
  // B records the message before it throws, so it still appears for "one". The failure must
  // neither stop delivery to C nor leave B subscribed for "two".
  b.fail = true;
  for (auto* r : {&a, &b, &c}) MessageQueue::Subscribe("ch", r);
  MessageQueue::PushMessage("ch", "one");
  EXPECT_EQ(heard, (Heard{"A:one", "B:one", "C:one"}));
  EXPECT_EQ(CountLogged("Cannot update some instance of IMessageListener. Removing it from the queue. "
                        "Error Message: B broke"),
            1u);
  heard.clear();
  MessageQueue::PushMessage("ch", "two");
  EXPECT_EQ(heard, (Heard{"A:two", "C:two"}));
  EXPECT_EQ(MessageQueue::SubscriberCount("ch"), 2);
}

TEST_F(MessageQueueTest, TwiceSubscribedHearsTwiceBlankMessagesNeverArrive) {
  Heard heard;
  RecordingReceiver a("A", &heard);
  MessageQueue::Subscribe("ch", &a);
  // Subscriptions are not merged: each one gives its own delivery.
  MessageQueue::Subscribe("ch", &a);
  MessageQueue::Subscribe("   ", &a);  // ignored
  MessageQueue::PushMessage("ch", "x");
  EXPECT_EQ(heard, (Heard{"A:x", "A:x"}));
  heard.clear();
  // White space alone counts as blank, a tab included. The two pushes after the loop have a real
  // message but reach no subscriber on their channels.
  for (const char* blank : {"", " ", "\t"}) MessageQueue::PushMessage("ch", blank);
  MessageQueue::PushMessage("", "x");
  MessageQueue::PushMessage("other", "x");
  EXPECT_TRUE(heard.empty());
}

TEST_F(MessageQueueTest, SubscribingOrPushingDuringDelivery) {
  Heard heard;
  RecordingReceiver a("A", &heard), d("D", &heard);
  bool subscribed = false;
  int echoes = 0;
  a.onMessage = [&](const std::string&, const std::string& m) {
    if (!subscribed) { subscribed = true; MessageQueue::Subscribe("ch", &d); }
    // The counter stops the receiver from echoing more than once.
    if (m == "first" && echoes++ == 0) MessageQueue::PushMessage("ch", "echo");  // re-entrant, stays finite
  };
  MessageQueue::Subscribe("ch", &a);
  MessageQueue::PushMessage("ch", "first");
  // D joined during "first" and hears only what is pushed after it joined; A is being called while its
  // echo goes out, so only D hears the echo.
  EXPECT_EQ(heard, (Heard{"A:first", "D:echo"}));
  heard.clear();
  MessageQueue::PushMessage("ch", "second");
  // Only the number of deliveries and D's presence are checked; the order of A and D after the
  // nested push is left open.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "D:second"), heard.end());
}

TEST_F(MessageQueueTest, DestroyedReceiversAreDroppedSilently) {
  Heard heard;
  RecordingReceiver a("A", &heard);
  auto gone = std::make_unique<RecordingReceiver>("Gone", &heard);
  MessageQueue::Subscribe("ch", gone.get());
  MessageQueue::Subscribe("ch", &a);
  // Destroyed while still subscribed. Unlike a receiver that throws, it must vanish from the queue
  // without a warning, and the one behind it must still be served.
  gone.reset();
  warnings.clear();
  MessageQueue::PushMessage("ch", "x");
  EXPECT_EQ(heard, (Heard{"A:x"}));
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(MessageQueue::SubscriberCount("ch"), 1);
}

}  // namespace
