// Screens are children of parts.screens in drawing order: the front end's come after the drawer's, so the
// loading overlay, the settings panel and the popups lie over everything built before them.
#include "scenes/frontend_section.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "art/doll_art_cache.h"
#include "config/api_manager.h"
#include "config/download_ad_image.h"
#include "config/pellow_more_game.h"
#include "frontend/audio/audio_manager.h"
#include "frontend/audio/audio_setup.h"
#include "frontend/startup/back_control.h"
#include "frontend/startup/link_notice.h"
#include "frontend/startup/loading_bar.h"
#include "frontend/startup/loading_progress.h"
#include "frontend/startup/menu_icons.h"
#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/panel_pop_out.h"
#include "frontend/startup/startup_screen.h"
#include "frontend/startup/ui_menu_handler.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/splash_scene.h"
#include "wardrobe/doll_selection.h"
#include "wardrobe/doll_selection_portraits.h"

namespace {

// What the sections build and the APIManager and menu wire together: the parts handed on to the later
// sections, and those only the front end uses.
struct FrontEnd : FrontEndParts {
  DressUpParts* parts = nullptr;
  DollSelection* dollSelection = nullptr;
  GameObject* loading = nullptr;
  Button* gear = nullptr;  // the home screen's settings control
  GameObject* popup = nullptr;
  GameObject* quit = nullptr;
  APIManager* api = nullptr;
};

// A card in the middle of a dimmed screen, for panels that sit over another screen.
GameObject* MakeCard(GameObject* screen, glm::vec2 size, const std::string& title) {
  GameObject* card = MakeBox("Card", screen, {0, 0}, size, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", card, title, {0, size.y / 2 - 110}, {size.x - 80, 110}, 76, MenuColors::Plum(), true);
  return card;
}

// The splash panel: the start-up's first screen in this scene, under the loading overlay until the
// configuration is in. Its play control opens the doll choice.
void BuildSplash(FrontEnd& fe) {
  GameObject* splash = fe.dollSelection ? fe.dollSelection->splashpanel.get() : nullptr;
  if (!splash) splash = GameObject::Create("SplashPanel", fe.parts->screens);
  if (!splash->GetComponent<RectTransform>()) splash->AddComponent<RectTransform>()->Stretch();
  if (!splash->GetComponent<Image>()) splash->AddComponent<Image>()->color = MenuColors::Blush();
  AddTitleArt(splash, kSplashTitleY);
  MakeLabel("Tagline", splash, "Dress up. Stand out.", {0, 170}, {1000, 80}, 52, MenuColors::Plum());
  Button* play =
      MakeButton("PlayButton", splash, "Play", {0, -220}, {560, 160}, MenuColors::Rose(), Color::White(), 64);
  if (fe.dollSelection) play->BindOperation(fe.dollSelection, "PlayButtton");
  splash->SetActive(true);
  fe.splash = splash;
}

// The loading overlay over the splash: the beating loader and a bar that follows the download.
void BuildLoading(FrontEnd& fe, GameObject* menus) {
  GameObject* panel = MakeScreen("LoadingPanel", fe.parts->screens, Color{1, 1, 1, 0.35f});
  LoadingCard card = BuildLoadingCard(panel, "Getting ready...");
  GameObject* loader = card.loader;
  auto* progress = panel->AddComponent<LoadingProgress>();
  progress->fill = card.fill;
  progress->label = card.label;

  auto* bar = menus->AddComponent<LoadingBar>();
  bar->Loading_Panel = panel;
  bar->Loading = loader;
  bar->Open_Loading();
  fe.loading = panel;
}

// One promotion button: a rose tile saying "More games" until its picture (AdsImg) arrives.
GameObject* BuildPromotionButton(GameObject* parent) {
  Button* button = MakeButton("MoreGameAd", parent, "", {0, 0}, {220, 220}, MenuColors::Lilac());
  GameObject* obj = button->GetGameObject();
  if (auto* face = obj->GetComponent<Image>()) face->sprite = RoundedSprite("MoreGameAd", 220, 220, 40);
  MakeLabel("Label", obj, "More\ngames", {0, 0}, {200, 200}, 40, Color::White(), true);
  // Shown by itself when a download ends; a failed one leaves this tile picture on it.
  Image* picture = MakeBox("AdsImg", obj, {0, 0}, {200, 200}, Color::White(), 0);
  picture->sprite = MenuIcon(MenuGlyph::Apps, true, 200);
  picture->GetGameObject()->SetActive(false);
  auto* download = obj->AddComponent<DownloadAdImage>();
  download->AdsImg = picture;
  download->SetEnabled(false);  // enabled once its address is set
  return obj;                   // Pellow_More_Game places it in its row
}

// A section (hidden until it holds a button) with its row of promotion buttons.
GameObject* BuildPromotionSection(const std::string& name, GameObject* parent, glm::vec2 position,
                                  GameObject** row) {
  GameObject* section = MakeNode(name, parent, position, {900, 320});
  MakeLabel("Title", section, "More games", {0, 130}, {900, 60}, 40, MenuColors::Plum(), true);
  *row = MakeNode("Row", section, {0, -30}, {900, 240});
  section->SetActive(false);
  return section;
}

void BuildMoreGames(FrontEnd& fe) {
  GameObject* more = GameObject::Create("PellowAds");
  auto* pellow = more->AddComponent<Pellow_More_Game>();
  pellow->AdsPrefeb = BuildPromotionButton;
  GameObject* homeRow = nullptr;
  pellow->Home = BuildPromotionSection("HomeMoreGames", fe.home, {0, -790}, &homeRow);
  pellow->HomePenal = homeRow;
  // The level map and the result screen take their sections when they are built; until then the sections
  // wait in a hidden holder, so entries 2 and later build their buttons without showing them anywhere.
  GameObject* elsewhere = MakeNode("MoreGamesElsewhere", fe.parts->screens, {0, 0}, {1080, 1920});
  elsewhere->SetActive(false);
  GameObject* levelRow = nullptr;
  GameObject* submitRow = nullptr;
  pellow->Level = BuildPromotionSection("LevelMoreGames", elsewhere, {0, -640}, &levelRow);
  pellow->LevelPenal = levelRow;
  pellow->Submit = BuildPromotionSection("SubmitMoreGames", elsewhere, {0, -640}, &submitRow);
  pellow->SubmitPanel = submitRow;
  more->SetActive(false);
  fe.api->PellowAds = more;
}

void BuildHome(FrontEnd& fe) {
  // The doll stands in the middle of the home screen in front of her backdrop (the world drawn under the
  // interface): the screen itself is clear there, with the name at the top left and the controls on a
  // panel along the bottom, where the play panel has its drawer.
  GameObject* home = MakeScreen("HomeScreen", fe.parts->screens, Color::Clear());
  Image* panel = MakeBox("BottomPanel", home, {0, -690}, {1080, 580}, MenuColors::Blush(), 60);
  panel->color.a = 0.94f;
  Image* titleBack = MakeBox("TitleBack", home, {-250, 700}, {520, 200}, MenuColors::Cream(), 100);
  titleBack->color.a = 0.85f;
  MakeLabel("Title", home, "Velvetine", {-250, 720}, {500, 120}, 84, MenuColors::Plum(), true);
  MakeLabel("Tagline", home, "Who will you style today?", {-250, 640}, {500, 60}, 34, MenuColors::Plum());
  Button* play =
      MakeButton("PlayButton", home, "Play", {0, -560}, {600, 160}, MenuColors::Rose(), Color::White(), 70);
  if (fe.dollSelection) {
    play->BindOperation(fe.dollSelection, "PlayButtton");
    Ref<GameObject> homeRef = home;
    play->AddListener(
        [homeRef] {
          if (homeRef) homeRef->SetActive(false);
        },
        "HomeScreen.Hide");
  } else {
    Log::Write(
        "Front end: no DollSelection in the scene; the home screen's play control has nothing to open");
  }
  Button* gear = MakeButton("SettingsButton", home, "", {440, 690}, {150, 150}, MenuColors::Rose());
  gear->GetGameObject()->GetComponent<Image>()->sprite = MenuIcon(MenuGlyph::Gear, true);
  gear->GetGameObject()->GetComponent<Image>()->color = Color::White();
  // The balance counters the drawer section left waiting for this screen.
  if (GameObject* counters = fe.parts->drawer.homeCounters) {
    counters->SetParent(home);
    counters->SetActive(true);
  }
  fe.gear = gear;
  fe.home = home;
  home->SetActive(false);
}

// One switch row of the settings panel: the round icon is the control.
Image* BuildSwitch(GameObject* card, const std::string& name, float y, const SpritePtr& on) {
  GameObject* row = MakeNode(name + "Row", card, {0, y}, {700, 170});
  MakeLabel("Label", row, name, {-120, 0}, {400, 100}, 56, MenuColors::Plum(), true);
  Button* button = MakeButton(name + "Switch", row, "", {230, 0}, {160, 160}, Color::White());
  Image* icon = button->GetGameObject()->GetComponent<Image>();
  icon->sprite = on;
  icon->color = Color::White();
  return icon;
}

void BuildSettings(FrontEnd& fe) {
  GameObject* panel = MakeScreen("SettingPanel", fe.parts->screens, MenuColors::Shade());
  GameObject* card = MakeCard(panel, {860, 1240}, "Settings");
  panel->AddComponent<PanelPopOut>()->card = card->GetTransform();
  UIMenuHandler* menu = fe.menu;
  menu->Sound_On = MenuIcon(MenuGlyph::Sound, true);
  menu->Sound_Off = MenuIcon(MenuGlyph::Sound, false);
  menu->Music_On = MenuIcon(MenuGlyph::Music, true);
  menu->Music_Off = MenuIcon(MenuGlyph::Music, false);
  menu->SoundIcon = BuildSwitch(card, "Sound", 330, menu->Sound_On);
  menu->MusicIcon = BuildSwitch(card, "Music", 140, menu->Music_On);
  menu->SoundIcon->GetGameObject()->GetComponent<Button>()->BindOperation(menu, "Soundbtn");
  menu->MusicIcon->GetGameObject()->GetComponent<Button>()->BindOperation(menu, "MusicBtn");

  MakeButton("MoreGamesButton", card, "More games", {0, -60}, {620, 130}, MenuColors::Rose())
      ->BindOperation(menu, "MoreGameButton");
  MakeButton("RateUsButton", card, "Rate us", {0, -220}, {620, 130}, MenuColors::Rose())
      ->BindOperation(menu, "RateUsButtonClick");
  MakeButton("PrivacyPolicyButton", card, "Privacy policy", {0, -380}, {620, 130}, MenuColors::Lilac())
      ->BindOperation(menu, "PrivacyPolicy");
  menu->Versiontxt = MakeLabel("Versiontxt", card, "Ver - ", {0, -530}, {700, 60}, 36, MenuColors::Plum());
  MakeButton("CloseButton", card, "X", {350, 540}, {110, 110}, MenuColors::Plum(), Color::White(), 52)
      ->BindOperation(menu, "CloseS");
  menu->SettingPanel = panel;

  Ref<GameObject> panelRef = panel;
  fe.gear->AddListener(
      [panelRef] {
        if (panelRef) panelRef->SetActive(true);
      },
      "SettingPanel.Show");
  panel->SetActive(false);
  fe.settings = panel;
  fe.settingsCard = card;
}

// The doll choice: one card per doll of the catalogue, and a control back to the home screen.
void BuildDollChoice(FrontEnd& fe) {
  if (!fe.dollSelection || !fe.dollSelection->DollSelectPenal) return;
  GameObject* panel = fe.dollSelection->DollSelectPenal.get();
  if (!panel->GetComponent<RectTransform>()) panel->AddComponent<RectTransform>()->Stretch();
  if (!panel->GetComponent<Image>()) panel->AddComponent<Image>()->color = MenuColors::Blush();
  MakeLabel("Title", panel, "Choose your doll", {0, 760}, {1000, 120}, 84, MenuColors::Plum(), true);

  const DollArtCache& art = DollArtCache::Shared();
  const ArtCatalogue& catalogue = art.Catalogue();
  if (!art.Error().empty()) Log::Write("Front end: doll choice without dolls: " + art.Error());
  Image* marker = MakeBox("Chosen", panel, {0, 0}, {440, 540}, MenuColors::Rose(), 70);
  Ref<RectTransform> markerRect = marker->GetGameObject()->GetComponent<RectTransform>();
  for (size_t i = 0; i < catalogue.dolls.size(); ++i) {
    const DollLook& doll = catalogue.dolls[i];
    // Rows far enough apart to stay apart when a banner moves the upper row down by more than the lower.
    glm::vec2 at{i % 2 == 0 ? -230.0f : 230.0f, 330.0f - static_cast<float>(i / 2) * 620.0f};
    if (i == 0) markerRect->anchoredPosition = at;
    Button* card = MakeButton("Doll" + std::to_string(i), panel, "", at, {400, 500}, MenuColors::Cream());
    card->GetGameObject()->GetComponent<Image>()->sprite = RoundedSprite("DollCard", 400, 500, 50);
    GameObject* obj = card->GetGameObject();
    // Her face, rendered from the doll art (windowed runs fill the picture at start-up).
    Image* portrait = MakeBox("Portrait", obj, {0, 50}, {330, 330}, Color::White(), 0);
    portrait->sprite = DollPortraitSprite(static_cast<int>(i));
    MakeLabel("Name", obj, doll.name, {0, -180}, {360, 80}, 52, MenuColors::Plum(), true);
    card->BindOperation(fe.menu, "Doll_Selection", {Arg::Int(static_cast<int64_t>(i))});
    // The marker takes the card's place as it stands now (a banner may have moved the cards down).
    Ref<RectTransform> cardRect = obj->GetComponent<RectTransform>();
    card->AddListener(
        [markerRect, cardRect] {
          if (!markerRect || !cardRect) return;
          markerRect->anchorMin = cardRect->anchorMin;
          markerRect->anchorMax = cardRect->anchorMax;
          markerRect->anchoredPosition = cardRect->anchoredPosition;
        },
        "Chosen.Move");
  }
  // Where going on leads (the level map) is the game loop's to say.
  fe.goOn = MakeButton("GoOnButton", panel, "Let's go!", {0, -820}, {560, 150}, MenuColors::Rose());
  fe.dollChoice = panel;
  // Back to the home screen without choosing.
  Ref<GameObject> panelRef = panel;
  Ref<GameObject> homeRef = fe.home;
  Button* back =
      MakeButton("BackButton", panel, "<", {-440, 872}, {100, 100}, MenuColors::Rose(), Color::White(), 56);
  back->AddListener(
      [panelRef, homeRef] {
        if (panelRef) panelRef->SetActive(false);
        if (homeRef) homeRef->SetActive(true);
      },
      "DollSelectPanel.Back");
}

// The question before the game ends, which the back key asks on the home screen.
void BuildQuitQuestion(FrontEnd& fe) {
  GameObject* popup = MakeScreen("QuitPopup", fe.parts->screens, MenuColors::Shade());
  GameObject* card = MakeCard(popup, {860, 640}, "Leave Velvetine?");
  MakeLabel("Message", card, "Your looks and coins are saved.", {0, 60}, {780, 90}, 44, MenuColors::Plum());
  Ref<GameObject> popupRef = popup;
  MakeButton("StayButton", card, "Stay", {-180, -150}, {300, 130}, MenuColors::Rose())
      ->AddListener(
          [popupRef] {
            if (popupRef) popupRef->SetActive(false);
          },
          "QuitPopup.Hide");
  MakeButton("LeaveButton", card, "Leave", {180, -150}, {300, 130}, MenuColors::Lilac())
      ->AddListener([] { Application::Quit(); }, "Application.Quit");
  popup->SetActive(false);
  fe.quit = popup;
}

// The back key's way through the front end's screens, bottom first.
void AddBackSteps(FrontEnd& fe, GameObject* menus) {
  auto* back = menus->AddComponent<BackControl>();
  auto show = [](GameObject* hide, GameObject* show) {
    Ref<GameObject> h = hide, s = show;
    return [h, s] {
      if (h) h->SetActive(false);
      if (s) s->SetActive(true);
    };
  };
  back->Add(fe.home, show(nullptr, fe.quit));
  if (fe.dollChoice) back->Add(fe.dollChoice, show(fe.dollChoice, fe.home));
  Ref<UIMenuHandler> menu = fe.menu;
  back->Add(fe.settings, [menu] {
    if (menu) menu->CloseS();
  });
  back->Add(fe.quit, show(fe.quit, nullptr));
  fe.back = back;
}

// The short notice of a link that nothing opened, over every screen near the bottom.
void BuildLinkNotice(FrontEnd& fe, GameObject* menus) {
  GameObject* panel = MakeNode("LinkNotice", fe.parts->screens, {0, -700}, {900, 130});
  Image* pill = panel->AddComponent<Image>();
  pill->color = MenuColors::Plum();
  pill->sprite = RoundedSprite("LinkNotice", 900, 130, 65);
  pill->raycastTarget = false;
  Text* message = MakeLabel("Message", panel, "", {0, 0}, {840, 110}, 44, Color::White(), true);
  panel->SetActive(false);
  auto* notice = menus->AddComponent<LinkNotice>();
  notice->Panel = panel;
  notice->Message = message;
}

void BuildNoInternet(FrontEnd& fe) {
  GameObject* popup = MakeScreen("NoInternetPopup", fe.parts->screens, MenuColors::Shade());
  GameObject* card = MakeCard(popup, {860, 760}, "No internet");
  MakeLabel("Message", card, "Connect to get the latest styles,\nor play with the ones you have.", {0, 100},
            {780, 200}, 44, MenuColors::Plum());
  MakeButton("RetryButton", card, "Retry", {0, -110}, {560, 140}, MenuColors::Rose())
      ->BindOperation(fe.api, "Retry");
  MakeButton("PlayOfflineButton", card, "Play offline", {0, -270}, {560, 140}, MenuColors::Lilac())
      ->BindOperation(fe.api, "PlayOffline");
  popup->SetActive(false);
  fe.popup = popup;
}

// The audio object that survived the splash scene, or (when this scene is loaded on its own) a copy of it.
GameObject* AudioObject() {
  if (GameObject* survivor = Engine::Get().FindRoot(kAudioObjectName)) return survivor;
  GameObject* audio = BuildAudioManagerObject(
      kAudioObjectName, GameClips::Load(AudioCatalogPath(Settings::Current().contentDir)));
  audio->SetActive(false);
  return audio;
}

// Every control of the front end's screens answers a tap with the click effect (when sound is on).
void AddClickSounds(GameObject* screen) {
  if (!screen) return;
  auto playsItsOwnClick = [](const Button& b) {
    for (const Button::BoundCall& call : b.onClick)
      if (call.label == UIMenuHandler::kMusicBtnCall) return true;
    return false;
  };
  if (auto* button = screen->GetComponent<Button>(); button && !playsItsOwnClick(*button))
    button->AddListener(
        [] {
          if (AudioManager::Inst) AudioManager::Inst->S_Play("click");
        },
        "AudioManager.S_Play");
  for (int i = 0; i < screen->ChildCount(); ++i) AddClickSounds(screen->Child(i));
}

}  // namespace

FrontEndParts BuildFrontEndSection(DressUpParts& parts) {
  FrontEnd fe;
  fe.parts = &parts;
  fe.dollSelection = parts.drawer.dollSelection;
  if (!fe.dollSelection)
    Log::Write("Front end: the scene has no DollSelection; building without the doll choice");

  GameObject* menus = GameObject::Create("UIMenuHandler");
  fe.menu = menus->AddComponent<UIMenuHandler>();
  GameObject* apiObject = GameObject::Create("APIManager");
  fe.api = apiObject->AddComponent<APIManager>();

  BuildSplash(fe);
  BuildHome(fe);
  BuildMoreGames(fe);
  BuildDollChoice(fe);
  BuildSettings(fe);
  BuildLoading(fe, menus);

  // Filled by the daily-bonus and ad issues; hidden until the start-up switches them on.
  GameObject* daily = GameObject::Create("DailyReward", parts.screens);
  daily->AddComponent<RectTransform>()->Stretch();
  daily->SetActive(false);
  fe.dailyReward = daily;
  GameObject* ads = GameObject::Create("AdManager");
  ads->SetActive(false);
  ads->AddComponent<AdManager>();
  fe.adObject = ads;

  BuildNoInternet(fe);
  BuildQuitQuestion(fe);
  BuildLinkNotice(fe, menus);
  AddBackSteps(fe, menus);

  for (GameObject* screen : {fe.splash, fe.home, fe.settings, fe.popup, fe.quit}) AddClickSounds(screen);
  AddClickSounds(fe.dollChoice);

  APIManager& api = *fe.api;
  api.SplashScreen = fe.splash;
  api.LoadingPanel = fe.loading;
  api.HomeScreen = fe.home;
  api.AudioManager = AudioObject();
  api.AdManager = ads;
  api.DailyReward = daily;
  api.NoInternetPopup = fe.popup;
  return fe;  // what the later sections reach
}
