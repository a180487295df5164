// The worker owns every file of the push folder; the main thread only keeps the handlers and hands out
// what the worker posted. Work posted to the main thread finds the service through `owner`, which the
// destructor clears on the main thread, so nothing runs against a service that is gone.
#include "platform/services/local_push_service.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/replace_file.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kTokenBytes = 32;

// Takes exactly 64 hex digits in either case. A missing or empty token file gives an empty text,
// which fails on length and makes ObtainToken create a new token. The cast matters because
// isxdigit is undefined for negative char values.
bool IsToken(const std::string& text) {
  return text.size() == kTokenBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

// Each byte becomes two digits, high half first (0x3c gives "3c"), so 32 bytes make the 64
// characters IsToken expects.
std::string NewToken() {
  std::random_device entropy;
  static const char* kHex = "0123456789abcdef";
  std::string token;
  for (size_t i = 0; i < kTokenBytes; ++i) {
    unsigned byte = entropy() & 0xffu;
    token += kHex[byte >> 4];
    token += kHex[byte & 0xf];
  }
  return token;
}

// The text of a field that must be a text when present; false when it is something else.
bool OptionalText(const nlohmann::json& doc, const char* field, std::string* out) {
  auto it = doc.find(field);
  // A missing field and an explicit null count the same: `out` keeps what it held, the empty text
  // for a fresh PushMessage.
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}

}  // namespace

// State held jointly by the service and the worker thread. `mutex` guards `stop`, the two scan
// counters and `token`; the paths are set before the worker starts and only read afterwards, so
// they need no lock.
struct LocalPushService::Shared {
  fs::path pushDir, inboxDir, rejectedDir, tokenFile;

  std::mutex mutex;
  // Serves both directions: the worker sleeps on it until a request or stop, and ScanNow callers
  // sleep on it until their scan is done. That is why every signal is a notify_all.
  std::condition_variable wake;
  bool stop = false;
  // Scan requests are numbered: this is the last number given out, and `scanDone` the highest one
  // a finished scan has covered.
  uint64_t scanRequested = 0;
  uint64_t scanDone = 0;
  std::string token;  // empty until the worker has it
  // Atomic because Drop may run on any thread and does not take the mutex.
  std::atomic<uint64_t> dropped{0};

  // Main thread only.
  LocalPushService* owner = nullptr;
  std::vector<PushMessage> undelivered;

  std::thread worker;

  void Run();
  void Scan();
  void ObtainToken();
  bool ReadMessage(const fs::path& file, PushMessage* message, std::string* reason);
  void Reject(const fs::path& file, const std::string& reason);
  // Hands work to the main thread, where it runs only while the service still stands.
  void PostToService(std::function<void(LocalPushService&)> work);

  // Weak, since a strong pointer to itself would keep this object alive for good.
  std::weak_ptr<Shared> self;
};

void LocalPushService::Shared::PostToService(std::function<void(LocalPushService&)> work) {
  // The queued work holds only a weak pointer, so a waiting entry does not prolong the life of
  // Shared. `owner` is checked when the work runs, not when it is posted.
  MainThreadQueue::Post([weak = self, work = std::move(work)] {
    if (auto s = weak.lock())
      if (s->owner) work(*s->owner);
  });
}

void LocalPushService::Shared::Run() {
  std::error_code ec;
  fs::create_directories(inboxDir, ec);
  if (ec) Log::Write("Push messages: cannot create the inbox " + inboxDir.string() + ": " + ec.message());
  ObtainToken();
  std::unique_lock<std::mutex> lock(mutex);
  while (!stop) {
    // Read before the scan, so a request made during it is not taken as answered. With target 3
    // and a ScanNow raising the counter to 4 meanwhile, scanDone becomes 3, the wait below ends at
    // once and another scan follows.
    const uint64_t target = scanRequested;
    // Scanning without the lock keeps file work from blocking threads that need the token or ask
    // for a scan.
    lock.unlock();
    Scan();
    lock.lock();
    scanDone = std::max(scanDone, target);
    wake.notify_all();
    wake.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds),
                  [&] { return stop || scanRequested > target; });
  }
}

