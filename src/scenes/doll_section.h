// The doll of the dress-up scene, assembled from the wardrobe catalogue and the level list: skeleton and
// body, the six item holders with one child per catalogue item, the base layer, the accessory and
// background holders, the icons, the foot pose setup, FemaleModalController, ClothManager and ArrayManager.
#pragma once

#include <string_view>
#include <vector>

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

// Builds the doll under parts.world and sets parts.doll. A missing or malformed catalogue or level list is
// logged and leaves the doll without items (or ClothManager without levels).
void BuildDollSection(DressUpParts& parts);

// The object whose children are the category's items: the six holders (Dress, Tops, Bottom, Hairs, Shoes,
// Goggles), Bags, Earrings, Necklaces and Backgrounds; nullptr before the doll section has run.
GameObject* FindCategoryHolder(const DressUpParts& parts, WardrobeCategory category);
// The ClothType of every item of a holder, in item-index order (for the tool bar's and judge's lists).
std::vector<Ref<ClothType>> ClothTypeList(GameObject* holder);
