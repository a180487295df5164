// The local push messaging stand-in: the kept registration token, the inbox folder and the hand-over to
// the main thread.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/services/local_push_service.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the main thread's queue until `done` holds, for up to five seconds of real time.
bool PumpUntil(const std::function<bool()>& done) {
  // The steady clock keeps the limit independent of changes to the wall clock.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    MainThreadQueue::RunPending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A last look, so a condition that another thread made true during the final sleep still counts.
  return done();
}

// Subscribes, runs the main thread's queue until the handler has stored a token, then
// unsubscribes. If none comes within the time limit the result is empty, so callers check its
// length.
std::string Token(LocalPushService& service) {
  std::string token;
  uint64_t id = service.SubscribeTokenReceived(
      [&](PushMessaging*, const TokenReceivedEventArgs& e) { token = e.Token; });
  PumpUntil([&] { return !token.empty(); });
  // The handler holds a reference to the local token and the service lives on after this call, so
  // the handler has to go before the return.
  service.Unsubscribe(id);
  return token;
}

// Written aside and renamed, as the inbox asks, so the worker never sees half a file.
void WriteFile(const fs::path& path, const std::string& text) {
  // The suffix goes after the full name, so "x.json" becomes "x.json.part", which a scan for
  // *.json passes over.
  const fs::path aside = path.string() + ".part";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the rename.
  std::ofstream(aside, std::ios::binary) << text;
  fs::rename(aside, path);
}

// Gives each test its own directory and a mark in the log. The main thread's queue is shared by
// the whole process, so it is emptied on both sides of a test.
class LocalPushTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Runs leftovers before the mark is taken, so log lines they write do not count as this
    // test's.
    MainThreadQueue::RunPending();
    logStart_ = Log::NextSequence();
  }
  void TearDown() override { MainThreadQueue::RunPending(); }

  std::vector<std::string> LogLines() const {
    uint64_t next = 0;
    return Log::Since(logStart_, &next);
  }

  TempDir dir_{"velvetine-push"};
  uint64_t logStart_ = 0;
};

TEST_F(LocalPushTest, TheTokenIsMadeOnceKeptPrivateAndNeverLogged) {
  std::string first;
  {
    // The inner scope ends this service before the next one starts on the same directory, which
    // plays the part of a relaunch.
    LocalPushService service(dir_.Path());
    first = Token(service);
  }
  // Stops here if no token came: the log search below would find an empty text in any line.
  ASSERT_EQ(first.size(), 64u);
  const fs::path file = fs::path(dir_.Path()) / "push" / "token";
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask keeps only the permission bits; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  LocalPushService again(dir_.Path());
  EXPECT_EQ(Token(again), first) << "a later launch keeps the token";
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(first), std::string::npos) << line;

  // A damaged token file is replaced by a new token rather than handing out the damage.
  WriteFile(file, "not a token\n");
  LocalPushService repaired(dir_.Path());
  const std::string fresh = Token(repaired);
  EXPECT_EQ(fresh.size(), 64u);
  EXPECT_NE(fresh, first);
}

TEST_F(LocalPushTest, EveryHandlerHearsTheTokenOnceUntilItIsSentAgain) {
  LocalPushService service(dir_.Path());
  int early = 0, late = 0;
  service.SubscribeTokenReceived([&](PushMessaging*, const TokenReceivedEventArgs&) { ++early; });
  // The first handler must have heard the token before the second subscribes, or the second would
  // not be a latecomer.
  ASSERT_TRUE(PumpUntil([&] { return early == 1; }));
  service.SubscribeTokenReceived([&](PushMessaging*, const TokenReceivedEventArgs&) { ++late; });
  ASSERT_TRUE(PumpUntil([&] { return late == 1; }));
  EXPECT_EQ(early, 1) << "a later subscriber does not make the first hear it twice";
  // Both counts are checked with no queue run in between, so the handlers have to be called inside
  // this call.
  service.SendTokenAgain();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 2);
}