void LocalPushService::Shared::ObtainToken() {
  std::string token;
  {
    // The inner scope closes the file before ReplaceFile may put a new one in its place.
    std::ifstream in(tokenFile);
    if (in) std::getline(in, token);
  }
  if (!IsToken(token)) {
    token = NewToken();
    std::string error;
    if (!ReplaceFile(tokenFile.string(), token + "\n", &error, {.ownerOnly = true}))
      Log::Write("Push messages: the registration token cannot be kept (" + error +
                 "); this run uses a new one and the next will make another");
  }
  {
    // Stored before the post below, because DeliverToken reads it from here and does nothing while
    // it is empty.
    std::lock_guard<std::mutex> lock(mutex);
    this->token = token;
  }
  PostToService([](LocalPushService& service) { service.DeliverToken(); });
}

bool LocalPushService::Shared::ReadMessage(const fs::path& file, PushMessage* message, std::string* reason) {
  std::error_code ec;
  // Checked before reading, so an oversized file is never loaded; one of exactly kMaxMessageBytes
  // still passes.
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    *reason = "cannot be read";
    return false;
  }
  if (size > kMaxMessageBytes) {
    *reason = "is larger than " + std::to_string(kMaxMessageBytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open ends here. An empty file gets through and is turned away below, since empty text
  // is not JSON.
  if (!in.good() && !in.eof()) {
    *reason = "cannot be read";
    return false;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value; a parse exception
  // escaping the worker thread would end the program.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *reason = "is not a JSON object";
    return false;
  }
  auto from = doc.find("from");
  if (from == doc.end() || !from->is_string() || from->get<std::string>().empty()) {
    *reason = "has no sender (a non-empty text \"from\")";
    return false;
  }
  message->From = from->get<std::string>();
  if (!OptionalText(doc, "body", &message->Body) || !OptionalText(doc, "id", &message->MessageId)) {
    *reason = "has a \"body\" or \"id\" that is not a text";
    return false;
  }
  return true;
}

void LocalPushService::Shared::Reject(const fs::path& file, const std::string& reason) {
  std::error_code ec;
  fs::create_directories(rejectedDir, ec);
  // The scan does not descend into folders, so a file moved here is not read again. If the move
  // fails, also for want of the folder, deletion is tried so that the file does not return at the
  // next look.
  fs::rename(file, rejectedDir / file.filename(), ec);
  if (ec) fs::remove(file, ec);
  Log::Write("Push messages: " + file.filename().string() + " " + reason + "; moved to " +
             rejectedDir.string());
}

void LocalPushService::Shared::Scan() {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(inboxDir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() == ".json" && it->is_regular_file(ec)) files.push_back(p);
  }
  // All paths are gathered before any file is moved or deleted; directory order is unspecified, so
  // the sort alone gives the delivery order.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    PushMessage message;
    std::string reason;
    if (!ReadMessage(file, &message, &reason)) {
      Reject(file, reason);
      continue;
    }
    // Deleted before it is handed on. A file that is already gone sets no error and its message is
    // still delivered.
    fs::remove(file, ec);
    if (ec) {
      // Left in place it would arrive again at every look: give up on it loudly instead.
      Reject(file, "cannot be removed after reading (" + ec.message() + ")");
      continue;
    }
    PostToService([message](LocalPushService& service) { service.Deliver(message); });
  }
}

// The worker starts last, once every path and `self` are set. Its lambda holds its own shared
// pointer, so Shared outlasts the thread's run.
LocalPushService::LocalPushService(std::string dataDir) : shared_(std::make_shared<Shared>()) {
  shared_->self = shared_;
  shared_->owner = this;
  shared_->pushDir = fs::path(dataDir) / "push";
  shared_->inboxDir = shared_->pushDir / "inbox";
  shared_->rejectedDir = shared_->inboxDir / "rejected";
  shared_->tokenFile = shared_->pushDir / "token";
  Log::Write("Push messages: JSON files dropped into " + shared_->inboxDir.string() + " arrive in the game");
  shared_->worker = std::thread([s = shared_] { s->Run(); });
}

LocalPushService::~LocalPushService() {
  // Cleared first, so work already queued, or posted by a scan still finishing, finds no service.
  // `stop` is then set under the mutex so the worker cannot miss it between testing its condition
  // and falling asleep; the join waits out a running scan.
  shared_->owner = nullptr;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  if (shared_->worker.joinable()) shared_->worker.join();
}

