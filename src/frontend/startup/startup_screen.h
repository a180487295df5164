// The start-up's one look: the splash scene, the dress-up scene's splash panel and its loading overlay
// draw the same title art and the same loading card in the same places. Going from one to the next shows
// one screen whose bar moves on, never a new screen that is gone before it can be read.
#pragma once

#include <string>

class GameObject;
class Image;
class Text;

// The part of the shared bar the splash scene fills (the item icons); the dress-up scene's loading
// overlay goes on from there with the configuration download.
inline constexpr float kSplashShareOfLoading = 0.5f;
// Where the splash's title sits on both splash screens.
inline constexpr float kSplashTitleY = 300;

// Soft shapes, the logo and the game's name, the title at `titleY`.
void AddTitleArt(GameObject* screen, float titleY);

// The loading card: a beating loader, a label saying what the game waits for, and a bar.
struct LoadingCard {
  GameObject* card = nullptr;
  GameObject* loader = nullptr;  // its Animator plays the state "loader"
  Text* label = nullptr;
  Image* fill = nullptr;  // a horizontally filled picture: the bar's level
};
LoadingCard BuildLoadingCard(GameObject* parent, const std::string& text);
