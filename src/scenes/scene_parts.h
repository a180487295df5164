// The game's two scenes and the sections that assemble the dress-up scene. Each section adds its own objects
// under the shared roots and returns what it built; the scene keeps those results in DressUpParts, where
// later sections reach the objects of earlier ones (never by looking them up by name).
#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"
#include "state/wardrobe_category.h"

class BackControl;
class BottomToolSelection;
class Button;
class DollClothChanger;
class DollSelection;
class FemaleModalController;
class GameObject;
class UIMenuHandler;

// What the doll section built: the item holders (indexed by CategoryIndex), her controller and the level
// data's object.
struct DollParts {
  std::array<GameObject*, kWardrobeCategoryCount> holders{};
  FemaleModalController* controller = nullptr;
  GameObject* clothManager = nullptr;     // "ClothManager" in the world
  std::vector<GameObject*> celebrations;  // the hidden effects of a perfect look (Confetti, Sparkles, Hearts)
};

// What the drawer section built. The per-category arrays are indexed by CategoryIndex (not by drawer index).
struct DrawerParts {
  GameObject* playPanel = nullptr;  // "PlayPanel"
  GameObject* drawer = nullptr;     // "Drawer" on the play panel
  BottomToolSelection* drawerTools = nullptr;
  DollClothChanger* prices = nullptr;
  GameObject* categoryRow = nullptr;  // the category row's strip content, parent of the tabs
  GameObject* inventory = nullptr;    // parent of the inventory panels
  std::array<GameObject*, kWardrobeCategoryCount> tabs{};   // the category row's tab ("Tool_<word>")
  std::array<GameObject*, kWardrobeCategoryCount> items{};  // the inventory strip holding the item buttons
  std::array<std::vector<GameObject*>, kWardrobeCategoryCount> priceTags{};  // one per item button
  // The balance counters the later screens take in (hidden until then).
  GameObject* homeCounters = nullptr;
  GameObject* levelCounters = nullptr;
  GameObject* readyCounters = nullptr;
  GameObject* submitCounters = nullptr;
  DollSelection* dollSelection = nullptr;  // the splash panel and doll choice's switch
};

// What the front-end section built.
struct FrontEndParts {
  GameObject* splash = nullptr;
  GameObject* home = nullptr;          // "HomeScreen"
  GameObject* settings = nullptr;      // "SettingPanel"
  GameObject* settingsCard = nullptr;  // its card, which holds the controls
  UIMenuHandler* menu = nullptr;
  GameObject* dollChoice = nullptr;   // the doll choice panel
  Button* goOn = nullptr;             // its go-on control: the game loop says where it leads
  GameObject* dailyReward = nullptr;  // "DailyReward", filled by the rewards section
  GameObject* adObject = nullptr;     // "AdManager", given its adapters by the ads section
  BackControl* back = nullptr;        // the back key's steps; later screens add their own
};

// What the shop section built.
struct ShopParts {
  GameObject* capture = nullptr;  // the play panel's Capture control, shown with a complete look
};

struct DressUpParts {
  GameObject* world = nullptr;    // 3D root: camera, lights, the doll
  GameObject* canvas = nullptr;   // interface root (a Canvas of 1080x1920 layout units)
  GameObject* screens = nullptr;  // parent of the full-screen panels, in drawing order
  GameObject* doll = nullptr;     // set by the doll section
  DollParts dollParts;
  DrawerParts drawer;
  FrontEndParts frontEnd;
  ShopParts shop;
};

// The scenes in build order: SplashScene (0), DressUpScene (1).
std::vector<SceneDef> GameScenes();
// Scenes for the driver's tests of the engine layer (FixtureScene), outside the game's list: a run started
// with --scene and one of their names gets it appended after the game's scenes.
std::vector<SceneDef> TestScenes();
