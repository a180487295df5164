/*
 * Spreads the promotion entries held by APIManager over three places and builds one button for
 * each entry that has a place. Start copies the list and builds a first slice at once; if entries
 * remain, a coroutine builds one more slice per frame. The slices share entries_ and next_, the
 * index of the next entry to build. The list is read once per call, so APIManager has to hold its
 * entries before this component starts.
 */
#include "config/pellow_more_game.h"

#include <algorithm>
#include <chrono>

#include "config/api_manager.h"
#include "config/download_ad_image.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

void Pellow_More_Game::Awake() {
  inst = this;
}

void Pellow_More_Game::Start() {
  OnGetAdsData();
}

namespace {

// The placement rule: entries 0 and 1 on the home screen, 2 and 3 on the level map, the rest on the result
// screen. Which place, the slot within it and how many buttons that place gets in all.
struct Slot {
  int place;
  // These two centre the row: with a ButtonStep of 260, two buttons sit at -130 and 130, and three
  // at -260, 0 and 260.
  size_t index, count;
};

// Needs i below total, which keeps the unsigned subtractions from wrapping. With seven entries,
// entry 3 gives place 1, slot 1 of 2, and entry 5 gives place 2, slot 1 of 3.
Slot SlotOf(size_t i, size_t total) {
  if (i < 2) return {0, i, std::min<size_t>(total, 2)};
  if (i < 4) return {1, i - 2, std::min<size_t>(total, 4) - 2};
  return {2, i - 4, total - 4};
}

}  // namespace

void Pellow_More_Game::OnGetAdsData() {
  if (!APIManager::Instance) return;
  if (!AdsPrefeb) {
    Log::Write("Pellow_More_Game has no AdsPrefeb; no promotion buttons");
    return;
  }
  entries_ = APIManager::Instance->more;
  next_ = 0;
  BuildSlice();
  if (next_ < entries_.size()) StartCoroutine(BuildRest());
}

Routine Pellow_More_Game::BuildRest() {
  while (next_ < entries_.size()) {
    // Waits first, because the slice built before this routine began has already used time in the
    // current frame.
    co_await NextFrame();
    BuildSlice();
  }
}

void Pellow_More_Game::BuildSlice() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double, std::milli>(kBuildSliceMs));
  for (size_t built = 0; next_ < entries_.size(); ++built) {
    // The clock counts only after the first 16 buttons of a slice, so even a slow frame makes
    // progress and the list comes to an end.
    if (built >= kMinButtonsPerFrame && Clock::now() >= deadline) break;
    // Advanced before the button is built, so an entry that cannot be placed is passed over and
    // not tried again.
    BuildButton(next_++);
  }
}

void Pellow_More_Game::BuildButton(size_t i) {
  const More& entry = entries_[i];
  const Slot slot = SlotOf(i, entries_.size());
  Ref<GameObject>& place = slot.place == 0 ? HomePenal : slot.place == 1 ? LevelPenal : SubmitPanel;
  Ref<GameObject>& section = slot.place == 0 ? Home : slot.place == 1 ? Level : Submit;
  if (!place) {
    Log::Write("Pellow_More_Game: no place for promotion entry " + std::to_string(i));
    return;
  }
  GameObject* copy = Engine::Get().Instantiate(AdsPrefeb, place.get());
  if (!copy) return;
  // Reached only after a copy exists, so a section with no buttons is not opened from here.
  if (section && !section->IsActiveSelf()) section->SetActive(true);
  // Placed once, where it sits in its finished row: centred rows without laying out the row again.
  if (auto* rect = copy->GetComponent<RectTransform>())
    rect->anchoredPosition = {
        (static_cast<float>(slot.index) - (static_cast<float>(slot.count) - 1) / 2) * ButtonStep, 0};
  if (auto* image = copy->GetComponentInChildren<DownloadAdImage>(true)) {
    image->ImageUrl = entry.imageurl;
    image->index = static_cast<int32_t>(i);
    image->EventName = entry.eventname;
    // Enabled last: DownloadAdImage reads ImageUrl when it starts, so the fields must be filled by
    // then.
    image->SetEnabled(true);
  }
  if (auto* button = copy->GetComponentInChildren<Button>(true)) {
    Ref<Pellow_More_Game> self = this;
    // The listener keeps its own copy of the address and does not depend on entries_, which a
    // later OnGetAdsData replaces.
    const std::string url = entry.appurl;
    button->AddListener(
        [self, url] {
          // The panel can be gone by the time of the click; the Ref is tested then.
          if (self) self->OnClickAds(url);
        },
        "Pellow_More_Game.OnClickAds");
  }
}

void Pellow_More_Game::OnClickAds(std::string url) {
  Device::Current().OpenUrl(url);
}

REGISTER_TYPE(Pellow_More_Game) {
  type.Instance("inst", &Pellow_More_Game::inst);
  type.Field("HomePenal", &Pellow_More_Game::HomePenal);
  type.Field("LevelPenal", &Pellow_More_Game::LevelPenal);
  type.Field("SubmitPanel", &Pellow_More_Game::SubmitPanel);
  type.Field("Home", &Pellow_More_Game::Home);
  type.Field("Level", &Pellow_More_Game::Level);
  type.Field("Submit", &Pellow_More_Game::Submit);
  type.Field("ButtonStep", &Pellow_More_Game::ButtonStep);
  type.Op("OnGetAdsData", &Pellow_More_Game::OnGetAdsData);
  type.Op("OnClickAds", &Pellow_More_Game::OnClickAds);
}
