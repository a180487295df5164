/*
 * Rates the worn look when the ready panel opens and scores it against the level's target when the
 * player submits. Opening turns worn categories into star counts in PlayerData, which the result
 * panel later averages; the percentage behind the celebration is read there as it stands, not
 * computed. Submitting computes that percentage with ScoreLook and stores it before the result
 * panel is shown, since SubmitLook reads it back from the store. The three shortcuts return to the
 * play panel through LeaveFor, each with its own drawer open.
 */
#include "levels/ready_panel.h"

#include <climits>
#include <string>
#include <string_view>

#include "frontend/audio/audio_manager.h"
#include "levels/pair_manager.h"
#include "levels/target_card.h"
#include "platform/device/device.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "social/gpgs_ids.h"
#include "social/play_games_script.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "wardrobe/cloth_manager.h"

namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

bool Shown(const Ref<GameObject>& obj) {
  return obj && obj->IsActiveSelf();
}

// The word that begins an icon's name: the part before its first "_" (the whole name without one).
std::string_view IconWord(const SpritePtr& icon) {
  // The result is a view into the icon's own name, so it must not outlive the icon. A null icon
  // gives an empty word, which equals none of the category words passed to Rate.
  if (!icon) return {};
  std::string_view name = icon->name;
  return name.substr(0, name.find('_'));
}

// The stars sit at child 1 of an icon and the pending picture at child 0; OnEnable relies on the
// same order.
void SetStarText(GameObject* icon, int32_t star) {
  if (GameObject* label = icon ? icon->Child(1) : nullptr)
    if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(star) + "/5";
}

void PlayMusic(float volume) {
  if (AudioManager::Inst) AudioManager::Inst->M_Play("background", volume);
}

}  // namespace

// The first target whose icon word equals `word` decides, so "Dress" is compared with a target
// named "Dress_3" and later targets are ignored. Without a bundle, or without a target for the
// word, the item counts as a miss. `star` refers to the PlayerData field, so the rating is stored
// and displayed in one call.
void ReadyPanel::Rate(GameObject* icon, const char* word, const SpritePtr& worn, int32_t& star, bool top) {
  const ClothBundle* bundle = ClothManager::inst ? ClothManager::inst->CurrentBundle() : nullptr;
  bool match = false;
  if (bundle)
    for (const SpritePtr& target : bundle->Item)
      if (IconWord(target) == word) {
        // The sprite itself must be the target's: another item of the same category shares the
        // word but is still a miss. The null test keeps an empty holder from matching.
        match = worn && worn == target;
        break;
      }
  if (match)
    star = 5;
  else
    star = top ? Device::Current().RandomRange(3, 4) : Device::Current().RandomRange(1, 4);
  SetStarText(icon, star);
}

