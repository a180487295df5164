// The target-look cards: one page of ten cards per level category. Opening the card panel refreshes the
// cards of the current category from the stored results (score, lock overlay, done mark) and shows that
// category's page; closing hides the panel half a second later.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

// One level category's card page and its ten cards in level order.
struct PairData {
  Ref<GameObject> PairPack;
  std::vector<Ref<GameObject>> PairList;
};

class PairManager : public Component {
 public:
  static inline Ref<PairManager> inst;

  Ref<GameObject> PairPanel;
  std::vector<PairData> pairDatas;

  void Awake() override { inst = this; }

  // Refreshes the judged cards of PlayerData.CurrentCatIndex and shows its page.
  void OnCheckPair();
  // Hides the card panel 0.5 seconds later.
  void ClosePanel();

  // The card of level m of category n, or null when there is none.
  GameObject* Card(int32_t n, int32_t m) const;

 private:
  Routine HidePanelLater();
};
