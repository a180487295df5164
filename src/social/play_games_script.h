// The game's link to game services: signs the player in when it first runs, shows the player's name and
// avatar, keeps the player's identity in the preference store, reports the achievements and opens the
// service's achievements and leaderboard screens. One live instance, kept across scene loads.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

class PlayGamesScript : public Component {
 public:
  static inline Ref<PlayGamesScript> inst;

  Ref<GameObject> UserPic1, UserPic2;
  Ref<Image> profilepic1, profilepic2;
  Ref<Text> UserName1, UserName2;
  SpritePtr userDefultPic;
  std::string leaderboardName = "DressupScore";
  std::string leaderboardID;  // the settings' leaderboard identifier, set when created

  // The first instance registers and survives scene loads; later copies destroy their object.
  void Awake() override;
  // Sets the client up and signs in.
  void Start() override;
  void OnDestroy() override;

  // Asks the service to authenticate the local player; the answer fills the profile.
  void SignIn();
  static bool IsInitialized();
  // Reports progress 100 for achievement `id` (lost while signed out).
  static void UnlockAchievement(std::string id);
  static void IncrementAchievement(std::string id, int32_t stepsToIncrement);
  void AddScoreToLeaderboard(std::string leaderboardId, int64_t score);
  // Signed in: the service's achievements screen; signed out: a sign-in.
  void ShowAchievementsUI();
  // Signed in: the service's leaderboard screen; signed out: nothing.
  void ShowLeaderboardsUI();

  // The avatar download: the picture into both images, else the default picture.
  Routine GetRingSprite(std::string url);

 private:
  void SignedIn();
};
