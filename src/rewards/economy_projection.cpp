/*
 * Adds up what the wardrobe costs in each currency and what the levels and daily bonuses have paid
 * after each level. ProjectEconomy reads prices and bonus table from the remote document, then
 * walks the levels in catalogue order with running totals, storing one point a level. CoinShare
 * and DiamondShare later divide a point by the wardrobe's price. The output is assigned only at
 * the end, so a failure leaves it unchanged.
 */
#include "rewards/economy_projection.h"

#include <nlohmann/json.hpp>

#include "rewards/daily_reward_data.h"
#include "shop/sale_price.h"
#include "state/price_list.h"
#include "state/stored_keys.h"

namespace {

// The value of the document's "data" entry `keyword`, or nothing.
const nlohmann::json* Entry(const nlohmann::json& doc, std::string_view keyword) {
  auto data = doc.find("data");
  if (data == doc.end() || !data->is_array()) return nullptr;
  // The first well-formed match wins and malformed entries are passed over. The pointer returned
  // leads into `doc`, so it must not outlive it.
  for (const nlohmann::json& e : *data) {
    if (!e.is_object()) continue;
    auto k = e.find("keyword");
    auto v = e.find("value");
    if (k != e.end() && v != e.end() && k->is_string() && v->is_string() && *k == keyword) return &*v;
  }
  return nullptr;
}

double Share(int64_t earned, int64_t price) {
  // With nothing to pay for, the price counts as fully covered, which also avoids dividing by
  // zero.
  if (price <= 0) return 1.0;
  return static_cast<double>(earned) / static_cast<double>(price);
}

}  // namespace

double EconomyProjection::CoinShare(int level) const {
  // Levels count from 1 while the points are stored from 0, so level 1 reads byLevel[0]; a level
  // without a point gives 0.
  if (level < 1 || level > static_cast<int>(byLevel.size())) return 0;
  return Share(byLevel[static_cast<size_t>(level - 1)].coins, wardrobeCoins);
}

double EconomyProjection::DiamondShare(int level) const {
  if (level < 1 || level > static_cast<int>(byLevel.size())) return 0;
  return Share(byLevel[static_cast<size_t>(level - 1)].diamonds, wardrobeDiamonds);
}

bool ProjectEconomy(const LevelCatalogue& levels, std::string_view remoteConfig, int levelsPerDay,
                    EconomyProjection* out, std::string* error) {
  const nlohmann::json doc = nlohmann::json::parse(remoteConfig, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "the remote configuration is not a JSON object";
    return false;
  }
  // The day of a level is found by dividing by this number, so zero must be refused before the
  // walk.
  if (levelsPerDay < 1) {
    *error = "levels a day must be 1 or more";
    return false;
  }
  EconomyProjection p;
  p.levelsPerDay = levelsPerDay;
  for (WardrobeCategory category : kWardrobeCategories) {
    const std::string key = Keys::Price(category).name;
    const nlohmann::json* list = Entry(doc, key);
    if (!list) {
      *error = "no \"" + key + "\" list";
      return false;
    }
    for (const std::string& text : PriceList::Split(list->get<std::string>())) {
      const SalePrice entry = SalePrice::Read(text);
      if (entry.kind != SalePrice::Kind::Priced) continue;
      (entry.SoldForDiamonds() ? p.wardrobeDiamonds : p.wardrobeCoins) += entry.amount;
    }
  }
  const nlohmann::json* dailyText = Entry(doc, "dailyReward");
  DailyRewardData daily;
  if (!dailyText || !DailyRewardData::Parse(dailyText->get<std::string>(), &daily, error)) {
    *error = "no usable \"dailyReward\" table" + (error->empty() ? "" : " (" + *error + ")");
    return false;
  }

  int64_t coins = 0, diamonds = 0;
  int bonusDays = 0;  // daily bonuses collected so far
  int level = 0;
  for (const LevelCategoryEntry& category : levels.categories)
    for (const LevelEntry& entry : category.levels) {
      // The day this level is played on (0 for the first); each new day starts with its bonus.
      const int day = level / levelsPerDay;
      // At 5 levels a day, levels 1 to 5 fall on day 0 without a bonus; before the sixth, day is 5
      // / 5 = 1 and the reward of cycle day 0 is added. The eighth bonus has index 7 and takes 7 %
      // 7 = day 0 again.
      while (bonusDays < day) {
        const Dailyreward& reward =
            daily.dailyreward[static_cast<size_t>(bonusDays % DailyRewardData::kCycleDays)];
        coins += reward.coin;
        diamonds += reward.diamond;
        p.bonusCoins += reward.coin;
        p.bonusDiamonds += reward.diamond;
        ++bonusDays;
      }
      // Raised after the day was worked out from the levels already completed, and before the
      // point is stored, so points are numbered from 1.
      ++level;
      // A perfect look wins the full coin reward and the level's diamonds.
      coins += entry.coin;
      diamonds += entry.diamond;
      p.byLevel.push_back({level, coins, diamonds});
    }
  *out = std::move(p);
  return true;
}