std::string LocalPushService::InboxDir() const {
  return shared_->inboxDir.string();
}

uint64_t LocalPushService::SubscribeTokenReceived(TokenHandler handler) {
  // Both kinds of handler draw from one counter, so a number is in at most one map and Unsubscribe
  // can simply erase it from both.
  const uint64_t id = nextSubscription_++;
  tokenHandlers_[id] = {std::move(handler), false};
  // Known already: the new handler hears it on the next frame, like one that subscribed earlier.
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    known = !shared_->token.empty();
  }
  if (known) shared_->PostToService([](LocalPushService& service) { service.DeliverToken(); });
  return id;
}

uint64_t LocalPushService::SubscribeMessageReceived(MessageHandler handler) {
  const uint64_t id = nextSubscription_++;
  messageHandlers_[id] = std::move(handler);
  if (!shared_->undelivered.empty())
    shared_->PostToService([](LocalPushService& service) {
      std::vector<PushMessage> waiting;
      // Emptied before delivering: if the handler has been removed by then, Deliver appends to
      // `undelivered` again, which must not be the list being walked.
      waiting.swap(service.shared_->undelivered);
      for (const PushMessage& m : waiting) service.Deliver(m);
    });
  return id;
}

void LocalPushService::Unsubscribe(uint64_t subscription) {
  tokenHandlers_.erase(subscription);
  messageHandlers_.erase(subscription);
}

bool LocalPushService::Drop(const PushMessage& message, std::string* error) {
  nlohmann::json doc = {{"from", message.From}, {"body", message.Body}};
  if (!message.MessageId.empty()) doc["id"] = message.MessageId;
  std::error_code ec;
  // The worker may not have made the folder yet. A failure here surfaces as a failed write below.
  fs::create_directories(shared_->inboxDir, ec);
  const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  char name[64];
  // Zero padding makes name order follow time, then count: two drops in one millisecond end in
  // -000000 and -000001 and are read in that order.
  std::snprintf(name, sizeof name, "drop-%013lld-%06llu", static_cast<long long>(stamp),
                static_cast<unsigned long long>(shared_->dropped++));
  // The inbox reads only *.json files, so the message is never seen half written.
  if (!ReplaceFile((shared_->inboxDir / (std::string(name) + ".json")).string(), doc.dump(), error)) {
    *error = "cannot put the message into " + shared_->inboxDir.string() + ": " + *error;
    return false;
  }
  return true;
}

bool LocalPushService::ScanNow(double seconds) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // Takes the next request number. One scan can answer several: if 5 and 6 are both waiting, it
  // sets scanDone to 6, hence the >= below. Success means the messages are posted, so handlers on
  // the main thread run only later.
  const uint64_t target = ++shared_->scanRequested;
  shared_->wake.notify_all();
  return shared_->wake.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return shared_->scanDone >= target; });
}

void LocalPushService::SendTokenAgain() {
  for (auto& [id, entry] : tokenHandlers_) entry.sent = false;
  DeliverToken();
}

void LocalPushService::DeliverToken() {
  TokenReceivedEventArgs args;
  {
    // The lock covers just the copy; a handler that subscribes another token handler takes the
    // same mutex and would deadlock if it were still held.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    args.Token = shared_->token;
  }
  if (args.Token.empty()) return;
  // A handler may unsubscribe others while it runs: walk a copy of the numbers.
  std::vector<uint64_t> ids;
  for (auto& [id, entry] : tokenHandlers_) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = tokenHandlers_.find(id);
    if (it == tokenHandlers_.end() || it->second.sent) continue;
    // Marked before the call, so a second queued delivery skips this handler. The handler is
    // copied because it may unsubscribe itself, destroying the map entry while it runs.
    it->second.sent = true;
    TokenHandler handler = it->second.handler;
    handler(this, args);
  }
}

void LocalPushService::Deliver(const PushMessage& message) {
  if (messageHandlers_.empty()) {
    shared_->undelivered.push_back(message);
    return;
  }
  MessageReceivedEventArgs args{message};
  // Works on copies so handlers may subscribe or unsubscribe freely. Unlike in DeliverToken, one
  // removed during the loop still gets this message.
  std::vector<MessageHandler> handlers;
  for (auto& [id, handler] : messageHandlers_) handlers.push_back(handler);
  for (auto& handler : handlers) handler(this, args);
}
