/*
 * Keeps the player's sign-in, achievements and best scores in memory and saves them together as
 * one JSON document. The constructor lists the achievements from the options and Load fills in
 * their saved state; later reports change a record and call Save, which queues a full replacement
 * on the background writer. Reports and both screens need the sign-in that Authenticate sets,
 * while Achievements and Scores answer without it. With no data folder everything works in memory
 * and nothing is written.
 */
#include "platform/services/game_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/services/background_writer.h"

namespace {

// A player identifier made once per data folder: "g" and 16 hexadecimal digits.
std::string NewPlayerId() {
  std::random_device device;
  static const char kDigits[] = "0123456789abcdef";
  std::string id = "g";
  for (int i = 0; i < 16; ++i) id += kDigits[device() % 16];
  return id;
}

}  // namespace

std::string LocalGameServices::SystemAccountName() {
  // The account's descriptive field may hold several comma-separated parts, and only the first is
  // kept: "Full Name,Room 4" gives "Full Name". Without a comma, find returns npos and substr
  // keeps the whole text.
  if (const passwd* entry = getpwuid(getuid())) {
    std::string gecos = entry->pw_gecos ? entry->pw_gecos : "";
    gecos = gecos.substr(0, gecos.find(','));
    if (!gecos.empty()) return gecos;
    if (entry->pw_name && *entry->pw_name) return entry->pw_name;
  }
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return {};
}

LocalGameServices::LocalGameServices(LocalGameServicesOptions options) : options_(std::move(options)) {
  if (!options_.dataDir.empty()) {
    path_ = options_.dataDir + "/" + kFileName;
    writer_ = std::make_unique<BackgroundWriter>();
  }
  // The list must be built before Load, which only updates records already in it and ignores saved
  // entries with other identifiers.
  for (const auto& [name, id] : options_.achievements) {
    AchievementRecord record;
    record.name = name;
    record.id = id;
    achievements_.push_back(record);
  }
  Load();
  // Still empty when there was no file, no usable JSON or no text under "playerId". The new
  // identifier is saved at once so that the next run finds it; this needs writer_, created above.
  if (playerId_.empty()) {
    playerId_ = NewPlayerId();
    Save();
  }
}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::Load() {
  if (path_.empty()) return;
  std::ifstream in(path_);
  if (!in) return;
  // With exceptions off, malformed text yields a discarded value, which the next check catches.
  // Below it, each field is tested for its type before it is read, so one bad field falls back to
  // its default without losing the others.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Write("Game services: " + path_ + " is not a JSON object; starting with a new player");
    return;
  }
  if (auto id = doc.find("playerId"); id != doc.end() && id->is_string()) playerId_ = id->get<std::string>();
  if (auto list = doc.find("achievements"); list != doc.end() && list->is_object())
    for (AchievementRecord& record : achievements_) {
      auto entry = list->find(record.id);
      if (entry == list->end() || !entry->is_object()) continue;
      auto unlocked = entry->find("unlocked");
      record.unlocked = unlocked != entry->end() && unlocked->is_boolean() && unlocked->get<bool>();
      auto at = entry->find("unlockedAt");
      if (record.unlocked && at != entry->end() && at->is_string())
        record.unlockedAt = at->get<std::string>();
      auto steps = entry->find("steps");
      if (steps != entry->end() && steps->is_number_integer()) {
        const int64_t v = steps->get<int64_t>();
        // Clamped before narrowing: -4 becomes 0 and 3000000000 becomes INT32_MAX.
        // IncrementAchievement relies on steps never being negative.
        record.steps = v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
      }
    }
  if (auto boards = doc.find("scores"); boards != doc.end() && boards->is_object())
    for (auto it = boards->begin(); it != boards->end(); ++it)
      if (it.value().is_number_integer()) scores_.push_back({it.key(), {"", it.value().get<int64_t>()}});
}