TEST_F(LocalPushTest, InboxFilesArriveInNameOrderAndBadOnesAreSetAside) {
  LocalPushService service(dir_.Path());
  const fs::path inbox = service.InboxDir();
  ASSERT_TRUE(service.ScanNow(5));  // the worker has made the inbox
  struct Bad {
    const char* name;
    std::string text;
  };
  // Each row breaks one rule, and the names b to g sort between the two good files, so a bad file
  // must not stop the ones after it. The body of g-huge alone is kMaxMessageBytes long, so the
  // JSON around it takes the file over that size.
  const std::vector<Bad> bad = {
      {"b-not-json.json", "{\"from\": "},
      {"c-array.json", "[1, 2]"},
      {"d-no-sender.json", "{\"body\": \"hello\"}"},
      {"e-empty-sender.json", "{\"from\": \"\"}"},
      {"f-number-body.json", "{\"from\": \"x\", \"body\": 5}"},
      {"g-huge.json",
       "{\"from\": \"x\", \"body\": \"" + std::string(LocalPushService::kMaxMessageBytes, 'a') + "\"}"},
  };
  for (const Bad& b : bad) WriteFile(inbox / b.name, b.text);
  // Written before a-first, so the order of writing is the reverse of the name order expected
  // below.
  WriteFile(inbox / "z-last.json", R"({"from": "Zoe", "body": "second"})");
  WriteFile(inbox / "a-first.json", R"({"from": "Ann", "body": "first", "id": "m1"})");
  WriteFile(inbox / "half-written.json.part", R"({"from": "Nobody"})");

  std::vector<PushMessage> got;
  service.SubscribeMessageReceived([&](PushMessaging* sender, const MessageReceivedEventArgs& e) {
    EXPECT_EQ(sender, &service);
    got.push_back(e.Message);
  });
  ASSERT_TRUE(service.ScanNow(5));
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 2; }));
  // The wait ends at two messages; this extra run brings out a wrongly accepted third one before
  // the exact count is checked.
  MainThreadQueue::RunPending();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].From, "Ann");
  EXPECT_EQ(got[0].Body, "first");
  EXPECT_EQ(got[0].MessageId, "m1");
  EXPECT_EQ(got[1].From, "Zoe");

  EXPECT_FALSE(fs::exists(inbox / "a-first.json")) << "a read message is not read again";
  EXPECT_TRUE(fs::exists(inbox / "half-written.json.part")) << "only *.json files are read";
  for (const Bad& b : bad) {
    EXPECT_TRUE(fs::exists(inbox / "rejected" / b.name)) << b.name;
    bool logged = false;
    for (const std::string& line : LogLines()) logged |= line.find(b.name) != std::string::npos;
    EXPECT_TRUE(logged) << b.name;
  }
}

TEST_F(LocalPushTest, MessagesWaitForTheFirstListenerAndStopAfterUnsubscribing) {
  LocalPushService service(dir_.Path());
  std::string error;
  ASSERT_TRUE(service.Drop({"Early bird", "", ""}, &error)) << error;
  ASSERT_TRUE(service.ScanNow(5));
  // Nobody is listening yet, so this scan and queue run must keep the message instead of using it
  // up.
  MainThreadQueue::RunPending();

  std::vector<std::string> senders;
  uint64_t id = service.SubscribeMessageReceived(
      [&](PushMessaging*, const MessageReceivedEventArgs& e) { senders.push_back(e.Message.From); });
  EXPECT_TRUE(senders.empty()) << "never inside the subscribing call";
  ASSERT_TRUE(PumpUntil([&] { return senders.size() == 1; }));
  EXPECT_EQ(senders[0], "Early bird");

  service.Unsubscribe(id);
  ASSERT_TRUE(service.Drop({"Too late", "", ""}, &error)) << error;
  ASSERT_TRUE(service.ScanNow(5));
  // The scan has finished, so a message still meant for the removed handler would arrive in this
  // run.
  MainThreadQueue::RunPending();
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(LocalPushTest, WorkLeftForTheMainThreadIsDroppedWithTheService) {
  int heard = 0;
  {
    LocalPushService service(dir_.Path());
    service.SubscribeMessageReceived([&](PushMessaging*, const MessageReceivedEventArgs&) { ++heard; });
    std::string error;
    ASSERT_TRUE(service.Drop({"Ghost", "", ""}, &error)) << error;
    // The queue is not run inside this scope, so the hand-over is still waiting when the service
    // is destroyed.
    ASSERT_TRUE(service.ScanNow(5));
  }
  // If that work were still queued, it would now call into a destroyed service.
  MainThreadQueue::RunPending();
  EXPECT_EQ(heard, 0);
}

}  // namespace
