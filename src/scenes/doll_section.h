// The doll of the dress-up scene, assembled from the wardrobe catalogue, the generated art and the level
// list: skeleton and body in the chosen doll's colours, the six item holders with one garment per
// catalogue item, the base layer, the accessory and background holders, the icons, the foot pose setup,
// the animator with every pose and dance, FemaleModalController, ClothManager and ArrayManager; and, in the
// world around her, the camera that frames her and the hidden celebration effects.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "levels/doll_placement.h"
#include "platform/engine/object.h"
#include "scenes/scene_parts.h"
#include "state/wardrobe_category.h"

class ClothType;
class GameObject;

// The doll's bones in the body mesh's order (the skeleton's order).
inline constexpr std::string_view kDollBoneNames[] = {
    "Hips",          "Spine",        "Chest",        "Neck",          "Head",          "LeftShoulder",
    "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightShoulder", "RightUpperArm", "RightLowerArm",
    "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "LeftToes",      "RightUpperLeg",
    "RightLowerLeg", "RightFoot",    "RightToes"};

// The part of the 9:16 view (from the bottom) that the play panel's drawer covers: the camera keeps the
// doll above it.
inline constexpr float kDrawerViewFraction = 560.0f / 1920.0f;

// The items she wears when the scene loads whose art is made then (besides the base layer and her own
// hair, which is hers): the first shoes and the first background. A launch makes their art ahead, while the
// window opens.
inline constexpr std::pair<WardrobeCategory, int> kItemArtWornWhenLoaded[] = {{WardrobeCategory::Shoes, 0},
                                                                              {WardrobeCategory::Bg, 0}};

// Builds the doll under parts.world, sets parts.doll and returns her holders and controller (the scene keeps
// them in parts.dollParts). A missing or malformed catalogue or level list is logged and leaves the doll
// without items (or ClothManager without levels).
DollParts BuildDollSection(DressUpParts& parts);

// The object whose children are the category's items: the six holders (Dress, Tops, Bottom, Hairs, Shoes,
// Goggles), Bags, Earrings, Necklaces and Backgrounds. While the scene is built it is the one in
// parts.dollParts; for a loaded scene seen from outside (parts.world and parts.doll set) it is looked up
// under the doll. Nullptr before the doll section has run.
GameObject* FindCategoryHolder(const DressUpParts& parts, WardrobeCategory category);

// The item records of a holder's children in item-index order (the tool bar's per-category lists).
std::vector<Ref<ClothType>> ClothTypeList(GameObject* holder);