void ReadyPanel::OnEnable() {
  auto worn = [](GameObject* holder, const std::vector<Ref<ClothType>>& list, int32_t index) {
    return WornIcon({holder, &list, index});
  };
  auto showStars = [](const Ref<GameObject>& icon) {
    Show(icon, true);
    if (GameObject* pending = icon ? icon->Child(0) : nullptr) pending->SetActive(false);
    if (GameObject* stars = icon ? icon->Child(1) : nullptr) stars->SetActive(true);
  };
  // The zero in the other branch matters beyond this panel: SubmitLook averages over the dress
  // categories when Dress_Star is at least 1, and otherwise looks at top and bottom.
  if (Shown(Dress)) {
    showStars(Icon_Dress);
    Rate(Icon_Dress.get(), "Dress", worn(Dress.get(), DressClothType, PlayerData::CurrentDress_Index),
         PlayerData::Dress_Star, false);
  } else {
    PlayerData::Dress_Star = 0;
    Show(Icon_Dress, false);
  }
  // Top and bottom count only as a pair. A top worn without a bottom hides both icons and zeroes
  // both stars.
  if (Shown(Top) && Shown(Bottom)) {
    showStars(Icon_Top);
    showStars(Icon_Bottom);
    Rate(Icon_Top.get(), "Top", worn(Top.get(), TopClothType, PlayerData::CurrentTop_Index),
         PlayerData::Top_Star, true);
    Rate(Icon_Bottom.get(), "Bottom", worn(Bottom.get(), BottomClothType, PlayerData::CurrentBottom_Index),
         PlayerData::Bottom_Star, false);
  } else {
    PlayerData::Top_Star = 0;
    PlayerData::Bottom_Star = 0;
    Show(Icon_Top, false);
    Show(Icon_Bottom, false);
  }
  // One row per category the player may leave out. `star` is a reference, so Rate writes through
  // the row into PlayerData, while `index` is a copy taken when the table is built.
  struct Optional {
    const Ref<GameObject>& holder;
    const Ref<GameObject>& icon;
    const char* word;
    const std::vector<Ref<ClothType>>& list;
    int32_t index;
    int32_t& star;
  };
  const Optional optional[] = {
      {Shoes, Icon_Shoes, "Shoes", ShoesClothType, PlayerData::CurrentShoes_Index, PlayerData::Shoes_Star},
      {Goggles, Icon_Eye, "Goggles", GogglesClothType, PlayerData::CurrentEye_Index, PlayerData::Eye_Star},
      {Hair, Icon_Hair, "Hair", HairClothType, PlayerData::CurrentHair_Index, PlayerData::Hair_Star},
  };
  // Unlike the dress, top and bottom icons, these stay visible when nothing is worn: the pending
  // picture replaces the stars and the button becomes usable. Once the category is worn, the
  // button is locked.
  for (const Optional& o : optional) {
    Show(o.icon, true);
    GameObject* icon = o.icon.get();
    if (!icon) continue;
    auto* button = icon->GetComponent<Button>();
    GameObject* pending = icon->Child(0);
    GameObject* stars = icon->Child(1);
    if (Shown(o.holder)) {
      if (button) button->interactable = false;
      if (pending) pending->SetActive(false);
      if (stars) stars->SetActive(true);
      Rate(icon, o.word, worn(o.holder.get(), o.list, o.index), o.star, false);
    } else {
      if (button) button->interactable = true;
      if (stars) stars->SetActive(false);
      if (pending) {
        pending->SetActive(true);
        if (auto* picture = pending->GetComponent<Image>()) picture->sprite = Pending;
      }
    }
  }
  // Each celebration plays one effect and stores the index of the next: 0, 1, 2, then 0 again. Any
  // other stored value also returns to 0, and an index outside Psystm plays nothing but still
  // moves on.
  if (PlayerData::PairPersantage == 100) {
    const int32_t l = Keys::ParticleV().Get();
    if (l >= 0 && static_cast<size_t>(l) < Psystm.size() && Psystm[static_cast<size_t>(l)]) {
      Psystm[static_cast<size_t>(l)]->GetGameObject()->SetActive(true);
      Psystm[static_cast<size_t>(l)]->Play();
    }
    Keys::ParticleV().Set(l == 0 || l == 1 ? l + 1 : 0);
  } else {
    HideEffects();
  }
}

void ReadyPanel::HideEffects() {
  for (const Ref<ParticleSystem>& effect : Psystm)
    if (effect) effect->GetGameObject()->SetActive(false);
}

// All icons are reset first and the chosen one is set last, because the first loop covers it too.
// A negative `k` turns into a huge size_t and fails the bounds test, leaving every tool
// unselected.
void ReadyPanel::SelectOnly(int32_t k) {
  for (size_t i = 0; i < ToolIcon.size(); ++i)
    if (ToolIcon[i] && i < DeSelecIcon.size()) ToolIcon[i]->sprite = DeSelecIcon[i];
  const size_t s = static_cast<size_t>(k);
  if (s < ToolIcon.size() && ToolIcon[s] && s < SelectIcon.size()) ToolIcon[s]->sprite = SelectIcon[s];
}

