// The MAC address the game reports and the gate of the diagnostic log viewer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/mac_address.h"
#include "social/find_mac_class.h"
#include "social/log_viewer_gate.h"
#include "support/game_state_fixture.h"

namespace {

class LogViewerGateTest : public GameStateTest {
 protected:
  void TearDown() override {
    MacAddressSource::Install(nullptr);
    GameStateTest::TearDown();
  }
};

TEST_F(LogViewerGateTest, NoAddressReadsAsTheNotFoundText) {
  MacAddressSource::Install(nullptr);
  EXPECT_EQ(FindMACClass::GetMACAddress(), "No find MACAddress");
  FixedMacAddress none(std::nullopt);
  MacAddressSource::Install(&none);
  EXPECT_EQ(FindMACClass::GetMACAddress(), "No find MACAddress");
  FixedMacAddress some("3C:22:FB:0A:11:7E");
  MacAddressSource::Install(&some);
  EXPECT_EQ(FindMACClass::GetMACAddress(), "3C:22:FB:0A:11:7E");
}

TEST_F(LogViewerGateTest, OpensForTheNamedDeviceOrForEveryoneWhenAllowed) {
  const std::string mine = "3C:22:FB:0A:11:7E";
  struct Case {
    std::optional<std::string> mac;
    const char* debugMac;  // nullptr: key missing
    const char* allUsers;
    bool allowed;
  };
  const Case cases[] = {
      {mine, nullptr, nullptr, false},                       // neither setting: never
      {mine, mine.c_str(), nullptr, true},                   // this device named
      {mine, "02:42:AC:11:00:02", "No", false},              // another device named
      {std::nullopt, nullptr, "Yes", true},                  // everyone, even without an address
      {mine, nullptr, "yes", false},                         // only "Yes" opens it to everyone
      {std::nullopt, "No find MACAddress", nullptr, false},  // no address matches nothing
      {mine, "", "", false},
  };
  for (const Case& c : cases) {
    MemoryPreferences prefs;
    PlayerPrefs::Install(&prefs);
    if (c.debugMac) prefs.SetString("DebugMac", c.debugMac);
    if (c.allUsers) prefs.SetString("AllUserCanDebug", c.allUsers);
    FixedMacAddress source(c.mac);
    MacAddressSource::Install(&source);
    EXPECT_EQ(LogViewerAllowed(), c.allowed)
        << "mac " << c.mac.value_or("none") << ", DebugMac " << (c.debugMac ? c.debugMac : "missing")
        << ", AllUserCanDebug " << (c.allUsers ? c.allUsers : "missing");
  }
  PlayerPrefs::Install(&Prefs());
}

}  // namespace
