// The daily bonus across two launches of the real game on one data folder, the device clock 24 hours
// apart: the first launch only notes the time, the second shows the popup, and collecting pays day 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The start-up of a launch with a network that cannot reach the configuration server: the player goes on
// with the stored (bundled) configuration, and the daily-reward object shows a second after home. The
// device clock runs on with the game's virtual time: the splash goes on after 0.4 s and the daily-reward
// object shows a second after home, so the bonus time stored is the launch clock plus one second.
const char* kStartUp = R"(clock "CLOCK"
wait 1.6
call APIManager.PlayOffline
wait 1.1
)";

class DailyBonusLaunches : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("velvetine_daily_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs one launch of the game with `script` after the start-up at `clock`; the exit status.
  int Launch(const std::string& clock, const std::string& script, bool fresh) {
    std::string startUp = kStartUp;
    startUp.replace(startUp.find("CLOCK"), 5, clock);
    const fs::path file = root_ / "launch.vts";
    std::ofstream(file) << startUp << script;
    const std::string cmd = "env SDL_AUDIODRIVER=dummy '" + std::string(VELVETINE_BINARY) +
                            "' --headless --config-url https://127.0.0.1:9/appLumora/android --data-dir '" +
                            (root_ / "data").string() + "'" + (fresh ? " --fresh" : "") + " --script '" +
                            file.string() + "' > '" + (root_ / "out.txt").string() + "' 2>&1 < /dev/null";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Output() const {
    std::ifstream in(root_ / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
};

TEST_F(DailyBonusLaunches, SecondLaunchADayLaterShowsTheBonus) {
  ASSERT_EQ(Launch("12/17/2024 5:35:07 PM", R"(expect DailyBonusManagment.DailyPopup.shown == false
expect pref text TargetDate == "12/17/2024 5:35:08 PM"
expect DailyBonusManagment.Coin.text == 100
expect DailyBonusManagment.Coinx2.text == 200
)",
                   true),
            0)
      << Output();
  ASSERT_EQ(Launch("12/18/2024 5:35:06 PM", R"(expect DailyBonusManagment.DailyPopup.shown == false
expect pref text TargetDate == "12/17/2024 5:35:08 PM"
)",
                   false),
            0)
      << Output();
  ASSERT_EQ(Launch("12/18/2024 5:35:07 PM", R"(expect DailyBonusManagment.DailyPopup.shown == true
expect pref text TargetDate == "12/18/2024 5:35:08 PM"
expect DailyBonusManagment.Diamond.text == 1
expect DailyBonusManagment.Diamondx2.text == 2
expect CoinManager.Coins == 500
tap DailyBonusManagment.DailyPopup/Card/CollectButton
expect CoinManager.Coins == 600
expect DiamondManager.Diamond == 21
expect pref int Totalday == 1
wait 1.1
expect DailyBonusManagment.DailyPopup.shown == true
wait 0.15
expect DailyBonusManagment.DailyPopup.shown == false
)",
                   false),
            0)
      << Output();
}

}  // namespace