void LocalGameServices::Save() {
  if (!writer_) return;
  nlohmann::json doc;
  doc["playerId"] = playerId_;
  nlohmann::json list = nlohmann::json::object();
  for (const AchievementRecord& record : achievements_) {
    // An untouched achievement is left out, since Load gives a record without an entry the same
    // locked state and zero steps.
    if (!record.unlocked && record.steps == 0) continue;
    list[record.id] = {
        {"unlocked", record.unlocked}, {"unlockedAt", record.unlockedAt}, {"steps", record.steps}};
  }
  doc["achievements"] = std::move(list);
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [board, score] : scores_) boards[board] = score.score;
  doc["scores"] = std::move(boards);
  // Each save holds the full state, so the writer may drop an older one still waiting for this
  // path.
  writer_->Replace(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void LocalGameServices::Flush() {
  if (writer_) writer_->Flush();
}

void LocalGameServices::Authenticate(std::function<void(bool)> answered) {
  // The state changes at once and only the answer is delayed, so IsAuthenticated can be true
  // before the callback runs. A failed attempt also signs out a player who was signed in. It is
  // set before the log line because Player returns empty fields while signed out.
  signedIn_ = !signInFails_;
  Log::Write(signedIn_ ? "Game services: signed in as " + Player().displayName
                       : std::string("Game services: sign-in failed"));
  // The answer comes back the way a phone's would: later, on the main thread.
  if (answered) MainThreadQueue::Post([answered, ok = signedIn_] { answered(ok); });
}

GamePlayer LocalGameServices::Player() const {
  if (!signedIn_) return {};
  GamePlayer player;
  player.displayName = options_.displayName.empty() ? SystemAccountName() : options_.displayName;
  if (player.displayName.empty()) player.displayName = "Player";
  player.id = playerId_;
  player.avatarUrl = options_.avatarUrl;
  return player;
}

AchievementRecord* LocalGameServices::Find(const std::string& id) {
  for (AchievementRecord& record : achievements_)
    if (record.id == id) return &record;
  return nullptr;
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent) {
  if (!signedIn_) {
    Log::Write("Game services: not signed in; the report for " + achievementId + " is lost");
    return;
  }
  AchievementRecord* record = Find(achievementId);
  if (!record) {
    Log::Write("Game services: no achievement " + achievementId);
    return;
  }
  // A second report keeps the first unlock time. The negated comparison also turns away NaN, and a
  // partial value such as 60 is not stored anywhere.
  if (record->unlocked || !(percent >= 100.0)) return;
  record->unlocked = true;
  record->unlockedAt = options_.now ? options_.now() : "";
  Log::Write("Game services: achievement unlocked " + record->name);
  Save();
}

void LocalGameServices::IncrementAchievement(const std::string& achievementId, int32_t steps) {
  if (!signedIn_) {
    Log::Write("Game services: not signed in; the increment of " + achievementId + " is lost");
    return;
  }
  AchievementRecord* record = Find(achievementId);
  if (!record || steps <= 0) return;
  // Compares with the room left instead of adding first, which could overflow: at INT32_MAX - 3,
  // adding 10 exceeds the room of 3 and gives INT32_MAX. Steps alone never unlock the achievement.
  record->steps = steps > INT32_MAX - record->steps ? INT32_MAX : record->steps + steps;
  Save();
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score) {
  if (!signedIn_) {
    Log::Write("Game services: not signed in; the score for " + leaderboardId + " is lost");
    return;
  }
  // Each leaderboard has at most one entry added here, holding the best score: 500 followed by 300
  // stays 500. The first score for a board is taken as it is, even when negative.
  for (auto& [board, best] : scores_)
    if (board == leaderboardId) {
      if (score > best.score) best.score = score;
      Save();
      return;
    }
  scores_.push_back({leaderboardId, {"", score}});
  Save();
}

std::vector<ScoreRecord> LocalGameServices::Scores(const std::string& leaderboardId) const {
  std::vector<ScoreRecord> out;
  for (const auto& [board, best] : scores_)
    if (board == leaderboardId) {
      ScoreRecord record = best;
      // The stored name is left empty and filled in on reading, so it follows the current sign-in.
      record.playerName = signedIn_ ? Player().displayName : "You";
      out.push_back(record);
    }
  return out;
}

bool LocalGameServices::ShowAchievementsUI() {
  if (!signedIn_ || !presenter_) return false;
  presenter_->PresentAchievements(achievements_);
  return true;
}

bool LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (!signedIn_ || !presenter_) return false;
  presenter_->PresentLeaderboard(leaderboardId, Scores(leaderboardId));
  return true;
}
