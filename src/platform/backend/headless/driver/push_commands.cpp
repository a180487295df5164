// push token, push message SENDER [BODY]: feed the game's push messaging the way the messaging service
// would, through the same inbox a tester drops files into.
#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/services/local_push_service.h"

namespace {

constexpr const char* kForm = "push token  or  push message SENDER [BODY]";
// Real time the worker gets to read the inbox; it looks every quarter second on its own.
constexpr double kScanSeconds = 5;

LocalPushService& Service() {
  auto* service = dynamic_cast<LocalPushService*>(PushMessaging::Find());
  if (!service) throw DriverError("this run has no local push messaging service");
  return *service;
}

void Push(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 3, kForm);
  const std::string& sub = line.args[0].text;
  if (sub == "token") {
    RequireArgs(line, 1, 1, "push token");
    // The token itself stays out of the script's output, as it stays out of the log.
    Service().SendTokenAgain();
    d.Out() << "push token sent\n";
    return;
  }
  if (sub == "message") {
    RequireArgs(line, 2, 3, "push message SENDER [BODY]");
    PushMessage message;
    message.From = line.args[1].text;
    if (line.args.size() > 2) message.Body = line.args[2].text;
    if (message.From.empty()) throw DriverError("push message needs a sender");
    LocalPushService& service = Service();
    std::string error;
    if (!service.Drop(message, &error)) throw DriverError("push message: " + error);
    // Read by the worker now, handed to the game in the next frame.
    if (!service.ScanNow(kScanSeconds)) throw DriverError("push message: the inbox was not read in time");
    return;
  }
  throw DriverError(std::string("usage: ") + kForm);
}

}  // namespace

void RegisterPushCommands() {
  RegisterDriverCommand("push", Push);
}
