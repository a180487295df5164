/*
 * Puts the play panel back to its starting state for a level and steps the doll through her poses.
 * Play resets the choices in PlayerData and the objects on screen together, so that the recorded
 * outfit matches what she wears. ChangeDollPose moves her to a placement of its own for each pose,
 * which Play undoes. The remaining methods show and hide the exit popup.
 */
#include "levels/play_panel.h"

#include "levels/doll_placement.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

void PlayPanel::Play() {
  // Clears the nine recorded choices, matching the items hidden below; the hair she wears is
  // tracked apart in CurrentHair_Index.
  for (int32_t* index : {&PlayerData::Dress_Index, &PlayerData::Top_Index, &PlayerData::Bottom_Index,
                         &PlayerData::Hair_Index, &PlayerData::Shoes_Index, &PlayerData::Bag_Index,
                         &PlayerData::Earring_Index, &PlayerData::Necklace_Index, &PlayerData::Eye_Index})
    *index = -1;
  // The next ChangeDollPose begins with the first pose again.
  CurrentAnim = 0;
  if (BikiniTop) BikiniTop->SetActive(true);
  // A missing bottom is always covered by the base layer, so the reset shows it with the top.
  if (BikiniBottom) BikiniBottom->SetActive(true);
  for (const Ref<GameObject>& item : DollItem)
    if (item) item->SetActive(false);
  for (const Ref<GameObject>& panel : BottomTool)
    if (panel) panel->SetActive(false);
  // Must follow the DollItem loop, which would hide this hair again if it is in that list.
  if (Defult_Hair) {
    Defult_Hair->SetActive(true);
    // The hair she now wears is the default one: the score must not credit the last level's hair.
    PlayerData::CurrentHair_Index = Defult_Hair->SiblingIndex();
  }
  // All the tool panels were just hidden, and the first one is opened again as the starting tool.
  if (!BottomTool.empty() && BottomTool[0]) BottomTool[0]->SetActive(true);
  if (DressupTool) DressupTool->SetActive(true);
  if (MakeupTool) MakeupTool->SetActive(false);
  if (DressupBottom) DressupBottom->SetActive(true);
  if (MakeupBottom) MakeupBottom->SetActive(false);
  // Tool and DeSelectImg pair up by index; a tool with no matching image keeps its sprite.
  for (size_t i = 0; i < Tool.size(); ++i)
    if (Tool[i] && i < DeSelectImg.size()) Tool[i]->sprite = DeSelectImg[i];
  // Marks the starting tool after all were deselected; done earlier, the loop could wipe the mark.
  // The picture is found by child position, so reordering the children of DressupTool moves the
  // mark.
  if (GameObject* first = DressupTool ? DressupTool->Child(1) : nullptr)
    if (GameObject* picture = first->Child(0))
      if (auto* image = picture->GetComponent<Image>()) image->sprite = Select;
  const int32_t n = PlayerData::CurrentCatIndex, m = PlayerData::CurentPairIndex;
  // Only a level without a judgement starts from 0; replaying a judged one keeps its stored
  // percentage.
  if (!Keys::LevelJudged(n, m).IsTrue()) Keys::LevelPercentage(n, m).Set(0);
  if (Dollanimator) {
    Dollanimator->Play("Idle_Pose");
    PlaceDoll(Dollanimator->GetTransform(), kPlayDollPosition, kPlayDollAngles);
  }
}

void PlayPanel::ChangeDollPose() {
  if (animationClips.empty()) return;
  // With four poses the index runs 0 to 3, then 4 wraps to 0.
  if (CurrentAnim < 0 || static_cast<size_t>(CurrentAnim) >= animationClips.size()) CurrentAnim = 0;
  const size_t k = static_cast<size_t>(CurrentAnim);
  if (Dollanimator) {
    Dollanimator->Play(animationClips[k]);
    // Name, position and rotation at index k belong together. A pose beyond either placement list
    // still plays, but the doll stays where the previous one left her.
    if (k < DollPosition.size() && k < DollRotation.size())
      PlaceDoll(Dollanimator->GetTransform(), DollPosition[k], DollRotation[k]);
    else
      Log::Write("PlayPanel: pose " + animationClips[k] + " has no placement");
  }
  ++CurrentAnim;
}

void PlayPanel::ClosePop() {
  // Each tap schedules its own close; nothing cancels them.
  Invoke(&PlayPanel::CloseSubmit, 0.15);
}

void PlayPanel::CloseSubmit() {
  if (ExitPop) ExitPop->SetActive(false);
}

void PlayPanel::OpenExitPop() {
  if (ExitPop) ExitPop->SetActive(true);
}

REGISTER_TYPE(PlayPanel) {
  type.Instance("inst", &PlayPanel::inst);
  type.Field("BikiniTop", &PlayPanel::BikiniTop);
  type.Field("BikiniBottom", &PlayPanel::BikiniBottom);
  type.Field("BottomTool", &PlayPanel::BottomTool);
  type.Field("DressupTool", &PlayPanel::DressupTool);
  type.Field("MakeupTool", &PlayPanel::MakeupTool);
  type.Field("DressupBottom", &PlayPanel::DressupBottom);
  type.Field("MakeupBottom", &PlayPanel::MakeupBottom);
  type.Field("Select", &PlayPanel::Select);
  type.Field("Tool", &PlayPanel::Tool);
  type.Field("DeSelectImg", &PlayPanel::DeSelectImg);
  type.Field("ExitPop", &PlayPanel::ExitPop);
  type.Field("DollItem", &PlayPanel::DollItem);
  type.Field("Defult_Hair", &PlayPanel::Defult_Hair);
  type.Field("Dollanimator", &PlayPanel::Dollanimator);
  type.Field("animationClips", &PlayPanel::animationClips);
  type.Field("DollPosition", &PlayPanel::DollPosition);
  type.Field("DollRotation", &PlayPanel::DollRotation);
  type.Field("CurrentAnim", &PlayPanel::CurrentAnim);
  type.Op("Play", &PlayPanel::Play);
  type.Op("ChangeDollPose", &PlayPanel::ChangeDollPose);
  type.Op("ClosePop", &PlayPanel::ClosePop);
  type.Op("CloseSubmit", &PlayPanel::CloseSubmit);
  type.Op("OpenExitPop", &PlayPanel::OpenExitPop);
}
