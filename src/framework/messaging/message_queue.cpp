/*
 * Delivers text messages synchronously to the receivers queued on a named channel. Subscribing
 * appends an entry made of a raw pointer and a weak life token. A push takes entries from the
 * front, calls those still alive and puts them back at the end, so dead and throwing receivers
 * drop out simply by not being returned. The channel map is shared by the whole process and
 * emptied by a process reset.
 */
#include "framework/messaging/message_queue.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

// The queue does not own its receivers. The raw pointer may dangle, so live() has to be asked
// before it is used.
struct Entry {
  IMessageReceiver* receiver;
  std::weak_ptr<bool> alive;
  // The token expires with the receiver, and its value turns false in the receiver's destructor.
  // Testing the value also covers a token kept alive by someone holding a copy of the shared
  // pointer.
  bool live() const {
    auto a = alive.lock();
    return receiver && a && *a;
  }
};

// Channel queues are never removed; std::map keeps a queue's address stable while others are added,
// which delivery relies on when a receiver subscribes to or pushes on another channel.
std::map<std::string, std::deque<Entry>, std::less<>>& Subscribers() {
  static std::map<std::string, std::deque<Entry>, std::less<>> subscribers;
  return subscribers;
}
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Subscribers().clear(); }), true);

std::deque<Entry>& QueueOf(std::string_view channel) {
  auto& subs = Subscribers();
  auto it = subs.find(channel);
  // The lookup works on the view itself through the transparent comparator; a string is built only
  // for a new channel.
  if (it == subs.end()) it = subs.emplace(std::string(channel), std::deque<Entry>{}).first;
  return it->second;
}

std::string ReceiverText(IMessageReceiver* receiver) {
  // Subscribe builds its log text before it rejects a null receiver, so null has to be handled
  // here.
  if (!receiver) return "null";
  const char* mangled = typeid(*receiver).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string type = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc and leaves freeing to the caller; freeing null
  // after a failure does nothing.
  std::free(demangled);
  if (auto* obj = dynamic_cast<engine::Object*>(receiver)) return obj->name() + " (" + type + ")";
  return type;
}

}  // namespace

void MessageQueue::Subscribe(std::string_view channel, IMessageReceiver* receiver) {
  if (Contemplator::VerboseEnabled())
    Contemplator::Verbose("Adding " + ReceiverText(receiver) + " to the channel " + std::string(channel),
                          LogTypes::INFO);
  if (Supporter::IsStrNull(channel) || !receiver) return;
  QueueOf(channel).push_back(Entry{receiver, receiver->receiverLifeToken()});
}

void MessageQueue::PushMessage(std::string_view channel, std::string_view message) {
  if (Supporter::IsStrNull(channel) || Supporter::IsStrNull(message)) return;
  std::deque<Entry>& queue = QueueOf(channel);
  size_t n = queue.size();
  if (Contemplator::VerboseEnabled())
    Contemplator::Verbose("Pushing " + std::string(message) + " to " + std::string(channel) + ". Calling " +
                              std::to_string(n) + " IMessageReceivers",
                          LogTypes::INFO);
  // Own copies, because a handler may change the text behind the views while later receivers still
  // wait for it.
  const std::string channelText(channel), messageText(message);
  // With A, B and C queued and B throwing, the three rounds leave C A, then A C. The emptiness
  // test is needed because a nested push from a handler can drop entries and leave fewer than n.
  for (size_t i = 0; i < n && !queue.empty(); ++i) {
    Entry entry = queue.front();
    // The entry is out of the queue while its handler runs, so a nested push on the same channel
    // does not reach it again through this entry.
    queue.pop_front();
    if (!entry.live()) continue;
    try {
      entry.receiver->MessageArrives(channelText, messageText);
    } catch (const std::exception& e) {
      Contemplator::W(std::string("Cannot update some instance of IMessageListener. Removing it from the queue. "
                                  "Error Message: ") + e.what());
      continue;
    } catch (...) {
      Contemplator::W("Cannot update some instance of IMessageListener. Removing it from the queue. "
                      "Error Message: unknown exception");
      continue;
    }
    // A receiver destroyed by its own handler is not put back.
    if (entry.live()) queue.push_back(entry);
  }
}

int MessageQueue::SubscriberCount(std::string_view channel) {
  // Looks up without QueueOf, so that asking about an unknown channel does not create one.
  auto& subs = Subscribers();
  auto it = subs.find(channel);
  return it == subs.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Vorlo