// Runs before the shortcut shows its own drawer; called afterwards, it would hide that drawer
// again if AllBottomTool lists it.
void ReadyPanel::LeaveFor() {
  for (const Ref<GameObject>& panel : AllBottomTool) Show(panel, false);
  Show(ReadyPanels, false);
  Show(PlayPanels, true);
}

// Shoes belong to the dress-up group, so that group's bottom bar and tools are shown and the
// make-up ones hidden. OpenEye and OpenHair do the reverse.
void ReadyPanel::OpenShoes() {
  LeaveFor();
  Show(DressUpBottom, true);
  Show(MakeUpBottom, false);
  Show(Bottom_Shoes, true);
  Show(DressupTool, true);
  Show(MakeupTool, false);
  SelectOnly(kShoesTool);
}

void ReadyPanel::OpenEye() {
  LeaveFor();
  Show(DressUpBottom, false);
  Show(MakeUpBottom, true);
  Show(Bottom_Eye, true);
  Show(DressupTool, false);
  Show(MakeupTool, true);
  SelectOnly(kEyeTool);
}

void ReadyPanel::OpenHair() {
  LeaveFor();
  Show(DressUpBottom, false);
  Show(MakeUpBottom, true);
  Show(Bottom_Hair, true);
  Show(DressupTool, false);
  Show(MakeupTool, true);
  SelectOnly(kHairTool);
}

// The old result is cleared first, so a level without a card or bundle ends as judged with 0
// percent instead of keeping an earlier score.
void ReadyPanel::CopmpairPair() {
  HideEffects();
  const int32_t n = PlayerData::CurrentCatIndex, m = PlayerData::CurentPairIndex;
  Keys::LevelJudged(n, m).Set("false");
  Keys::LevelPercentage(n, m).Set(0);
  PlayerData::PairPersantage = 0;
  GameObject* card = CurrentCard();
  const ClothBundle* bundle = ClothManager::inst ? ClothManager::inst->CurrentBundle() : nullptr;
  if (card && bundle) {
    PlayerData::PairPersantage = ScoreLook(card, *bundle, WornLookOf(*this));
  } else {
    Log::Write("ReadyPanel: no target look for level " + std::to_string(m) + " of category " +
               std::to_string(n));
  }
  const int32_t score = PlayerData::PairPersantage;
  ShowCardScore(card, score, false);
  Keys::LevelJudged(n, m).Set("true");
  Keys::LevelPercentage(n, m).Set(score);
  // Only a full score completes the level; 75 stores its percentage and leaves the done flag, the
  // count and the next card alone.
  if (score == 100) {
    Keys::LevelDone(n, m).Set("true");
    const int32_t c = Keys::TotalPairCount().Get();
    // UnlockAchi reads the stored count itself, so here it sees the value before this completion
    // is added: with 9 stored it looks up 9, and 10 is stored afterwards.
    UnlockAchi();
    // The count never wraps past the largest integer, whatever the store held.
    Keys::TotalPairCount().Set(c < INT32_MAX ? c + 1 : c);
    // Level 8 opens card 9, the last one reached this way; level 9 opens no further card here.
    if (m <= 8 && PairManager::inst)
      if (GameObject* next = PairManager::inst->Card(n, m + 1))
        if (GameObject* lock = next->Child(target_card::kLock)) lock->SetActive(false);
  }
  PlayMusic(0.3f);
  // Comes last because the result panel takes its score from the percentage stored above.
  Show(Submit_Panel, true);
}

void ReadyPanel::UnlockAchi() {
  const int32_t c = Keys::TotalPairCount().Get();
  // ForLevelCount gives null for a count that marks no achievement, and then nothing is sent.
  if (const std::string* id = GPGSIds::ForLevelCount(c)) PlayGamesScript::UnlockAchievement(*id);
}

