/*
 * Compares the wallets and the owned items with what the previous call recorded, and returns the
 * first mismatch as text. Ownership is read from the stored preferences, and the fall of the
 * wallets since that call is the evidence of payment. The first call only records which items are
 * owned, so one object has to follow one session, frame by frame.
 */
#include "monkey_invariants.h"

#include <charconv>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/price_list.h"
#include "state/stored_keys.h"
#include "state/wardrobe_category.h"

namespace {

// The entry `index` of a comma-separated price list, or nothing.
bool PriceEntry(const std::string& list, int index, std::string* out) {
  // Walks the commas without splitting the list: in "0,50,120", index 1 starts at position 2, ends
  // at the comma at 4 and gives "50". An index past the end, or a negative one, gives false.
  int i = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    if (i == index) {
      *out = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      return true;
    }
    if (comma == std::string::npos) return false;
    start = comma + 1;
    ++i;
  }
}

// "<Word>_Item<i>": the category word and the index.
bool ItemKey(const std::string& key, std::string* word, int* index) {
  const size_t at = key.find("_Item");
  if (at == std::string::npos || !CategoryFromWord(std::string_view(key).substr(0, at))) return false;
  const char* first = key.data() + at + 5;
  const char* last = key.data() + key.size();
  // The digits must run to the end of the key: a tail of "12" gives 12, while "12x" or nothing is
  // refused.
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, *index);
  if (ec != std::errc() || end != last) return false;
  *word = key.substr(0, at);
  return true;
}

}  // namespace

std::string GameInvariants::Check() {
  if (!PlayerPrefs::Store()) return {};
  // Starting from the last values makes the fall zero for a wallet whose manager is absent or has
  // not started.
  int64_t coins = coins_, diamonds = diamonds_;
  if (CoinManager::Instance && CoinManager::Instance->HasStarted()) {
    coins = CoinManager::Instance->Coins();
    const int32_t stored = Keys::Coins(CoinManager::Instance->initialCoins).Get();
    if (stored != coins)
      return "the coin wallet shows " + std::to_string(coins) + " but the store holds " +
             std::to_string(stored);
  }
  if (DiamondManager::Instance && DiamondManager::Instance->HasStarted()) {
    diamonds = DiamondManager::Instance->Diamond();
    const int32_t stored = Keys::Diamonds(DiamondManager::Instance->initialDiamond).Get();
    if (stored != diamonds)
      return "the diamond wallet shows " + std::to_string(diamonds) + " but the store holds " +
             std::to_string(stored);
  }

  std::set<std::string> owned;
  std::string broken;
  for (const Preferences::Entry& e : PlayerPrefs::Store()->Dump()) {
    std::string word;
    int index = 0;
    if (e.isInt || e.text != "0" || !ItemKey(e.key, &word, &index)) continue;
    owned.insert(e.key);
    if (!started_ || owned_.count(e.key) || !broken.empty()) continue;
    // Newly owned this frame: free, all videos watched, or paid for from a wallet this frame.
    std::string price;
    const bool listed = PriceEntry(PlayerPrefs::GetString(word + "_Price"), index, &price);
    if (listed && price == "0") continue;
    if (PlayerPrefs::GetString(word + "_Video_Done" + std::to_string(index)) == "0") continue;
    // Coins going from 500 to 450 with diamonds unchanged give 50, which matches a listed price of
    // 50. An unlisted price leaves expected at -1, and then any net fall is accepted.
    const int64_t paid = (coins_ - coins) + (diamonds_ - diamonds);
    int64_t expected = -1;
    if (listed) std::from_chars(price.data(), price.data() + price.size(), expected);
    if (paid > 0 && (expected < 0 || coins_ - coins == expected || diamonds_ - diamonds == expected))
      continue;
    broken = e.key + " became owned without its price (" + (listed ? price : std::string("unlisted")) +
             ") leaving a wallet or its videos being watched";
  }
  // The new state is kept even after a broken item, so the same item is not reported again on the
  // next frame.
  owned_ = std::move(owned);
  coins_ = coins;
  diamonds_ = diamonds;
  started_ = true;
  return broken;
}
