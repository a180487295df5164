// The build's settings file: defaults, overrides, the derived configuration address and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

// Loads settings files and checks the values and the error text that come out. Write puts a file
// under the expected name into a scratch directory, and LoadSettings takes that directory, returns
// the settings and leaves the error empty on success. The directory name carries the process id,
// so test processes running at the same time do not share it. Installed settings are shared within
// the process, so teardown resets them.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velvetine_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Settings::Reset();
  }
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  void Write(const std::string& text) { std::ofstream(dir_ / Settings::kFileName) << text; }

  fs::path dir_;
};

TEST_F(SettingsTest, TheShippedFileMatchesTheDefaults) {
  // Starts filled, to show that a successful load clears it.
  std::string error = "unset";
  Settings s = LoadSettings(VELVETINE_SOURCE_DIR "/content", &error);
  EXPECT_EQ(error, "");
  Settings defaults;
  EXPECT_EQ(s.configHost, defaults.configHost);
  EXPECT_EQ(s.configUrl, "https://config.velvetine.example/appLumora/android");
  EXPECT_EQ(s.appVersion, "1.0.0");
  EXPECT_EQ(s.packageId, "com.velvetine.dressup");
  EXPECT_EQ(s.storeUrl, "https://play.google.com");
  EXPECT_EQ(s.shareMessage, defaults.shareMessage);
  EXPECT_EQ(s.contentDir, VELVETINE_SOURCE_DIR "/content");
}

TEST_F(SettingsTest, ValuesOverrideDefaultsAndTheConfigurationAddressFollowsTheHost) {
  // The host ends in a slash, which must be dropped or the derived address would hold two in a
  // row. The unknown key must be ignored without an error.
  Write(R"({"configHost": "https://127.0.0.1:8443/", "appVersion": "2.1.0", "unknown": 5})");
  std::string error;
  Settings s = LoadSettings(dir_.string(), &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.configHost, "https://127.0.0.1:8443");
  EXPECT_EQ(s.configUrl, "https://127.0.0.1:8443/appLumora/android");
  EXPECT_EQ(s.appVersion, "2.1.0");
  EXPECT_EQ(s.packageId, Settings().packageId);

  Settings::Install(s);
  EXPECT_EQ(Settings::Current().appVersion, "2.1.0");
  // Reset puts the defaults back instead of leaving no settings installed.
  Settings::Reset();
  EXPECT_EQ(Settings::Current().appVersion, Settings().appVersion);
}

TEST_F(SettingsTest, BadFilesGiveDefaultsAndAReason) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* reason;
  } cases[] = {
      {nullptr, "cannot read the settings file"},
      {"{not json", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {R"({"appVersion": 2})", "\"appVersion\" must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears the previous row's file, so that the row without text really has none; removing a
    // file that is not there is no error.
    fs::remove(dir_ / Settings::kFileName);
    if (c.text) Write(c.text);
    std::string error;
    Settings s = LoadSettings(dir_.string(), &error);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s.appVersion, Settings().appVersion);
  }
}

}  // namespace
