/*
 * Puts the selected doll's body and default hair meshes, taken from the shared art cache, on the
 * renderers. LateUpdate calls Apply when the selection differs from the doll last applied.
 */
#include "wardrobe/doll_selection_look.h"

#include "art/doll_art_cache.h"
#include "platform/engine/registry.h"
#include "state/player_data.h"

void SelectedDollLook::Apply() {
  const int32_t doll = PlayerData::Selected_Doll;
  const DollMeshes& look = DollArtCache::Shared().Doll(doll);
  if (Body) Body->sharedMesh = look.body;
  if (Defult_Hair)
    if (auto* hair = Defult_Hair->GetComponent<SkinnedMeshRenderer>()) hair->sharedMesh = look.defaultHair;
  // Recorded even when a renderer was absent, so one assigned later needs a direct Apply or a new
  // selection.
  AppliedDoll = doll;
}

void SelectedDollLook::LateUpdate() {
  if (PlayerData::Selected_Doll != AppliedDoll) Apply();
}

REGISTER_TYPE(SelectedDollLook) {
  type.Field("Body", &SelectedDollLook::Body);
  type.Field("Defult_Hair", &SelectedDollLook::Defult_Hair);
  type.Field("AppliedDoll", &SelectedDollLook::AppliedDoll);
  type.Op("Apply", &SelectedDollLook::Apply);
}
