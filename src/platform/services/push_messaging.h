// Push messaging as the game's messaging client offers it: a registration token for this install and the
// messages sent to it. Handlers run on the main thread, never inside the call that subscribed them.
#pragma once

#include "platform/services/services.h"

#include <cstdint>
#include <functional>
#include <string>

// One message sent to this install.
struct PushMessage {
  std::string From;       // the sender
  std::string Body;       // the notification text, empty when the message carries none
  std::string MessageId;  // unique per message as the sender set it, empty when unknown
};

struct TokenReceivedEventArgs {
  std::string Token;  // the registration token: a credential, never written to the log
};

struct MessageReceivedEventArgs {
  PushMessage Message;
};

class PushMessaging {
 public:
  using TokenHandler = std::function<void(PushMessaging* sender, const TokenReceivedEventArgs& e)>;
  using MessageHandler = std::function<void(PushMessaging* sender, const MessageReceivedEventArgs& e)>;

  virtual ~PushMessaging() = default;

  // Main thread. The handler receives the registration token once it is known (and again when it is sent
  // anew); messages that arrived before anyone listened are handed to the first message handler. The
  // number returned removes the handler.
  virtual uint64_t SubscribeTokenReceived(TokenHandler handler) = 0;
  virtual uint64_t SubscribeMessageReceived(MessageHandler handler) = 0;
  // Main thread: removes a handler; unknown numbers are ignored.
  virtual void Unsubscribe(uint64_t subscription) = 0;

  // The installed client, or nullptr when this run has none.
  static PushMessaging* Find() { return Services::Find<PushMessaging>(); }
  // Installs `service` (not owned); nullptr removes it.
  static void Install(PushMessaging* service) { Services::Install(service); }
};
