// Registers the game for push messages: notes in the log that the registration token arrived (never the
// token itself) and, for every message, who sent it. Nothing is shown to the player.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/services/push_messaging.h"

class FirebaseNotification : public Component {
 public:
  // Subscribes OnTokenReceived, then OnMessageReceived, to the installed messaging client.
  void Start() override;
  void OnDestroy() override;

  // Logs that a registration token was received.
  void OnTokenReceived(PushMessaging* sender, const TokenReceivedEventArgs& token);
  // Logs "Received a new message from: " and the message's sender.
  void OnMessageReceived(PushMessaging* sender, const MessageReceivedEventArgs& e);

 private:
  PushMessaging* client_ = nullptr;
  uint64_t tokenSubscription_ = 0;
  uint64_t messageSubscription_ = 0;
};
