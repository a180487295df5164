// The game loop's screens in the dress-up scene: the level map with its category carousel, the target-look
// card panel, the play panel's tool bar (two groups of category buttons over the drawer), its pose, looks,
// ready and exit controls with the exit popup, the ready panel that rates the look, the result panel with
// the dance floor, and the game services (PlayGamesScript with its achievements and leaderboard screens).
// Runs after the doll, drawer and front-end sections; the doll choice's go-on control leads to the level
// map.
#pragma once

#include <vector>

#include "scenes/scene_parts.h"

class GameObject;
class LevelManager;
class PairManager;
class PlayGamesScript;
class PlayPanel;
class ReadyPanel;
class SubmitLook;
class ToolSelection;

// Every screen and component the section builds; each object also carries the name given here.
struct GameLoopParts {
  GameObject* levelPanel = nullptr;     // "LevelPanel": the level map (LevelManager)
  GameObject* levelCarousel = nullptr;  // "LevelCarousel": the category pages (ScrollSnapRect)
  LevelManager* levelManager = nullptr;
  GameObject* playPanel = nullptr;  // "PlayPanel" (PlayPanel, ToolSelection)
  PlayPanel* play = nullptr;
  ToolSelection* tools = nullptr;
  GameObject* exitPop = nullptr;    // "ExitPop" on the play panel
  GameObject* pairPanel = nullptr;  // "PairPanel": the target-look cards
  PairManager* pairs = nullptr;
  GameObject* readyPanel = nullptr;  // "ReadyPanel"
  ReadyPanel* ready = nullptr;
  GameObject* submitPanel = nullptr;  // "SubmitPanel": the result (SubmitLook)
  SubmitLook* result = nullptr;
  GameObject* doubleRewardButton = nullptr;  // "DoubleRewardButton": SubmitLook.RewardBtn
  PlayGamesScript* gameServices = nullptr;
  GameObject* achievementsScreen = nullptr;  // "AchievementsScreen"
  GameObject* leaderboardScreen = nullptr;   // "LeaderboardScreen"
};

GameLoopParts BuildGameLoopSection(DressUpParts& parts);
