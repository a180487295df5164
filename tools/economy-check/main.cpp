// The economy check: for a player who completes every level with a perfect look and never watches a
// video, prints the coins and diamonds earned by each level (level rewards and the daily bonus) against
// the whole wardrobe's coin and diamond prices, and plots both as a PNG.
//
//   velvetine-economy-check [--levels FILE] [--config FILE] [--levels-per-day N] [--plot OUT.png]
//
// Exit status 0 when the earnings by level 80 cover at least 60 % of both prices, 1 when they do not, 2 for
// a file it cannot read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "economy_plot.h"
#include "rewards/economy_projection.h"
#include "wardrobe/level_catalogue.h"

namespace {

constexpr double kRequiredShare = 0.6;

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levelsPath = std::string(VELVETINE_CONTENT_DIR) + "/levels.json";
  std::string configPath = std::string(VELVETINE_CONTENT_DIR) + "/remote_config.json";
  std::string plotPath;
  int levelsPerDay = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--levels" && hasValue) {
      levelsPath = argv[++i];
    } else if (arg == "--config" && hasValue) {
      configPath = argv[++i];
    } else if (arg == "--plot" && hasValue) {
      plotPath = argv[++i];
    } else if (arg == "--levels-per-day" && hasValue) {
      levelsPerDay = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: %s [--levels FILE] [--config FILE] [--levels-per-day N] [--plot OUT.png]\n",
                   argv[0]);
      return 2;
    }
  }
  std::string error;
  const LevelCatalogue levels = LevelCatalogue::Load(levelsPath, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", levelsPath.c_str(), error.c_str());
    return 2;
  }
  std::string config;
  if (!ReadFile(configPath, &config)) {
    std::fprintf(stderr, "%s: cannot read it\n", configPath.c_str());
    return 2;
  }
  EconomyProjection p;
  if (!ProjectEconomy(levels, config, levelsPerDay, &p, &error)) {
    std::fprintf(stderr, "%s: %s\n", configPath.c_str(), error.c_str());
    return 2;
  }

  std::printf("Wardrobe: %lld coins, %lld diamonds (sold by amount: below 15 in diamonds)\n",
              static_cast<long long>(p.wardrobeCoins), static_cast<long long>(p.wardrobeDiamonds));
  std::printf("Pace: %d levels a day, the daily bonus from the second day\n", p.levelsPerDay);
  std::printf("%6s %10s %7s %10s %7s\n", "level", "coins", "% coin", "diamonds", "% dia");
  for (const EconomyPoint& point : p.byLevel)
    if (point.level % 10 == 0 || point.level == 1)
      std::printf("%6d %10lld %6.0f%% %10lld %6.0f%%\n", point.level, static_cast<long long>(point.coins),
                  100 * p.CoinShare(point.level), static_cast<long long>(point.diamonds),
                  100 * p.DiamondShare(point.level));
  const int last = static_cast<int>(p.byLevel.size());
  std::printf("Daily bonus by level %d: %lld coins, %lld diamonds\n", last,
              static_cast<long long>(p.bonusCoins), static_cast<long long>(p.bonusDiamonds));
  if (!plotPath.empty()) {
    if (!WriteEconomyPlot(p, plotPath, &error)) {
      std::fprintf(stderr, "%s: %s\n", plotPath.c_str(), error.c_str());
      return 2;
    }
    std::printf("Plot: %s\n", plotPath.c_str());
  }
  const bool ok = p.CoinShare(last) >= kRequiredShare && p.DiamondShare(last) >= kRequiredShare;
  std::printf(
      "%s: by level %d the player affords %.0f%% of the coin prices and %.0f%% of the diamond prices\n",
      ok ? "OK" : "TOO DEAR", last, 100 * p.CoinShare(last), 100 * p.DiamondShare(last));
  return ok ? 0 : 1;
}
