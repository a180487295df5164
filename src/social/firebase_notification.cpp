#include "social/firebase_notification.h"

#include <string>

#include "platform/engine/registry.h"
#include "platform/log/log.h"

REGISTER_TYPE(FirebaseNotification) {}

void FirebaseNotification::Start() {
  client_ = PushMessaging::Find();
  if (!client_) {
    Log::Write("Push messages: this run has no messaging client, so none will arrive");
    return;
  }
  tokenSubscription_ = client_->SubscribeTokenReceived(
      [this](PushMessaging* sender, const TokenReceivedEventArgs& e) { OnTokenReceived(sender, e); });
  messageSubscription_ = client_->SubscribeMessageReceived(
      [this](PushMessaging* sender, const MessageReceivedEventArgs& e) { OnMessageReceived(sender, e); });
}

void FirebaseNotification::OnDestroy() {
  // The client may outlive the scene: it must not call into a destroyed component.
  if (client_ && PushMessaging::Find() == client_) {
    client_->Unsubscribe(tokenSubscription_);
    client_->Unsubscribe(messageSubscription_);
  }
  client_ = nullptr;
}

void FirebaseNotification::OnTokenReceived(PushMessaging* sender, const TokenReceivedEventArgs& token) {
  Log::Write("Received Registration Token");
}

void FirebaseNotification::OnMessageReceived(PushMessaging* sender, const MessageReceivedEventArgs& e) {
  // The sender comes from outside: a line break in it must not forge further log lines.
  std::string from = e.Message.From;
  for (char& c : from)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  Log::Write("Received a new message from: " + from);
}
