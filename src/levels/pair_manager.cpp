/*
 * Brings the target-look cards of the current category up to date from the stored results, then
 * shows their page. The refresh works in one direction: it shows scores and done marks and removes
 * locks, but nothing here puts a lock back, clears a mark or hides another category's page.
 */
#include "levels/pair_manager.h"

#include "levels/target_card.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

// Both indices count from 0 and are checked before use; an unset entry also gives null, so callers
// test the result.
GameObject* PairManager::Card(int32_t n, int32_t m) const {
  if (n < 0 || static_cast<size_t>(n) >= pairDatas.size()) return nullptr;
  const auto& list = pairDatas[static_cast<size_t>(n)].PairList;
  if (m < 0 || static_cast<size_t>(m) >= list.size()) return nullptr;
  return list[static_cast<size_t>(m)].get();
}

void PairManager::OnCheckPair() {
  const int32_t n = PlayerData::CurrentCatIndex;
  if (n < 0 || static_cast<size_t>(n) >= pairDatas.size()) {
    Log::Write("PairManager: no card page for level category " + std::to_string(n));
    return;
  }
  const PairData& page = pairDatas[static_cast<size_t>(n)];
  for (size_t i = 0; i < page.PairList.size(); ++i) {
    const int32_t m = static_cast<int32_t>(i);
    GameObject* card = page.PairList[i].get();
    // A card without a judged result is left exactly as it is.
    if (!card || !Keys::LevelJudged(n, m).IsTrue()) continue;
    ShowCardScore(card, Keys::LevelPercentage(n, m).Get(), true);
    if (GameObject* lock = card->Child(target_card::kLock)) lock->SetActive(false);
    // Judged and done are separate flags: a level judged but not done shows its score and loses
    // its lock, yet gets no mark.
    if (Keys::LevelDone(n, m).IsTrue())
      if (GameObject* done = card->Child(target_card::kDone)) done->SetActive(true);
  }
  // The level to be played may have no result yet, so the loop would leave it locked. With results
  // for levels 0 to 2 and pair index 3, this opens card 3.
  if (GameObject* card = Card(n, PlayerData::CurentPairIndex))
    if (GameObject* lock = card->Child(target_card::kLock)) lock->SetActive(false);
  if (GameObject* pack = page.PairPack.get()) pack->SetActive(true);
}

void PairManager::ClosePanel() {
  StartCoroutine(HidePanelLater());
}

Routine PairManager::HidePanelLater() {
  co_await Wait(0.5);
  if (GameObject* panel = PairPanel.get()) panel->SetActive(false);
}

REGISTER_TYPE(PairData) {
  type.Field("PairPack", &PairData::PairPack);
  type.Field("PairList", &PairData::PairList);
}

REGISTER_TYPE(PairManager) {
  type.Instance("inst", &PairManager::inst);
  type.Field("PairPanel", &PairManager::PairPanel);
  type.Field("pairDatas", &PairManager::pairDatas);
  type.Op("OnCheckPair", &PairManager::OnCheckPair);
  type.Op("ClosePanel", &PairManager::ClosePanel);
}
