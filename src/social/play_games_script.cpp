/*
 * Signs the player in to game services and copies the resulting profile into the player data, the
 * preference store and the interface. The first instance claims `inst` in Awake and starts the
 * sign-in in Start; a successful answer leads to SignedIn, which in turn starts the avatar
 * download. Score, achievement and screen calls go straight to the current service, whose own
 * sign-in state is the one consulted.
 */
#include "social/play_games_script.h"

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/services/game_services.h"
#include "platform/settings/settings.h"
#include "platform/web/web.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

void PlayGamesScript::Awake() {
  // A copy arriving with a later scene removes its whole object and leaves `inst`, with its
  // signed-in profile, untouched.
  if (inst && inst.get() != this) {
    Destroy(GetGameObject());
    return;
  }
  inst = this;
  // An identifier already set on the component wins over the one in the settings.
  if (leaderboardID.empty()) leaderboardID = Settings::Current().leaderboardId;
  DontDestroyOnLoad(GetGameObject());
}

void PlayGamesScript::Start() {
  // Keeps a copy that is not the registered instance from signing in a second time.
  if (inst.get() != this) return;
  // The client needs no options; the installed service is the active one.
  Log::Write("PlayGamesScript: game services client ready");
  SignIn();
}

void PlayGamesScript::OnDestroy() {
  // Only the registered instance clears the reference; without this test a discarded copy would
  // unregister the live one.
  if (inst.get() == this) inst = nullptr;
}

void PlayGamesScript::SignIn() {
  // The answer may come after this component is gone, so the callback holds a checked reference
  // instead of a bare `this`.
  Ref<PlayGamesScript> self(this);
  GameServices::Current().Authenticate([self](bool success) {
    // A failed sign-in says nothing; the player can try again from the achievements control.
    if (success && self) self->SignedIn();
  });
}

void PlayGamesScript::SignedIn() {
  const GamePlayer player = GameServices::Current().Player();
  Keys::LoginStatus().Set("Google");
  PlayerData::User_Pic = player.avatarUrl;
  PlayerData::User_Name = player.displayName;
  if (UserName1) UserName1->text = player.displayName;
  if (UserName2) UserName2->text = player.displayName;
  PlayerData::User_Id = player.id;
  Keys::UserName().Set(PlayerData::User_Name);
  Keys::UserPic().Set(PlayerData::User_Pic);
  Keys::UserId().Set(PlayerData::User_Id);
  if (UserPic1) UserPic1->SetActive(true);
  if (UserPic2) UserPic2->SetActive(true);
  // The name and identity are stored either way, but the avatar is fetched only while the object
  // is active. On an inactive object the images keep their sprites until another sign-in.
  if (GetGameObject()->IsActiveInHierarchy()) StartCoroutine(GetRingSprite(PlayerData::User_Pic));
}

// The address is taken by value because the routine outlives the call that starts it. A failed
// download, a missing picture or one with a zero side all leave `picture` null and so end at the
// default sprite.
Routine PlayGamesScript::GetRingSprite(std::string url) {
  SpritePtr picture;
  // No address: no download, the default picture at once.
  if (!url.empty()) {
    auto pending = Web::Current().GetPicture(url);
    PictureResult& result = co_await Until(pending);
    if (result.ok && result.picture && result.picture->width > 0 && result.picture->height > 0) {
      picture = MakeSprite("UserPic", result.picture->width, result.picture->height, result.picture);
      picture->pivot = {0.5f, 0.5f};
      picture->pixelsPerUnit = 100;
    } else {
      Log::Write("PlayGamesScript: no avatar picture (" + result.error + ")");
    }
  }
  if (!picture) picture = userDefultPic;
  if (profilepic1) profilepic1->sprite = picture;
  if (profilepic2) profilepic2->sprite = picture;
}

bool PlayGamesScript::IsInitialized() {
  return GameServices::Current().IsAuthenticated();
}

void PlayGamesScript::UnlockAchievement(std::string id) {
  GameServices::Current().ReportProgress(id, 100.0);
}

void PlayGamesScript::IncrementAchievement(std::string id, int32_t stepsToIncrement) {
  GameServices::Current().IncrementAchievement(id, stepsToIncrement);
}

void PlayGamesScript::AddScoreToLeaderboard(std::string leaderboardId, int64_t score) {
  GameServices::Current().ReportScore(leaderboardId, score);
}

void PlayGamesScript::ShowAchievementsUI() {
  // Signed out, this call only starts the sign-in; the screen does not open when that succeeds, so
  // the player has to ask again.
  if (IsInitialized())
    GameServices::Current().ShowAchievementsUI();
  else
    SignIn();
}

void PlayGamesScript::ShowLeaderboardsUI() {
  if (IsInitialized()) GameServices::Current().ShowLeaderboardUI(leaderboardID);
}

REGISTER_TYPE(PlayGamesScript) {
  type.Instance("inst", &PlayGamesScript::inst);
  type.Field("UserPic1", &PlayGamesScript::UserPic1);
  type.Field("UserPic2", &PlayGamesScript::UserPic2);
  type.Field("profilepic1", &PlayGamesScript::profilepic1);
  type.Field("profilepic2", &PlayGamesScript::profilepic2);
  type.Field("UserName1", &PlayGamesScript::UserName1);
  type.Field("UserName2", &PlayGamesScript::UserName2);
  type.Field("userDefultPic", &PlayGamesScript::userDefultPic);
  type.Field("leaderboardName", &PlayGamesScript::leaderboardName);
  type.Field("leaderboardID", &PlayGamesScript::leaderboardID);
  type.Op("SignIn", &PlayGamesScript::SignIn);
  type.StaticOp("IsInitialized", &PlayGamesScript::IsInitialized);
  type.StaticOp("UnlockAchievement", &PlayGamesScript::UnlockAchievement);
  type.StaticOp("IncrementAchievement", &PlayGamesScript::IncrementAchievement);
  type.Op("AddScoreToLeaderboard", &PlayGamesScript::AddScoreToLeaderboard);
  type.Op("ShowAchievementsUI", &PlayGamesScript::ShowAchievementsUI);
  type.Op("ShowLeaderboardsUI", &PlayGamesScript::ShowLeaderboardsUI);
}
