// This machine's push messaging: a registration token made once and kept in the data folder, and an inbox
// folder that a tester or another program feeds. Each message is a small JSON file dropped into
// <data>/push/inbox:
//
//     {"from": "Velvetine team", "body": "New dresses are in!", "id": "spring-1"}
//
// ("from" is required, "body" and "id" are optional texts). Write the file under another name first and
// rename it to *.json, so that it is never read half written. A worker thread reads the inbox, deletes each
// file it read, moves files it cannot read to <data>/push/inbox/rejected with a log line, and hands the
// messages to the main thread in the order of their file names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/services/push_messaging.h"

class LocalPushService : public PushMessaging {
 public:
  // Largest inbox file read; larger ones are rejected.
  static constexpr size_t kMaxMessageBytes = 16 * 1024;
  // How often the worker looks into the inbox on its own.
  static constexpr int kPollMilliseconds = 250;

  // `dataDir`: the game's data folder, where push/token and push/inbox live. Starts the worker.
  explicit LocalPushService(std::string dataDir);
  // Stops the worker; work it had handed to the main thread and not yet run is dropped.
  ~LocalPushService() override;
  LocalPushService(const LocalPushService&) = delete;
  LocalPushService& operator=(const LocalPushService&) = delete;

  uint64_t SubscribeTokenReceived(TokenHandler handler) override;
  uint64_t SubscribeMessageReceived(MessageHandler handler) override;
  void Unsubscribe(uint64_t subscription) override;

  // The folder the messages are dropped into.
  std::string InboxDir() const;

  // Any thread: drops a message into the inbox as a tester would (written aside, then renamed); false with
  // the reason in `error` when the file cannot be written.
  bool Drop(const PushMessage& message, std::string* error);
  // Any thread: makes the worker read the inbox now and waits, up to `seconds` of real time, until it has
  // read it and handed what it found to the main thread. False on timeout.
  bool ScanNow(double seconds);
  // Main thread: hands the token to every token handler again (as the messaging client does when it
  // refreshes). Nothing when no token handler listens.
  void SendTokenAgain();

 private:
  struct Shared;
  void Deliver(const PushMessage& message);
  void DeliverToken();

  struct TokenListener {
    TokenHandler handler;
    bool sent = false;  // has the current token
  };

  std::shared_ptr<Shared> shared_;
  std::map<uint64_t, TokenListener> tokenHandlers_;
  std::map<uint64_t, MessageHandler> messageHandlers_;
  uint64_t nextSubscription_ = 1;
};
