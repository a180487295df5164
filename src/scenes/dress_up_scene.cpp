/*
 * Builds the whole dress-up scene in one pass and wraps the builder in a named SceneDef, so the
 * objects come into being only when that function is called. A single DressUpParts value goes from
 * section to section and collects what the later ones need.
 */
#include "scenes/dress_up_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ads_section.h"
#include "scenes/doll_section.h"
#include "scenes/drawer_section.h"
#include "scenes/frontend_section.h"
#include "scenes/game_loop_section.h"
#include "scenes/rewards_section.h"
#include "scenes/save_notice_section.h"
#include "scenes/scene_parts.h"
#include "scenes/shop_section.h"
#include "scenes/social_section.h"
#include "scenes/tutorial_section.h"

void BuildDressUpScene() {
  DressUpParts parts;
  parts.world = GameObject::Create("World");
  parts.canvas = GameObject::Create("Canvas");
  parts.canvas->AddComponent<Canvas>();
  parts.canvas->AddComponent<RectTransform>();
  parts.screens = GameObject::Create("Screens", parts.canvas);
  parts.screens->AddComponent<RectTransform>()->Stretch();

  // Each result must be stored before the next call, since the drawer reads dollParts and the
  // front end reads drawer.
  parts.dollParts = BuildDollSection(parts);
  parts.drawer = BuildDrawerSection(parts);
  parts.frontEnd = BuildFrontEndSection(parts);
  const GameLoopParts loop = BuildGameLoopSection(parts);
  BuildAdsSection(parts);
  parts.shop = BuildShopSection(parts, loop);
  BuildRewardsSection(parts);
  BuildSocialSection(parts);
  BuildTutorialSection(parts, loop);
  BuildSaveNoticeSection(parts);  // last: drawn above every screen
}

SceneDef DressUpSceneDef() {
  return {"DressUpScene", BuildDressUpScene};
}
