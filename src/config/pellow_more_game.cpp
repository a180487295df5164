#include "config/pellow_more_game.h"

#include "config/api_manager.h"
#include "config/download_ad_image.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

void Pellow_More_Game::Awake() {
  inst = this;
}

void Pellow_More_Game::Start() {
  OnGetAdsData();
}

void Pellow_More_Game::OnGetAdsData() {
  if (!APIManager::Instance) return;
  if (!AdsPrefeb) {
    Log::Write("Pellow_More_Game has no AdsPrefeb; no promotion buttons");
    return;
  }
  // Copied, so the buttons stay as built even if the list changes later.
  const std::vector<More> entries = APIManager::Instance->more;
  for (size_t i = 0; i < entries.size(); ++i) {
    const More& entry = entries[i];
    Ref<GameObject>& place = i < 2 ? HomePenal : i < 4 ? LevelPenal : SubmitPanel;
    Ref<GameObject>& section = i < 2 ? Home : i < 4 ? Level : Submit;
    if (!place) {
      Log::Write("Pellow_More_Game: no place for promotion entry " + std::to_string(i));
      continue;
    }
    GameObject* copy = Engine::Get().Instantiate(AdsPrefeb, place.get());
    if (!copy) continue;
    if (section) section->SetActive(true);
    if (auto* image = copy->GetComponentInChildren<DownloadAdImage>(true)) {
      image->ImageUrl = entry.imageurl;
      image->index = static_cast<int32_t>(i);
      image->EventName = entry.eventname;
      image->SetEnabled(true);
    }
    if (auto* button = copy->GetComponentInChildren<Button>(true)) {
      Ref<Pellow_More_Game> self = this;
      const std::string url = entry.appurl;
      button->AddListener(
          [self, url] {
            if (self) self->OnClickAds(url);
          },
          "Pellow_More_Game.OnClickAds");
    }
  }
}

void Pellow_More_Game::OnClickAds(std::string url) {
  Device::Current().OpenUrl(url);
}

REGISTER_TYPE(Pellow_More_Game) {
  type.Instance("inst", &Pellow_More_Game::inst);
  type.Field("HomePenal", &Pellow_More_Game::HomePenal);
  type.Field("LevelPenal", &Pellow_More_Game::LevelPenal);
  type.Field("SubmitPanel", &Pellow_More_Game::SubmitPanel);
  type.Field("Home", &Pellow_More_Game::Home);
  type.Field("Level", &Pellow_More_Game::Level);
  type.Field("Submit", &Pellow_More_Game::Submit);
  type.Op("OnGetAdsData", &Pellow_More_Game::OnGetAdsData);
  type.Op("OnClickAds", &Pellow_More_Game::OnClickAds);
}
