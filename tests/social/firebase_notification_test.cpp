// Push registration: one log line for the token (without it) and exactly one per message.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/local_push_service.h"
#include "social/firebase_notification.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the notification component against a local push service on a temporary directory and judges
// it by the log alone. Tests drop a message, alternate service scans with frames until the
// expected line appears, then count lines written since SetUp.
class FirebaseNotificationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "velvetine-fcm-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Taken before the component exists, so its token line is counted while lines from earlier
    // tests are not.
    logStart_ = Log::NextSequence();
    service_ = std::make_unique<LocalPushService>(dir_);
    PushMessaging::Install(service_.get());
    LoadScene([] { GameObject::Create("FirebaseNotification")->AddComponent<FirebaseNotification>(); });
  }
  void TearDown() override {
    // Undoes SetUp from the top: the scene ends first, then the service is uninstalled, destroyed,
    // and its directory removed.
    EngineTest::TearDown();
    PushMessaging::Install(nullptr);
    service_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Frames until a log line containing `text` has been written, or about five seconds of real time.
  bool FramesUntilLogged(const std::string& text) {
    // 500 rounds with a 0.01 scan each give the five seconds.
    for (int i = 0; i < 500; ++i) {
      if (Count(text) > 0) return true;
      service_->ScanNow(0.01);
      Frame();
    }
    return false;
  }
  int Count(const std::string& text) const {
    uint64_t next = 0;
    int n = 0;
    // Adds one per matching line, not per occurrence, so a line holding the text twice counts
    // once.
    for (const std::string& line : Log::Since(logStart_, &next)) n += line.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> Lines() const {
    uint64_t next = 0;
    return Log::Since(logStart_, &next);
  }

  std::string dir_;
  uint64_t logStart_ = 0;
  std::unique_ptr<LocalPushService> service_;
};

TEST_F(FirebaseNotificationTest, TheTokenIsNotedWithoutBeingWritten) {
  ASSERT_TRUE(FramesUntilLogged("Received Registration Token"));
  std::string token;
  service_->SubscribeTokenReceived([&](PushMessaging*, const TokenReceivedEventArgs& e) { token = e.Token; });
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(token.empty());
  for (const std::string& line : Lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(FirebaseNotificationTest, EachMessageGivesExactlyOneLineNamingItsSender) {
  std::string error;
  ASSERT_TRUE(service_->Drop({"Velvetine team", "New dresses are in!", ""}, &error)) << error;
  ASSERT_TRUE(FramesUntilLogged("Received a new message from: Velvetine team"));
  // Extra frames give a repeated delivery the chance to show up before the count.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Count("Received a new message from: "), 1);

  // A line break in the sender cannot forge a second line.
  ASSERT_TRUE(service_->Drop({"Eve\nReceived a new message from: Mallory", "", ""}, &error)) << error;
  ASSERT_TRUE(FramesUntilLogged("Eve"));
  // One line from the first message and one from this; a sender that broke the line would make
  // three.
  EXPECT_EQ(Count("Received a new message from: "), 2);
  EXPECT_EQ(Count("Received a new message from: Eve Received a new message from: Mallory"), 1);
}

TEST_F(FirebaseNotificationTest, NoMessageReachesTheComponentAfterItIsGone) {
  ASSERT_TRUE(FramesUntilLogged("Received Registration Token"));
  Engine::Reset();
  std::string error;
  ASSERT_TRUE(service_->Drop({"After the end", "", ""}, &error)) << error;
  // The scan has to succeed, or the zero count below would prove nothing.
  ASSERT_TRUE(service_->ScanNow(5));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Count("After the end"), 0);
}

}  // namespace
