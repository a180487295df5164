// The start-up driver of the dress-up scene: asks for the storage permission, downloads the remote
// configuration document, copies its settings into the preference store and only then shows the home
// screen, switches on the audio and ad objects and, a second later, the daily bonus.
//
// What the game does where the download cannot help: without a network at start it shows NoInternetPopup,
// whose retry control downloads once the network is back and whose play-offline control goes on; a failed
// download or a refused document stores nothing of that response and goes on too. Going on uses the stored
// settings; on a first launch that never stored a configuration, the bundled document is stored first.
#pragma once

#include <string>
#include <vector>

#include "config/firebase_data.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class GameObject;
struct WebResult;

class APIManager : public Component {
 public:
  // Where the start-up sequence is (read by the loading bar and by tests).
  enum class Stage { Waiting, NoInternet, Downloading, Started };

  static inline Ref<APIManager> Instance;

  std::vector<More> more;  // cross-promotion entries of the last document stored this launch
  Ref<GameObject> SplashScreen, LoadingPanel, HomeScreen;
  Ref<GameObject> AudioManager;  // the audio object, switched on after the configuration
  Ref<GameObject> AdManager;     // the ad object, switched on after the configuration
  Ref<GameObject> PellowAds;     // the more-games object, switched on after the configuration
  Ref<GameObject> DailyReward;   // the daily-bonus panel, switched on a second after the home screen
  Ref<GameObject> NoInternetPopup;

  // The download: GET PlayerData.APILink, then store the document's settings and go on (TaptoStart).
  Routine GetData();
  // Ends the start-up sequence: home screen shown, audio and ad objects on, daily bonus a second later.
  void TaptoStart();
  // Waits 1 second, then switches on DailyReward.
  Routine WaitforDaily();
  // Opens `url` with the system's handler for web addresses.
  void OpenAds(std::string url);
  // NoInternetPopup's retry control: downloads when the network is reachable now; else the popup stays.
  void Retry();
  // NoInternetPopup's play-offline control: hides the popup and goes on with the stored settings.
  void PlayOffline();

  Stage CurrentStage() const { return stage_; }
  // Stage as a word for scripts: "waiting", "no-internet", "downloading", "started".
  std::string StageName() const;
  // Starts the routines by name (controls and scripts).
  void StartGetData();
  void StartWaitforDaily() { StartCoroutine(WaitforDaily()); }

  void Awake() override;
  void Start() override;

 private:
  // Stores the bundled document when nothing was ever stored, then TaptoStart.
  void GoOnWithStoredSettings();
  // The download's answer: stores a sound document and goes on; anything else goes on with the stored
  // settings. No exception leaves it.
  void OnResponse(const WebResult& response);
  // A download routine is really running (it may have failed or been stopped while the stage still says
  // downloading; Retry and PlayOffline then act again).
  bool DownloadRunning() const;

  Stage stage_ = Stage::Waiting;
  RoutineHandle download_;
};
