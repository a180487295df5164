// Game services: the signed-in player, achievements and leaderboards, as the phone's game-services client
// offers them. This machine has no such client; LocalGameServices stands in for it: it signs in the local
// player of the computer, keeps the achievements (with their unlock time) and scores in
// "game_services.json" in the data folder, and opens its achievements and leaderboard screens through the
// presenter the game installs (the game draws them; on a phone the platform would).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/services.h"

class BackgroundWriter;

struct GamePlayer {
  std::string displayName;
  std::string id;
  std::string avatarUrl;  // empty when the player has no picture
};

struct AchievementRecord {
  std::string name;  // the constant's name (achievement_wedding_week)
  std::string id;    // the console's identifier
  bool unlocked = false;
  std::string unlockedAt;  // "M/d/yyyy h:mm:ss AM|PM" of the unlock, empty while locked
  int32_t steps = 0;       // incremental progress
};

struct ScoreRecord {
  std::string playerName;
  int64_t score = 0;
};

// Draws the service's own screens; installed by the game on the desktop.
class GameServicesPresenter {
 public:
  virtual ~GameServicesPresenter() = default;
  virtual void PresentAchievements(const std::vector<AchievementRecord>& achievements) = 0;
  virtual void PresentLeaderboard(const std::string& leaderboardId,
                                  const std::vector<ScoreRecord>& scores) = 0;
};

class GameServicesService {
 public:
  virtual ~GameServicesService() = default;
  // Authenticates the local player; `answered(success)` runs on the main thread, in a later run of its queue.
  virtual void Authenticate(std::function<void(bool)> answered) = 0;
  virtual bool IsAuthenticated() const = 0;
  // The signed-in player (empty fields before sign-in).
  virtual GamePlayer Player() const = 0;
  // Progress in percent; 100 or more unlocks. Lost (with a log line) while signed out or for an unknown id.
  virtual void ReportProgress(const std::string& achievementId, double percent) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int32_t steps) = 0;
  virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
  // Every known achievement with its state, in the settings' order.
  virtual std::vector<AchievementRecord> Achievements() const = 0;
  virtual std::vector<ScoreRecord> Scores(const std::string& leaderboardId) const = 0;
  // Open the service's screens; false when they cannot be shown (signed out, no presenter).
  virtual bool ShowAchievementsUI() = 0;
  virtual bool ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

struct LocalGameServicesOptions {
  std::string dataDir;  // where game_services.json lives; empty keeps nothing on disk
  std::vector<std::pair<std::string, std::string>> achievements;  // name, identifier
  std::string avatarUrl;
  std::string displayName;           // empty: the operating system's account, else "Player"
  std::function<std::string()> now;  // the unlock time's text; empty leaves it empty
};

class LocalGameServices : public GameServicesService {
 public:
  static constexpr const char* kFileName = "game_services.json";

  // Reads the saved state (a missing or unreadable file starts afresh, with a log line for the latter).
  explicit LocalGameServices(LocalGameServicesOptions options);
  ~LocalGameServices() override;

  void Authenticate(std::function<void(bool)> answered) override;
  bool IsAuthenticated() const override { return signedIn_; }
  GamePlayer Player() const override;
  void ReportProgress(const std::string& achievementId, double percent) override;
  void IncrementAchievement(const std::string& achievementId, int32_t steps) override;
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  std::vector<AchievementRecord> Achievements() const override { return achievements_; }
  std::vector<ScoreRecord> Scores(const std::string& leaderboardId) const override;
  bool ShowAchievementsUI() override;
  bool ShowLeaderboardUI(const std::string& leaderboardId) override;

  void SetPresenter(GameServicesPresenter* presenter) { presenter_ = presenter; }
  // Makes the next sign-ins fail (the player cancels, no account): for tests and the driver.
  void SetSignInFails(bool fails) { signInFails_ = fails; }
  // Waits until the saved state is on disk.
  void Flush();

  // The display name of the computer's account: the full name of the user, else the login name, else "".
  static std::string SystemAccountName();

 private:
  AchievementRecord* Find(const std::string& id);
  void Load();
  void Save();

  LocalGameServicesOptions options_;
  std::string path_;
  std::string playerId_;
  bool signedIn_ = false;
  bool signInFails_ = false;
  std::vector<AchievementRecord> achievements_;
  std::vector<std::pair<std::string, ScoreRecord>> scores_;  // leaderboard id, best score of the player
  GameServicesPresenter* presenter_ = nullptr;
  std::unique_ptr<BackgroundWriter> writer_;
};

// Reaches the installed service of the services set.
class GameServices {
 public:
  static GameServicesService& Current() { return Services::Get<GameServicesService>(); }
  // Installs `service` (not owned); nullptr removes it.
  static void Install(GameServicesService* service) { Services::Install(service); }
  // The installed service when it is the local stand-in, else nullptr.
  static LocalGameServices* Local() {
    return dynamic_cast<LocalGameServices*>(Services::Find<GameServicesService>());
  }
};
