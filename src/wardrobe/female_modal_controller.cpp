/*
 * Dresses the doll by switching holder objects on or off and passing the item index to the shown
 * holder's ChangeItem. What is worn is kept nowhere else in this class: the methods for tops and
 * bottoms read the other holder's active flag to decide on the base layer. The registration at the
 * end binds the fields and operations to names.
 */
#include "wardrobe/female_modal_controller.h"

#include "platform/engine/registry.h"

void FemaleModalController::Wear(const Ref<ChangeItem>& holder, int32_t index) {
  holder->GetGameObject()->SetActive(true);
  holder->Change(index);
}

void FemaleModalController::Change_Dress(int32_t index) {
  Dress->GetGameObject()->SetActive(true);
  Tops->GetGameObject()->SetActive(false);
  Bottom->GetGameObject()->SetActive(false);
  Bikini_Top->SetActive(false);
  Bikini_Bottom->SetActive(false);
  Dress->Change(index);
}

void FemaleModalController::Change_Tops(int32_t index) {
  Dress->GetGameObject()->SetActive(false);
  Tops->GetGameObject()->SetActive(true);
  Tops->Change(index);
  Bikini_Top->SetActive(false);
  // Reads the bottom's own flag as earlier calls left it. Straight after Change_Dress the bottom
  // is inactive, so the base layer appears; with a bottom already on, it stays hidden.
  Bikini_Bottom->SetActive(!Bottom->GetGameObject()->IsActiveSelf());
}

void FemaleModalController::Change_Bottom(int32_t index) {
  Dress->GetGameObject()->SetActive(false);
  Bottom->GetGameObject()->SetActive(true);
  Bottom->Change(index);
  Bikini_Bottom->SetActive(false);
  Bikini_Top->SetActive(!Tops->GetGameObject()->IsActiveSelf());
}

void FemaleModalController::Change_Shoes(int32_t index) {
  Wear(Shoes, index);
}
void FemaleModalController::Change_Hairs(int32_t index) {
  Wear(Hairs, index);
}
void FemaleModalController::Change_Goggles(int32_t index) {
  Wear(Goggles, index);
}

// The strings are separate from the C++ identifiers, so renaming a member does not rename what is
// registered here.
REGISTER_TYPE(FemaleModalController) {
  type.Field("Dress", &FemaleModalController::Dress);
  type.Field("Tops", &FemaleModalController::Tops);
  type.Field("Bottom", &FemaleModalController::Bottom);
  type.Field("Shoes", &FemaleModalController::Shoes);
  type.Field("Hairs", &FemaleModalController::Hairs);
  type.Field("Goggles", &FemaleModalController::Goggles);
  type.Field("Bikini_Top", &FemaleModalController::Bikini_Top);
  type.Field("Bikini_Bottom", &FemaleModalController::Bikini_Bottom);
  type.Op("Change_Dress", &FemaleModalController::Change_Dress);
  type.Op("Change_Tops", &FemaleModalController::Change_Tops);
  type.Op("Change_Bottom", &FemaleModalController::Change_Bottom);
  type.Op("Change_Shoes", &FemaleModalController::Change_Shoes);
  type.Op("Change_Hairs", &FemaleModalController::Change_Hairs);
  type.Op("Change_Goggles", &FemaleModalController::Change_Goggles);
}
