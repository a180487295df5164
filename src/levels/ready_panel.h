// The ready panel and the judge. Opening the panel rates every worn category with stars out of five (5 for
// the target item, else a random 1 to 3; a top that misses always gets 3), offers shoes, eyewear and hair
// when the doll has none, and celebrates a look that already matches the target. Submitting scores the
// look (25 per matched target slot), stores the level's result and, at 100 percent, completes the level:
// done flag, achievement check, level count plus one, next card unlocked; then the result panel opens.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "wardrobe/cloth_type.h"

class ReadyPanel : public Component {
 public:
  Ref<GameObject> Submit_Panel;
  Ref<GameObject> ReadyPanels, PlayPanels;
  Ref<GameObject> DressUpBottom, MakeUpBottom;
  Ref<GameObject> DressupTool, MakeupTool;
  Ref<GameObject> Bottom_Shoes, Bottom_Eye;
  std::vector<Ref<GameObject>> AllBottomTool;
  SpritePtr Pending, NoImg;
  Ref<GameObject> Icon_Dress, Icon_Top, Icon_Bottom, Icon_Shoes, Icon_Bag, Icon_Eye, Icon_Earring,
      Icon_Neckless, Icon_Hair;
  std::vector<Ref<Image>> ToolIcon;
  std::vector<SpritePtr> SelectIcon, DeSelecIcon;
  std::vector<Ref<ParticleSystem>> Psystm;
  Ref<GameObject> Dress, Top, Bottom, Hair, Shoes, Goggles;
  std::vector<Ref<ClothType>> DressClothType, TopClothType, BottomClothType, HairClothType, ShoesClothType,
      GogglesClothType;
  // Shown on the hair drawer by OpenHair (the player asked for hair).
  Ref<GameObject> Bottom_Hair;

  // The opening: stars for every worn category, pending icons, the celebration.
  void OnEnable() override;
  // Back to the play panel with the shoes / eyewear / hair tool selected.
  void OpenShoes();
  void OpenEye();
  void OpenHair();
  // Submits the look.
  void CopmpairPair();
  // Unlocks the achievement of the level count, if it marks one.
  void UnlockAchi();
  // The background music at volume 0 / 1.
  void GotoDanceFloor();
  void SubmitLook();

 private:
  // The tool indexes the shortcuts select.
  static constexpr int32_t kShoesTool = 4, kHairTool = 6, kEyeTool = 7;

  void Rate(GameObject* icon, const char* word, const SpritePtr& worn, int32_t& star, bool top);
  // Every drawer closed, the ready panel hidden and the play panel shown.
  void LeaveFor();
  // Every tool button unselected but tool `k`.
  void SelectOnly(int32_t k);
  void HideEffects();
};