void ReadyPanel::GotoDanceFloor() {
  PlayMusic(0);
}

void ReadyPanel::SubmitLook() {
  PlayMusic(1);
}

// Each string repeats its member's spelling, odd ones included. Renaming a member breaks the
// pointer at compile time, but the string beside it would keep the old name unnoticed.
REGISTER_TYPE(ReadyPanel) {
  type.Field("Submit_Panel", &ReadyPanel::Submit_Panel);
  type.Field("ReadyPanels", &ReadyPanel::ReadyPanels);
  type.Field("PlayPanels", &ReadyPanel::PlayPanels);
  type.Field("DressUpBottom", &ReadyPanel::DressUpBottom);
  type.Field("MakeUpBottom", &ReadyPanel::MakeUpBottom);
  type.Field("DressupTool", &ReadyPanel::DressupTool);
  type.Field("MakeupTool", &ReadyPanel::MakeupTool);
  type.Field("Bottom_Shoes", &ReadyPanel::Bottom_Shoes);
  type.Field("Bottom_Eye", &ReadyPanel::Bottom_Eye);
  type.Field("Bottom_Hair", &ReadyPanel::Bottom_Hair);
  type.Field("AllBottomTool", &ReadyPanel::AllBottomTool);
  type.Field("Pending", &ReadyPanel::Pending);
  type.Field("NoImg", &ReadyPanel::NoImg);
  type.Field("Icon_Dress", &ReadyPanel::Icon_Dress);
  type.Field("Icon_Top", &ReadyPanel::Icon_Top);
  type.Field("Icon_Bottom", &ReadyPanel::Icon_Bottom);
  type.Field("Icon_Shoes", &ReadyPanel::Icon_Shoes);
  type.Field("Icon_Bag", &ReadyPanel::Icon_Bag);
  type.Field("Icon_Eye", &ReadyPanel::Icon_Eye);
  type.Field("Icon_Earring", &ReadyPanel::Icon_Earring);
  type.Field("Icon_Neckless", &ReadyPanel::Icon_Neckless);
  type.Field("Icon_Hair", &ReadyPanel::Icon_Hair);
  type.Field("ToolIcon", &ReadyPanel::ToolIcon);
  type.Field("SelectIcon", &ReadyPanel::SelectIcon);
  type.Field("DeSelecIcon", &ReadyPanel::DeSelecIcon);
  type.Field("Psystm", &ReadyPanel::Psystm);
  type.Field("Dress", &ReadyPanel::Dress);
  type.Field("Top", &ReadyPanel::Top);
  type.Field("Bottom", &ReadyPanel::Bottom);
  type.Field("Hair", &ReadyPanel::Hair);
  type.Field("Shoes", &ReadyPanel::Shoes);
  type.Field("Goggles", &ReadyPanel::Goggles);
  type.Field("DressClothType", &ReadyPanel::DressClothType);
  type.Field("TopClothType", &ReadyPanel::TopClothType);
  type.Field("BottomClothType", &ReadyPanel::BottomClothType);
  type.Field("HairClothType", &ReadyPanel::HairClothType);
  type.Field("ShoesClothType", &ReadyPanel::ShoesClothType);
  type.Field("GogglesClothType", &ReadyPanel::GogglesClothType);
  type.Op("OpenShoes", &ReadyPanel::OpenShoes);
  type.Op("OpenEye", &ReadyPanel::OpenEye);
  type.Op("OpenHair", &ReadyPanel::OpenHair);
  type.Op("CopmpairPair", &ReadyPanel::CopmpairPair);
  type.Op("UnlockAchi", &ReadyPanel::UnlockAchi);
  type.Op("GotoDanceFloor", &ReadyPanel::GotoDanceFloor);
  type.Op("SubmitLook", &ReadyPanel::SubmitLook);
}
